/*
 * Fills one row from a grade model: the emblem from its grade number and the label from its reward
 * rate.
 */
#include "social/GradeInfoItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "social/WarGrade.h"

void GradeInfoItem::registerType() {
  engine::ComponentRegistry::add<GradeInfoItem>("GradeInfoItem")
      .child("bgIcon", &GradeInfoItem::bgIcon, "bgIcon")
      .child("textRewardRate", &GradeInfoItem::textRewardRate, "textRewardRate");
}

void GradeInfoItem::Build(const WarGrade& gradeModel) {
  // The emblem may be unbound; the rate is still written.
  if (BattleGradeIcon* icon = bgIcon.get()) icon->Build(gradeModel.grade, -1);
  const char* key = "ID_PAGE_NEWBATTLE_MSG_RANK_BONUSRATE";
  // The formatted rate is the text's one argument, and a missing text leaves the label empty.
  engine::setText(textRewardRate,
                  L::get(key, { engine::numbers::formatNumber(gradeModel.reward_rate, 1) })
                      .value_or(std::string()));
}
