#pragma once
// "useinstant": the result of an instant clear. Argument: [0] the rewards
// granted (std::vector<std::shared_ptr<RewardItem>>; none shows an empty
// list). Shows the silver, experience and points gained, the rewards, the
// stage's puzzle piece, the player's level and experience, and clears the
// stage of the stage page (Page_Stage's statics) again, the counter's count
// or five times. A question or message of this popup blocks its clear
// buttons until it is answered or closed.
//
// Scene children: "textSilver", "textExp", "textPP", "textPuzzle",
// "textPlayerLevel", "textPlayerExp", "textPlayerInstant",
// "textInstantUse", "textInstantUse5", "text_use_btn",
// "textInstantTicketCount", "textCurUseInstantTicket" (Text),
// "imgPuzzleItem" (RawImage), "imgGetPuzzle", "imgNoPuzzle" (objects),
// "gaugePlayerExp" (the bar, full width kGaugeWidth), "rewardScroll"
// (RewardScroll), "instantCountAdder" (CountAdder), "iconX2Silver",
// "iconX2Exp", "iconX2Point" (objects). Actions "onClickAttackByInstant",
// "onClickAttackByInstant5", "onClose", "instantPlus", "instantMinus",
// "instantRelease".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardScroll.h"
#include "shell/CountAdder.h"
#include "shell/Popup.h"

class UseInstantPopup : public engine::Component {
public:
  static constexpr float kGaugeWidth = 504;

  static void registerType();

  void onEnable() override;

  void onStart();
  void Build(const std::vector<std::shared_ptr<RewardItem>>& list);
  void refreshInstantTicket();
  void setInstantTicketText();
  void setStageBaseReward();
  void onClickAttackByInstant();
  void onClickAttackByInstant5();
  void noAct();
  void doInstant();
  void doInstant5();
  void onClose();
  void instantPlus();
  void instantMinus();
  void instantRelease();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> textSilver;
  engine::Handle<engine::Text> textExp;
  engine::Handle<engine::Text> textPP;
  engine::Handle<engine::RawImage> imgPuzzleItem;
  engine::ObjectHandle imgGetPuzzle;
  engine::ObjectHandle imgNoPuzzle;
  engine::Handle<engine::Text> textPuzzle;
  engine::Handle<engine::Text> textPlayerLevel;
  engine::Handle<engine::Text> textPlayerExp;
  engine::ObjectHandle gaugePlayerExp;
  engine::Handle<engine::Text> textPlayerInstant;
  engine::Handle<engine::Text> textInstantUse;
  engine::Handle<engine::Text> textInstantUse5;
  engine::Handle<RewardScroll> rewardScroll;
  engine::Handle<CountAdder> instantCountAdder;
  engine::Handle<engine::Text> text_use_btn;
  bool isOpenPopup { false };
  engine::ObjectHandle iconX2Silver;
  engine::ObjectHandle iconX2Exp;
  engine::ObjectHandle iconX2Point;
  engine::Handle<engine::Text> textInstantTicketCount;
  engine::Handle<engine::Text> textCurUseInstantTicket;

private:
  // A message that, once closed, lets the clear buttons work again.
  void refuse(const char* title, const char* message);
  bool deckRefused();
  void close();
};
