/*
 * Draws the week's quests as rows, with a points gauge, point rewards and a paid refresh. Most
 * drawing and claiming is done by the questui helpers, which take this popup as an argument and
 * work on its fields. build reads the quests from Quest2Data and works out refresh_cash, which the
 * refresh confirmation then quotes. A confirmed refresh runs goRefresh, completeRefresh and build
 * in that order, each waiting for the answer to the one before.
 */
#include "campaign/WeeklyQuestPopup.h"

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestPointsPopup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

void WeeklyQuestPopup::registerType() {
  engine::ComponentRegistry::add<WeeklyQuestPopup>("WeeklyQuestPopup")
      .field("img_completes", &WeeklyQuestPopup::img_completes)
      .field("arr_qri", &WeeklyQuestPopup::arr_qri)
      .field("eff_point_complete", &WeeklyQuestPopup::eff_point_complete)
      .child("go_weekly_quest_slot", &WeeklyQuestPopup::go_weekly_quest_slot,
             "go_weekly_quest_slot")
      .child("tr_parent_scroll", &WeeklyQuestPopup::tr_parent_scroll, "tr_parent_scroll")
      .child("txt_weekly_point", &WeeklyQuestPopup::txt_weekly_point, "txt_weekly_point")
      .child("txt_gauge", &WeeklyQuestPopup::txt_gauge, "txt_gauge")
      .child("rt_gauge", &WeeklyQuestPopup::rt_gauge, "rt_gauge")
      .child("txt_refresh_cash", &WeeklyQuestPopup::txt_refresh_cash,
             "btn_refresh/txt_refresh_cash")
      .child("btn_refresh", &WeeklyQuestPopup::btn_refresh, "btn_refresh")
      .child("go_refresh_cover", &WeeklyQuestPopup::go_refresh_cover, "go_refresh_cover");
  engine::UiActions::add<WeeklyQuestPopup>("onClickBtnPointReward",
                                           &WeeklyQuestPopup::onClickBtnPointReward);
  engine::UiActions::add<WeeklyQuestPopup>("onClickBtnRefresh",
                                           &WeeklyQuestPopup::onClickBtnRefresh);
  engine::UiActions::add<WeeklyQuestPopup>("onClose", &WeeklyQuestPopup::onClose);
}

int WeeklyQuestPopup::points() {
  return Quest2Data::playerQuest2 ? Quest2Data::playerQuest2->weekly_point : 0;
}

// The index is appended as plain decimal, so threshold(3) reads the constant "ValueWeeklyPoint3".
int WeeklyQuestPopup::threshold(int idx) {
  return Value::getValueInt("ValueWeeklyPoint" + std::to_string(idx));
}

void WeeklyQuestPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void WeeklyQuestPopup::onEnable() {
  questui::showPointsPopup(*this);
}

// Pairs with onEnable: the quest store's slots are given up here, so the store does not keep
// calling a popup that is no longer shown.
void WeeklyQuestPopup::onDisable() {
  questui::releaseStore(this);
}

void WeeklyQuestPopup::clear() {
  questui::resetPointsPopup(*this, img_completes, "img_completes", NUM_WEEKLY_REWARD,
                            go_weekly_quest_slot, questui::ScrollAxis::Horizontal);
  // build changes only whether the button can be pressed and whether the cover shows, so the
  // button object itself has to be made active here.
  engine::setActive(btn_refresh, true);
  engine::setActive(go_refresh_cover, false);
}

// Rows are hidden, not destroyed. The list keeps their handles, and build passes it to
// fillQuestRows again.
void WeeklyQuestPopup::clearListQuestSlot() {
  for (const auto& row : list_go_weekly_quest_slot) engine::setActive(row, false);
}

void WeeklyQuestPopup::build() {
  const int finished = questui::fillQuestRows(*this, Quest2Data::getWeeklyQuestList(),
                                              list_go_weekly_quest_slot, go_weekly_quest_slot);
  questui::showPointsLine(*this, txt_weekly_point, NUM_WEEKLY_REWARD);
  // Each of the seven quests not counted in finished costs 10: with 2 finished the price is (7 -
  // 2) * 10 = 50. With all 7 finished it is 0, which disables the button and shows the cover.
  refresh_cash = (NUM_WEEKLY_REWARD - finished) * kRefreshCashPerQuest;
  engine::setText(txt_refresh_cash, std::to_string(refresh_cash));
  questui::setInteractable(btn_refresh, refresh_cash >= 1);
  engine::setActive(go_refresh_cover, refresh_cash < 1);
  checkPointComplete();
  questui::showClaimedRewards(*this, img_completes, &PlayerQuest2::chkGetWeeklyReward);
}

void WeeklyQuestPopup::checkPointComplete() {
  questui::showReachedPoints(*this);
}

void WeeklyQuestPopup::onClickBtnPointReward(int idx) {
  questui::claimPointReward(*this, idx, NUM_WEEKLY_REWARD, &QuestLogic2::getWeeklyReward);
}

void WeeklyQuestPopup::onClickBtnRefresh() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The confirmation can be answered after this popup is gone. The handle then gives null and the
  // answer does nothing, where a captured raw pointer would dangle.
  engine::Handle<WeeklyQuestPopup> self(this);
  GameView::Action yes = [self] {
    if (WeeklyQuestPopup* p = self.get()) p->goRefresh();
  };
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args {
          L::get("ID_POPUP_WEEKLY_QUEST_MSG_REFRESH_TITLE").value_or(std::string()),
          L::get("ID_POPUP_WEEKLY_QUEST_MSG_REFRESH_DETAIL", { std::to_string(refresh_cash) })
              .value_or(std::string()),
          yes });
}

// The price is not sent: the server charges it.
void WeeklyQuestPopup::goRefresh() {
  engine::Handle<WeeklyQuestPopup> self(this);
  QuestLogic2::doRefreshWeeklyQuest([self] {
    if (WeeklyQuestPopup* p = self.get()) p->completeRefresh();
  });
}

// build draws from Quest2Data, so the quest list is asked for again first and the rows are redrawn
// only once that answer is in.
void WeeklyQuestPopup::completeRefresh() {
  engine::Handle<WeeklyQuestPopup> self(this);
  QuestLogic2::doGetQuest2List([self] {
    if (WeeklyQuestPopup* p = self.get()) p->build();
  });
}

void WeeklyQuestPopup::onLevelUpEffect() {
  GameView::runLevelupEffectNew(&QuestLogic2::onAfterItemEffect);
}

void WeeklyQuestPopup::onClose() {
  questui::closePointsPopup(*this);
}
