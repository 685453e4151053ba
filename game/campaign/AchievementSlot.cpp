/*
 * Draws one quest as a row and lets the player claim its reward. build() first runs clear(), then
 * fills the row, with the quest's state choosing between a disabled button, a claimable one and a
 * covered row. A click hands the quest to QuestLogic2, whose callback leads to completeReward();
 * that rebuilds the row and then tells the onRewardCallBack listeners.
 */
#include "campaign/AchievementSlot.h"

#include <algorithm>
#include <string_view>

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "shell/ClientTime.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

engine::CallbackList<> AchievementSlot::onRewardCallBack;

void AchievementSlot::registerType() {
  engine::ComponentRegistry::add<AchievementSlot>("AchievementSlot")
      .child("txt_quest_detail", &AchievementSlot::txt_quest_detail, "txt_quest_detail")
      .child("rt_gauge", &AchievementSlot::rt_gauge, "rt_gauge")
      .child("txt_gauge", &AchievementSlot::txt_gauge, "txt_gauge")
      .child("btn_reward", &AchievementSlot::btn_reward, "btn_reward")
      .child("txt_reward_btn", &AchievementSlot::txt_reward_btn, "btn_reward/txt_reward_btn")
      .child("img_cover", &AchievementSlot::img_cover, "img_cover")
      .child("qri", &AchievementSlot::qri, "qri");
  engine::UiActions::add<AchievementSlot>("onClickReward", &AchievementSlot::onClickReward);
}

void AchievementSlot::clear() {
  // Measured once, before the first build() resizes the gauge: a later reading would take a
  // shortened width as the full one.
  if (!set_gauge_size && rt_gauge) {
    gauge_x = questui::widthOf(rt_gauge);
    set_gauge_size = true;
  }
  engine::setActive(img_cover, false);
  engine::setText(txt_reward_btn,
                  L::get("ID_POPUP_ACHIEVEMENT_MSG_SLOT_BTN_REWARD").value_or(std::string()));
}

void AchievementSlot::build(std::shared_ptr<Quest2> quest) {
  clear();
  cur_quest = std::move(quest);
  if (!cur_quest) return;
  const Quest2& q = *cur_quest;
  if (QuestRewardItem* cell = qri.get())
    cell->build(RewardItem(std::optional<std::string_view>(q.reward)));
  engine::setText(txt_quest_detail, q.GetDetail());
  const int v = q.getCurValue();
  const int m = q.getMaxValue();
  // The cap matters when progress passes the goal: 12 of 10 fills no more than gauge_x, while the
  // text still reads 12 / 10.
  questui::setWidth(
      rt_gauge, std::min(questui::gaugeWidth(static_cast<float>(v), static_cast<float>(m), gauge_x),
                         gauge_x));
  engine::setText(txt_gauge, std::to_string(v) + " / " + std::to_string(m));
  questui::setInteractable(btn_reward, q.state == 2);
  if (q.state > 2) {
    engine::setActive(img_cover, true);
    if (q.end_at != 0) engine::setText(txt_reward_btn, ClientTime::getTimeToStr(q.end_at));
  }
}

void AchievementSlot::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The callback may come after the row is gone, so it holds a handle and does nothing when that
  // no longer resolves.
  engine::Handle<AchievementSlot> self(this);
  QuestLogic2::doCompleteQuest2(cur_quest, [self] {
    if (AchievementSlot* s = self.get()) s->completeReward();
  });
}

void AchievementSlot::completeReward() {
  if (cur_quest) {
    // Step codes are group_id * 100 + idx: group 12, idx 3 gives 1203, so 1204 is tried as the
    // next step. Without one, the same quest is fetched again by its qcode and redrawn.
    const int code = cur_quest->group_id * 100 + cur_quest->idx;
    auto next = Quest2Data::getQuest2(code + 1);
    if (!next) next = Quest2Data::getQuest2(cur_quest->qcode);
    if (next) build(next);
  }
  onRewardCallBack.invoke();
}
