/*
 * Fills the daily quest popup by handing itself and its handles to the shared questui helpers, so
 * the methods here mainly choose the daily arguments: quest list 1, kRewardCount rewards, and the
 * daily versions of the claimed check and the claim call. build() goes through the rows, the
 * points line, the reached points and the claimed marks, in that order. The points are read from
 * the player's quest record and the thresholds from Value on each call, so no copy kept here can
 * go stale.
 */
#include "campaign/DailyQuestPopup.h"

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestPointsPopup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Value.h"
#include "shell/GameView.h"

void DailyQuestPopup::registerType() {
  engine::ComponentRegistry::add<DailyQuestPopup>("DailyQuestPopup")
      .field("img_complete", &DailyQuestPopup::img_complete)
      .field("arr_qri", &DailyQuestPopup::arr_qri)
      .field("eff_point_complete", &DailyQuestPopup::eff_point_complete)
      .child("go_daily_quest_slot", &DailyQuestPopup::go_daily_quest_slot, "go_daily_quest_slot")
      .child("tr_parent_scroll", &DailyQuestPopup::tr_parent_scroll, "tr_parent_scroll")
      .child("txt_daily_point", &DailyQuestPopup::txt_daily_point, "txt_daily_point")
      .child("txt_gauge", &DailyQuestPopup::txt_gauge, "txt_gauge")
      .child("rt_gauge", &DailyQuestPopup::rt_gauge, "rt_gauge");
  engine::UiActions::add<DailyQuestPopup>("onClickBtnReward", &DailyQuestPopup::onClickBtnReward);
  engine::UiActions::add<DailyQuestPopup>("onClose", &DailyQuestPopup::onClose);
}

int DailyQuestPopup::points() {
  return Quest2Data::playerQuest2 ? Quest2Data::playerQuest2->daily_point : 0;
}

// The reward number is part of the key: idx 2 reads "ValueDailyPoint2".
int DailyQuestPopup::threshold(int idx) {
  return Value::getValueInt("ValueDailyPoint" + std::to_string(idx));
}

void DailyQuestPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void DailyQuestPopup::onEnable() {
  questui::showPointsPopup(*this);
}

void DailyQuestPopup::onDisable() {
  questui::releaseStore(this);
}

void DailyQuestPopup::clear() {
  questui::resetPointsPopup(*this, img_complete, "img_complete", kRewardCount, go_daily_quest_slot,
                            questui::ScrollAxis::Vertical);
}

// Rows are switched off, not removed, so the list keeps its handles and its size.
void DailyQuestPopup::clearListQuestSlot() {
  for (const auto& row : list_go_daily_quest_slot) engine::setActive(row, false);
}

// List 1 and chkGetDailyReward must stay a matching pair, as both describe the daily quests.
void DailyQuestPopup::build() {
  questui::fillQuestRows(*this, Quest2Data::getQuestList(1), list_go_daily_quest_slot,
                         go_daily_quest_slot);
  questui::showPointsLine(*this, txt_daily_point, kRewardCount);
  checkPointComplete();
  questui::showClaimedRewards(*this, img_complete, &PlayerQuest2::chkGetDailyReward);
}

void DailyQuestPopup::checkPointComplete() {
  questui::showReachedPoints(*this);
}

void DailyQuestPopup::onClickBtnReward(int idx) {
  questui::claimPointReward(*this, idx, kRewardCount, &QuestLogic2::getDailyReward);
}

// The quest logic carries on through onAfterItemEffect, which is handed to the effect as its
// callback.
void DailyQuestPopup::onLevelUpEffect() {
  GameView::runLevelupEffectNew(&QuestLogic2::onAfterItemEffect);
}

void DailyQuestPopup::onClose() {
  questui::closePointsPopup(*this);
}
