#pragma once
// One row of the reward-by-grade list: the grade's emblem twice, the
// reward grade and the medals it pays.
//
// Children: "icon1", "icon2" (BattleGradeIcon), "textPreReward",
// "textAfterReward" (Text).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class WarGrade;

class BattleRewardSlot : public engine::Component {
public:
  static void registerType();

  // Without a row both emblems stay as they were, with empty texts.
  void Build(const WarGrade* warGrade);
  void OnClear();

  engine::Handle<BattleGradeIcon> icon1;
  engine::Handle<BattleGradeIcon> icon2;
  engine::Handle<engine::Text> textPreReward;
  engine::Handle<engine::Text> textAfterReward;
};
