#pragma once
// "mix_card": one card to be made by a recipe without materials, with its
// stats and price; the mix button sends the recipe and, when the answer
// arrives, the made card is revealed behind an opening door. The door opens
// over 3.3 s, its light comes at 2 s, the light stage at 4 s; the card shows
// at 4.5 s and the stage ends at 5 s; each star follows the last by 0.3 s.
//
// Arguments: [0] the card id (int), [1] the price shown (int), [2] the
// recipe id the mix button sends (int). Fields: "charView", "mainSlot"
// (CardSlot), "atkPoint", "hpPoint", "defPoint", "spdPoint", "movePoint",
// "rangePoint", "textTalent1", "textTalent2", "gradePanel", "armyIcon",
// "txtArmyName", "imgArmyBg", "textName", "textBtnPrice"; the show: "objBg",
// "aniBg" (the door's skeleton), "objDoorLight", "objLight", "aniLight",
// "objChar", "imgGrade" (RawImage), "textCardName", "imgCoverRare",
// "objLightNormal", "objLightRare", "objLightSpecial", "gachaCardSlot",
// "imgStars" (five or more Images) and the grade effects (as in
// "new_card_show"). Actions "onClickMix", "onClose".

#include <memory>
#include <string>
#include <vector>

#include "cards/ArmyIcon.h"
#include "cards/GradePanel.h"
#include "cards/GradeStarMaker.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "shop/GachaCard.h"
#include "shop/GachaCardSlot.h"
#include "synthesis/CardRevealShow.h"
#include "synthesis/CardSlot.h"

class Card;

class MixPopup : public CardRevealShow {
public:
  // The door's scale when it starts to open.
  static constexpr float kDoorStartX = 0.72f;
  static constexpr float kDoorStartY = 0.65f;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override { clearEffect(); }

  void clearEffect();
  void Build();
  void onClickMix();
  // The answer of the mix: the reveal of the made card.
  void startEffect(const std::shared_ptr<Card>& card);
  engine::Routine startAni();
  engine::Routine FadeOut() override;
  void viewCard();
  void onClose();
  void onEnd() { clearEffect(); }

  engine::Handle<CardSlot> mainSlot;
  engine::Handle<engine::Text> atkPoint, hpPoint, defPoint, spdPoint, movePoint, rangePoint;
  engine::Handle<engine::Text> textTalent1, textTalent2;
  engine::Handle<GradePanel> gradePanel;
  engine::Handle<ArmyIcon> armyIcon;
  engine::Handle<engine::Text> txtArmyName;
  engine::ObjectHandle imgArmyBg;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textBtnPrice;

  engine::ObjectHandle objBg;
  engine::Handle<engine::SkeletonGraphic> aniBg;
  engine::ObjectHandle objDoorLight;
  engine::Handle<GachaCardSlot> gachaCardSlot;

  engine::Handle<Popup> basePopup;
  int ownId { 0 };
  int cost { 0 };
  int modelId { 0 };

private:
  engine::TweenHandle m_doorTween;
  // Answers of earlier openings are not this opening's reveal.
  int m_opening { 0 };
};
