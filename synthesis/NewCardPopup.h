#pragma once
// "new_card_show": reveals one card with the light stage, the grade effects
// and the stars (no door, no stats, no mix button: nothing fills a recipe
// to send). The light stage starts at once; the card shows after 0.5 s and
// the stage ends 0.5 s later; each star follows the last by 0.3 s.
//
// Argument: [0] the card (std::shared_ptr<Card>). Fields: "charView" (the
// character's skeleton view), "objLight", "aniLight", "objChar", "imgGrade"
// (RawImage), "textCardName", "imgCoverRare", "objLightNormal",
// "objLightRare", "objLightSpecial", "imgStars" (five or more Images) and
// the grade effects "objGrayBehind1/2", "objGreenBehind1/2",
// "objBlueBehind1/2/3", "objPurpleBehind1/2", "objStarLightPurple",
// "objRedBehind1/2", "objStarLightRed". Action "onClose".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "shop/GachaCard.h"

class Card;

class NewCardPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override { clearEffect(); }

  void clearEffect();
  void Build() { startEffect(ownCard); }
  void startEffect(const std::shared_ptr<Card>& card);
  void startChar();
  void show();
  engine::Routine FadeOut();
  void viewCard();
  engine::Routine viewStars(int grade);
  void onClose();
  void onEnd() { clearEffect(); }

  engine::ObjectHandle charView;
  engine::ObjectHandle objLight, aniLight, objChar;
  engine::Handle<engine::RawImage> imgGrade;
  engine::Handle<engine::Text> textCardName;
  engine::ObjectHandle imgCoverRare;
  engine::ObjectHandle objLightNormal, objLightRare, objLightSpecial;
  std::vector<engine::Handle<engine::Image>> imgStars;
  engine::ObjectHandle objGrayBehind1, objGrayBehind2;
  engine::ObjectHandle objGreenBehind1, objGreenBehind2;
  engine::ObjectHandle objBlueBehind1, objBlueBehind2, objBlueBehind3;
  engine::ObjectHandle objPurpleBehind1, objPurpleBehind2, objStarLightPurple;
  engine::ObjectHandle objRedBehind1, objRedBehind2, objStarLightRed;

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Card> ownCard;
  std::shared_ptr<GachaCard> targetCard;
  bool isPlay { false };
  // No argument fills it: the popup sends no mix.
  int modelId { 0 };

private:
  void showGradeEffects(int grade);
};
