/*
 * Shows one main quest as a name, a gauge with its count, and a cover. Each build starts with
 * clear, so a slot can be built again for another quest.
 */
#include "campaign/MainQuestSlot.h"

#include <algorithm>

#include "campaign/Quest2Data.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"

void MainQuestSlot::registerType() {
  engine::ComponentRegistry::add<MainQuestSlot>("MainQuestSlot")
      .child("txt_quest_name", &MainQuestSlot::txt_quest_name, "txt_quest_name")
      .child("rt_gauge", &MainQuestSlot::rt_gauge, "rt_gauge")
      .child("txt_gauge", &MainQuestSlot::txt_gauge, "txt_gauge")
      .child("go_cover", &MainQuestSlot::go_cover, "go_cover");
}

void MainQuestSlot::clear() {
  // Measured once, before build resizes the gauge; later the bar's width would no longer be the
  // full one.
  if (!is_set_gauge && rt_gauge) {
    gauge_x = questui::widthOf(rt_gauge);
    is_set_gauge = true;
  }
  engine::setActive(go_cover, false);
}

void MainQuestSlot::build(std::shared_ptr<Quest2> quest) {
  clear();
  cur_quest = std::move(quest);
  // With no quest the cover is off, but the texts and gauge keep their last values.
  if (!cur_quest) return;
  const Quest2& q = *cur_quest;
  engine::setText(txt_quest_name, q.GetDetail());
  // A quest the table lacks is measured against its own target.
  auto row = Quest2Data::getModel2(q.group_id, q.idx);
  const int target = row ? row->count : q.max_count;
  // Progress is capped at the target: 12 of 10 reads "10 / 10".
  const int shown = std::min(q.getCurValue(), target);
  questui::setWidth(rt_gauge, questui::gaugeWidth(static_cast<float>(shown),
                                                  static_cast<float>(target), gauge_x));
  engine::setText(txt_gauge, std::to_string(shown) + " / " + std::to_string(target));
  engine::setActive(go_cover, q.state > 1);
}
