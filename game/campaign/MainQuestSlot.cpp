/*
 * Fills one task row from a quest; a null quest leaves the old texts and only takes the cover off.
 */
#include "campaign/MainQuestSlot.h"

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
  // Measured once, before the first showProgress call is handed the gauge. Rows are reused between
  // groups, so a later measurement could take the width of some progress for the full width.
  if (!is_set_gauge && rt_gauge) {
    gauge_x = questui::widthOf(rt_gauge);
    is_set_gauge = true;
  }
  engine::setActive(go_cover, false);
}

void MainQuestSlot::build(std::shared_ptr<Quest2> quest) {
  clear();
  cur_quest = std::move(quest);
  if (!cur_quest) return;
  const Quest2& q = *cur_quest;
  engine::setText(txt_quest_name, q.GetDetail());
  questui::showProgress(rt_gauge, txt_gauge, q.getCurValue(), questui::tableTarget(q), gauge_x);
  engine::setActive(go_cover, q.state > 1);
}
