/*
 * Fills one event stage row and reports a click on it with the stage index given to build(). The
 * lock and the "received" cover both follow from comparing the chapter's clear total with the
 * stage's own idx. Reward cells are hidden first and shown again only when they receive a reward,
 * so a reused row keeps none from its last stage.
 */
#include "campaign/EventStageSlot.h"

#include <string>

#include "campaign/MapData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"

void EventStageSlot::registerType() {
  engine::ComponentRegistry::add<EventStageSlot>("EventStageSlot")
      .field("arr_slot_reward", &EventStageSlot::arr_slot_reward)
      .child("txt_title", &EventStageSlot::txt_title, "txt_title")
      .child("txt_use_ap", &EventStageSlot::txt_use_ap, "txt_use_ap")
      .child("cover", &EventStageSlot::cover, "cover")
      .child("btn_start", &EventStageSlot::btn_start, "btn_start")
      .child("cover_reward", &EventStageSlot::cover_reward, "cover_reward");
  engine::UiActions::add<EventStageSlot>("onClickDefence", &EventStageSlot::onClickDefence);
}

int EventStageSlot::clearTotal(int sectionId) {
  auto record = MapData::getSection(sectionId);
  return record ? record->getClearTotal() : 0;
}

void EventStageSlot::hideSlotReward() {
  for (const auto& slot : arr_slot_reward) engine::setActive(slot, false);
}

void EventStageSlot::build(int sectionId, int stageIdx, std::function<void(int)> callBack) {
  cur_section_id = sectionId;
  cur_stage_idx = stageIdx;
  click_callBack = std::move(callBack);
  cur_section = MapData::getSectionModel(sectionId);
  cur_stage = MapData::getStageModel(1, sectionId, stageIdx);
  hideSlotReward();
  // An unknown stage stops here with the reward cells hidden; the texts, covers and button are not
  // touched.
  if (!cur_stage) return;
  engine::setText(txt_title, cur_stage->GetName());
  engine::setText(txt_use_ap, std::to_string(cur_stage->use_ap));
  const bool hasFirst = !cur_stage->first_reward.empty();
  if (hasFirst && !arr_slot_reward.empty())
    if (QuestRewardItem* slot = arr_slot_reward[0].get()) {
      slot->build(RewardItem(std::string_view(cur_stage->first_reward)));
      slot->object()->setActive(true);
    }
  // The second cell stays hidden when the display list holds no reward.
  if (arr_slot_reward.size() > 1)
    if (QuestRewardItem* slot = arr_slot_reward[1].get())
      for (const auto& shown : cur_stage->displayRewardList)
        if (shown) {
          slot->build(*shown);
          slot->object()->setActive(true);
        }
  const int total = clearTotal(sectionId);
  // Stages open one after another, each after the one before it is cleared. With a total of 3,
  // stage 4 is open (3 + 1 < 4 is false) and stage 5 is closed (4 < 5).
  const bool closed = total + 1 < cur_stage->idx;
  engine::setActive(cover, closed);
  if (engine::Button* b = btn_start.get()) b->setInteractable(!closed);
  // With a total of 3, stages 1 to 3 count as received, but the cover appears only if the stage
  // has a first-clear reward to cover.
  engine::setActive(cover_reward, total >= cur_stage->idx && hasFirst);
}

void EventStageSlot::onClickDefence() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (click_callBack) click_callBack(cur_stage_idx);
}
