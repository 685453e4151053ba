#pragma once
// The card cell at the top of the single-card mix popup: portrait, frame,
// grade mark, cost, level and name, copy counter and gauge, relation level,
// and the two mix markings (what the player holds of it for a recipe, and
// "not owned" for a recipe's result). Tapping it opens the card's
// information.
//
// Scene fields: "gradeImages" (grade mark sprites, grade 1 first),
// "imgGauge", "imgChar" (RawImage), "imgGrade" (Image), "imgFrame",
// "imgArmy" (RawImage), "textCost1", "textCost2", "textExp", "textName",
// "objRelation", "textRelationOne", "textRelationTwo", "imgOutline",
// "objMix", "imgMixOk", "imgMixNo", "textMixMsg". Action "onClick".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;

class CardSlot : public engine::Component {
public:
  // The gauge's full width and its height.
  static constexpr float kGaugeWidth = 140;
  static constexpr float kGaugeHeight = 14;

  static void registerType();

  void OnStart() { Clear(); }
  void OnEnd() { Clear(); }

  void Build(const std::shared_ptr<Card>& card);
  // What the player holds of the shown card against a recipe's count.
  void BuildMix(int reqCount);
  // The result of a recipe the player does not own yet.
  void BuildMixResult();
  void onClick();
  void Clear();

  std::vector<engine::AssetRef<engine::Sprite>> gradeImages;
  engine::Handle<engine::Image> imgGauge;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Image> imgGrade;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgArmy;
  engine::Handle<engine::Text> textCost1, textCost2;
  engine::Handle<engine::Text> textExp;
  engine::Handle<engine::Text> textName;
  engine::ObjectHandle objRelation;
  engine::Handle<engine::Text> textRelationOne, textRelationTwo;
  engine::ObjectHandle imgOutline;
  engine::ObjectHandle objMix;
  engine::ObjectHandle imgMixOk, imgMixNo;
  engine::Handle<engine::Text> textMixMsg;

  std::shared_ptr<Card> ownCard;

private:
  void showMix(bool ok, const char* textKey);
};
