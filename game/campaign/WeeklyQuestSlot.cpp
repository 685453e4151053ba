/*
 * Draws one weekly quest as a row and handles its buttons. build starts from clear, stores the
 * quest in cur_quest and picks the visible button from the quest's state; the click handlers later
 * act on that same stored quest. A claim goes to the server through QuestLogic2, and its answer
 * redraws the row from the quest store.
 */
#include "campaign/WeeklyQuestSlot.h"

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

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void WeeklyQuestSlot::registerType() {
  engine::ComponentRegistry::add<WeeklyQuestSlot>("WeeklyQuestSlot")
      .child("txt_quest_detail", &WeeklyQuestSlot::txt_quest_detail, "txt_quest_detail")
      .child("rt_gauge", &WeeklyQuestSlot::rt_gauge, "rt_gauge")
      .child("txt_gauge", &WeeklyQuestSlot::txt_gauge, "txt_gauge")
      .child("btn_reward", &WeeklyQuestSlot::btn_reward, "btn_reward")
      .child("txt_btn_reward", &WeeklyQuestSlot::txt_btn_reward, "btn_reward/txt_btn_reward")
      .child("btn_reward_complete", &WeeklyQuestSlot::btn_reward_complete, "btn_reward_complete")
      .child("txt_btn_reward_complete", &WeeklyQuestSlot::txt_btn_reward_complete,
             "btn_reward_complete/txt_btn_reward_complete")
      .child("go_cover", &WeeklyQuestSlot::go_cover, "go_cover")
      .child("img_reward", &WeeklyQuestSlot::img_reward, "img_reward")
      .child("txt_reward", &WeeklyQuestSlot::txt_reward, "txt_reward")
      .child("eff_able", &WeeklyQuestSlot::eff_able, "eff_able");
  engine::UiActions::add<WeeklyQuestSlot>("onClickReward", &WeeklyQuestSlot::onClickReward);
  engine::UiActions::add<WeeklyQuestSlot>("onClickRewardInfo", &WeeklyQuestSlot::onClickRewardInfo);
}

void WeeklyQuestSlot::clear() {
  // The gauge's width is measured once, before build first passes the gauge to showProgress. Later
  // calls keep that first value, so a width changed by drawing progress is not taken for the full
  // one.
  if (!set_gauge_size && rt_gauge) {
    gauge_x = questui::widthOf(rt_gauge);
    set_gauge_size = true;
  }
  engine::setActive(go_cover, false);
  engine::setActive(eff_able, false);
  const std::string label = text("ID_POPUP_MONTHLY_QUEST_MSG_BTN_REWARD");
  engine::setText(txt_btn_reward, label);
  engine::setText(txt_btn_reward_complete, label);
  engine::setActive(btn_reward, false);
  engine::setActive(btn_reward_complete, false);
}

void WeeklyQuestSlot::build(std::shared_ptr<Quest2> quest) {
  clear();
  cur_quest = std::move(quest);
  // Without a quest the row stays as clear left it: no button, glow or cover.
  if (!cur_quest) return;
  const Quest2& q = *cur_quest;
  reward = RewardItem(std::optional<std::string_view>(q.reward));
  reward->setRewardImage(*reward, img_reward.get(), txt_reward.get());
  engine::setText(txt_quest_detail, q.GetDetail());
  questui::showProgress(rt_gauge, txt_gauge, q.getCurValue(), questui::tableTarget(q), gauge_x);
  // State 1 offers the way to the quest, 2 the claim with its glow, and above 2 the claim button
  // under the cover. For any lower state both buttons stay hidden, as clear set them.
  if (q.state == 1) {
    const std::string go = text("ID_POPUP_MONTHLY_QUEST_MSG_BTN_REWARD_GO");
    engine::setText(txt_btn_reward, go);
    engine::setText(txt_btn_reward_complete, go);
    engine::setActive(btn_reward, true);
  } else if (q.state == 2) {
    engine::setActive(eff_able, true);
    engine::setActive(btn_reward_complete, true);
  } else if (q.state > 2) {
    engine::setActive(btn_reward, false);
    engine::setActive(btn_reward_complete, true);
  }
  engine::setActive(go_cover, q.state > 2);
}

void WeeklyQuestSlot::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Only state 2 sends a claim; a click in any other state falls through to onGoClick.
  if (cur_quest && cur_quest->state == 2) {
    engine::Handle<WeeklyQuestSlot> self(this);
    QuestLogic2::doCompleteQuest2(cur_quest, [self] {
      if (WeeklyQuestSlot* s = self.get()) s->completeReward();
    });
    return;
  }
  onGoClick();
}

void WeeklyQuestSlot::onGoClick() {
  if (!cur_quest) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // This copy keeps the quest alive while the close callback runs, even if that callback rebuilds
  // or destroys the row. After the call only the local copy is used, not the row's fields.
  const auto quest = cur_quest;
  if (auto close = Quest2Data::tutoCloseCallback) close();
  QuestGoTo::go(*quest);
}

// Looks the quest up again by qcode, so the row shows the state now in the store and not the one
// it was built with. If the store no longer has the quest, the row is left unchanged.
void WeeklyQuestSlot::completeReward() {
  if (!cur_quest) return;
  if (auto stored = Quest2Data::getQuest2(cur_quest->qcode)) build(stored);
}

void WeeklyQuestSlot::onClickRewardInfo() {
  if (reward) questui::showRewardInfo(*reward);
}
