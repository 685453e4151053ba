/*
 * Shows one war grade's reward as a row, which BattleRewardPopup clears and refills when it reuses
 * it. Build sets both emblems to the same grade and joins translated text with the grade's
 * numbers.
 */
#include "social/BattleRewardSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "social/WarGrade.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void BattleRewardSlot::registerType() {
  engine::ComponentRegistry::add<BattleRewardSlot>("BattleRewardSlot")
      .child("icon1", &BattleRewardSlot::icon1, "icon1")
      .child("icon2", &BattleRewardSlot::icon2, "icon2")
      .child("textPreReward", &BattleRewardSlot::textPreReward, "textPreReward")
      .child("textAfterReward", &BattleRewardSlot::textAfterReward, "textAfterReward");
}

void BattleRewardSlot::OnClear() {
  engine::setText(textPreReward, "");
  engine::setText(textAfterReward, "");
}

void BattleRewardSlot::Build(const WarGrade* warGrade) {
  OnClear();
  engine::setActive(icon1, true);
  engine::setActive(icon2, true);
  // The emblems are already switched on here, so a null grade leaves them active without a new
  // grade, and both texts empty.
  if (!warGrade) return;
  if (BattleGradeIcon* icon = icon1.get()) icon->Build(warGrade->grade, -1);
  if (BattleGradeIcon* icon = icon2.get()) icon->Build(warGrade->grade, -1);
  // A reward_grade of 5 puts 5 between the two translated parts.
  engine::setText(textPreReward, text("ID_COMMON_CONST_MSG_BATTLE_REWARD_PRE1") +
                                     std::to_string(warGrade->reward_grade) +
                                     text("ID_COMMON_CONST_MSG_BATTLE_REWARD_PRE2"));
  engine::setText(textAfterReward, text("ID_COMMON_CONST_MSG_BATTLE_REWARD_AFTER1") +
                                       std::to_string(warGrade->medal));
}
