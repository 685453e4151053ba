/*
 * Draws one daily quest and turns a click into either a claim or a jump to where the quest is
 * done. build() resets the row through clear(), keeps the quest in cur_quest and picks the buttons
 * from its state. onClickReward() reads that same state: 2 starts a claim whose callback rebuilds
 * the row from the quest store, anything else goes to onGoClick().
 */
#include "campaign/DailyQuestSlot.h"

#include <string_view>

#include "campaign/Quest2Data.h"
#include "campaign/QuestGoTo.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

namespace {

// A key without a text gives an empty string, so the label is blank.
std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void DailyQuestSlot::registerType() {
  engine::ComponentRegistry::add<DailyQuestSlot>("DailyQuestSlot")
      .child("txt_quest_detail", &DailyQuestSlot::txt_quest_detail, "txt_quest_detail")
      .child("rt_gauge", &DailyQuestSlot::rt_gauge, "rt_gauge")
      .child("txt_gauge", &DailyQuestSlot::txt_gauge, "txt_gauge")
      .child("btn_reward", &DailyQuestSlot::btn_reward, "btn_reward")
      .child("txt_btn_reward", &DailyQuestSlot::txt_btn_reward, "btn_reward/txt_btn_reward")
      .child("btn_reward_complete", &DailyQuestSlot::btn_reward_complete, "btn_reward_complete")
      .child("txt_btn_reward_complete", &DailyQuestSlot::txt_btn_reward_complete,
             "btn_reward_complete/txt_btn_reward_complete")
      .child("go_cover", &DailyQuestSlot::go_cover, "go_cover")
      .child("qri", &DailyQuestSlot::qri, "qri");
  engine::UiActions::add<DailyQuestSlot>("onClickReward", &DailyQuestSlot::onClickReward);
}

void DailyQuestSlot::clear() {
  // The gauge width is measured once, on the first clear() that finds the gauge, and gauge_x then
  // serves as the full width for each later showProgress() call. Measuring again after the bar has
  // been drawn could take a partly filled width for the full one.
  if (!set_gauge_size && rt_gauge) {
    gauge_x = questui::widthOf(rt_gauge);
    set_gauge_size = true;
  }
  engine::setActive(go_cover, false);
  const std::string label = text("ID_POPUP_DAILY_QUEST_MSG_BTN_REWARD");
  engine::setText(txt_btn_reward, label);
  engine::setText(txt_btn_reward_complete, label);
  engine::setActive(btn_reward, false);
  engine::setActive(btn_reward_complete, false);
}

void DailyQuestSlot::build(std::shared_ptr<Quest2> quest) {
  clear();
  cur_quest = std::move(quest);
  // A null quest leaves a reset row: both buttons and the cover are off.
  if (!cur_quest) return;
  const Quest2& q = *cur_quest;
  if (QuestRewardItem* cell = qri.get())
    cell->build(RewardItem(std::optional<std::string_view>(q.reward)));
  engine::setText(txt_quest_detail, q.GetDetail());
  questui::showProgress(rt_gauge, txt_gauge, q.getCurValue(), q.max_count, gauge_x);
  // State 1 shows the go button, state 2 the claim button, and above 2 the claim button is shown
  // disabled under the cover. A state below 1 shows neither, because clear() has already hidden
  // both.
  if (q.state == 1) {
    engine::setActive(btn_reward, true);
    questui::setInteractable(btn_reward, true);
    engine::setText(txt_btn_reward, text("ID_POPUP_DAILY_QUEST_MSG_BTN_REWARD_GO"));
  } else if (q.state == 2) {
    engine::setActive(btn_reward_complete, true);
    questui::setInteractable(btn_reward_complete, true);
  } else if (q.state > 2) {
    engine::setActive(btn_reward_complete, true);
    questui::setInteractable(btn_reward_complete, false);
    engine::setActive(go_cover, true);
  }
}

void DailyQuestSlot::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (cur_quest && cur_quest->state == 2) {
    // The claim may finish after this row is gone, so the callback holds a handle and does nothing
    // when it no longer resolves.
    engine::Handle<DailyQuestSlot> self(this);
    QuestLogic2::doCompleteQuest2(cur_quest, [self] {
      if (DailyQuestSlot* s = self.get()) s->completeReward();
    });
    return;
  }
  onGoClick();
}

void DailyQuestSlot::onGoClick() {
  if (!cur_quest) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The shown popup's own close, so it is gone before the next screen opens.
  const auto quest = cur_quest;
  // Both the quest and the close callback are local copies, so they stay valid if closing the
  // popup resets cur_quest or the stored callback.
  if (auto close = Quest2Data::tutoCloseCallback) close();
  QuestGoTo::go(*quest);
}

void DailyQuestSlot::completeReward() {
  if (!cur_quest) return;
  // The quest is fetched again by its code so that the row shows the state after the claim; if the
  // store has none, the row stays as it was.
  if (auto stored = Quest2Data::getQuest2(cur_quest->qcode)) build(stored);
}
