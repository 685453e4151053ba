#pragma once
// One row of the grade list popup: the grade's emblem and its season
// reward bonus rate.
//
// Children: "bgIcon" (BattleGradeIcon), "textRewardRate" (Text).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class WarGrade;

class GradeInfoItem : public engine::Component {
public:
  static void registerType();

  void Build(const WarGrade& gradeModel);

  engine::Handle<BattleGradeIcon> bgIcon;
  engine::Handle<engine::Text> textRewardRate;
};
