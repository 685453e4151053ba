#pragma once
// A panel with one card's key figures that can mark each figure against a
// second card: an arrow up and blue when the shown card is better, down and
// dark red when worse, none and brown when equal. Army cards: attack,
// defence, hit points, the attack-speed and move-speed classes, the range
// and the talents; skill cards: the description and the effect text.
//
// Children: "textNamef" (its Text children are the row headings),
// "textAtk", "textHp", "textDef", "textSpd", "textMove", "textRange",
// "imgArrowAtk", "imgArrowHp", "imgArrowDef", "imgArrowSpd",
// "imgArrowMove", "imgArrowRange", "textTalnet", "textDesc",
// "textTalentName".

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Card;

class CardDiff : public engine::Component {
public:
  static constexpr const char* kBrown = "#604200ff";
  static constexpr const char* kBlue = "#00299fff";
  static constexpr const char* kRed = "#8f0000ff";

  static void registerType();
  void awake() override;

  void Build(std::shared_ptr<Card> card);
  void BuildDiff(std::shared_ptr<Card> card);
  void Clear();
  void onStart() {}
  void onEnd() {}

  std::array<std::shared_ptr<const engine::Sprite>, 2> texArrow;
  std::vector<engine::Handle<engine::Text>> textNamef;
  engine::Handle<engine::Text> textAtk, textHp, textDef, textSpd, textMove, textRange;
  engine::Handle<engine::Image> imgArrowAtk, imgArrowHp, imgArrowDef, imgArrowSpd, imgArrowMove,
      imgArrowRange;
  engine::Handle<engine::Text> textTalnet;
  engine::Handle<engine::Text> textDesc;
  engine::Handle<engine::Text> textTalentName;
  engine::ObjectHandle headings;
  std::shared_ptr<Card> orgCard;
  std::shared_ptr<Card> diffCard;

private:
  void figures(bool on);
  void plain();
};
