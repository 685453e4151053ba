#pragma once
// "sellskill": sells experience of a skill card for tower medals. Every
// unit from 0 to the card's experience plus one sits on a 386-pixel bar.
// Up to the experience gained within the current level (a part sale) the
// card stays; every unit (the full sale) gives the card up and is refused
// while it stands in a deck. The slider never rests between the part
// maximum and the whole: a step or a drag past the one lands on the other.
//
// Arguments: [0] the card (std::shared_ptr<Card>). Children: "skillImage"
// (GradeFrameImage), "skillName", "skillAmount", "skillValue",
// "txtSkillExp", "txtSkillTotalValue" (Text), "skillExpGauge" (the fill),
// "skillExpButton" (the handle), "skillLVExp" (the level's mark). The
// drag starts on an object whose name holds the gauge background's name.
// Scene actions "onClickOk", "onClose", "stepUp", "stepDown".

#include <memory>

#include "cards/GradeFrameImage.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class Card;

class SellSkillPopup : public engine::Component {
public:
  static constexpr float kBarWidth = 386.0f;
  static constexpr float kMarkMax = 380.0f;
  // The name part of the bar's background that starts a drag.
  static constexpr const char* kDragArea = "게이지배경";

  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Reads the card into the counts and texts and puts the slider at 0.
  void setCard(std::shared_ptr<Card> card);
  void BuildGauge(int selectExp);
  void changeCurExp(int value);
  // The handle moved to anchored x (not snapped): the choice follows.
  void dragTo(float x);
  void onClickOk();
  void onClose();
  void stepUp() { changeCurExp(1); }
  void stepDown() { changeCurExp(-1); }

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Card> curCard;
  int curExp { 0 };
  int exp { 0 };
  int lvExp { 0 };
  int total { 1 };
  int value { 0 };
  bool clicked { false };
  engine::Handle<GradeFrameImage> skillImage;
  engine::Handle<engine::Text> skillName;
  engine::Handle<engine::Text> skillAmount;
  engine::Handle<engine::Text> skillValue;
  engine::ObjectHandle skillExpGauge;
  engine::ObjectHandle skillExpButton;
  engine::ObjectHandle skillLVExp;
  engine::Handle<engine::Text> txtSkillExp;
  engine::Handle<engine::Text> txtSkillTotalValue;

private:
  void closeBySale();
  void refreshCounters();
  float pixels(int units) const;
  engine::CallbackList<>::Callback m_saleListener;
};
