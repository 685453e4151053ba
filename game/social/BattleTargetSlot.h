#pragma once
// An opponent card of the PvP season page: the opponent's picture, the
// player's own grade emblem, name, guild, best grade and the challenge.
//
// Children: "imgCard" (RawImage), "objGradeIcon" (carrying the
// BattleGradeIcon "iconGrade"), "textName", "textGuildName",
// "textMaxGrade" (Text). Action "onClick".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class PlayerWarStat;

class BattleTargetSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<PlayerWarStat>& warStat, int curGrade);
  void OnClear();
  void onClick();

  std::shared_ptr<PlayerWarStat> stat;
  engine::Handle<engine::RawImage> imgCard;
  engine::ObjectHandle objGradeIcon;
  engine::Handle<BattleGradeIcon> iconGrade;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textGuildName;
  engine::Handle<engine::Text> textMaxGrade;
};
