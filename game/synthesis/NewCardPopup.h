#pragma once
// "new_card_show": reveals one card with the light stage, the grade effects
// and the stars (no door, no stats, no mix button: nothing fills a recipe
// to send). The light stage starts at once; the card shows after 0.5 s and
// the stage ends 0.5 s later; each star follows the last by 0.3 s; the grade
// effects start their animations again on every showing.
//
// Argument: [0] the card (std::shared_ptr<Card>). Fields: "charView" (the
// character's skeleton view), "objLight", "aniLight", "objChar", "imgGrade"
// (RawImage), "textCardName", "imgCoverRare", "objLightNormal",
// "objLightRare", "objLightSpecial", "imgStars" (five or more Images) and
// the grade effects "objGrayBehind1/2", "objGreenBehind1/2",
// "objBlueBehind1/2/3", "objPurpleBehind1/2", "objStarLightPurple",
// "objRedBehind1/2", "objStarLightRed". Action "onClose".

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "shell/Popup.h"
#include "synthesis/CardRevealShow.h"

class Card;

class NewCardPopup : public CardRevealShow {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override { clearEffect(); }

  void clearEffect();
  void Build() { startEffect(ownCard); }
  void startEffect(const std::shared_ptr<Card>& card);
  engine::Routine FadeOut() override;
  void viewCard();
  void onClose();
  void onEnd() { clearEffect(); }

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Card> ownCard;
  // No argument fills it: the popup sends no mix.
  int modelId { 0 };
};
