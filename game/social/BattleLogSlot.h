#pragma once
// One row of the PvP battle log: the other player's picture, grade emblem,
// name, guild, best grade and guild master's flag, and the battle's side
// and outcome with its mark.
//
// Children: "imgCard" (RawImage), "icon1" (BattleGradeIcon), "textName",
// "textGuild", "textMaxGrade", "textResult" (Text), "imgAtkWin",
// "imgAtkLose", "imgDefWin", "imgDefLose" (RawImage); field
// "imgGuildMasterLocale" (Image, may be unset).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class WarRecord;

class BattleLogSlot : public engine::Component {
public:
  static void registerType();

  void Clear();
  void Build(const std::shared_ptr<WarRecord>& record);

  engine::Handle<engine::RawImage> imgCard;
  engine::Handle<BattleGradeIcon> icon1;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textGuild;
  engine::Handle<engine::Text> textMaxGrade;
  engine::Handle<engine::Text> textResult;
  engine::Handle<engine::RawImage> imgAtkWin;
  engine::Handle<engine::RawImage> imgAtkLose;
  engine::Handle<engine::RawImage> imgDefWin;
  engine::Handle<engine::RawImage> imgDefLose;
  engine::Handle<engine::Image> imgGuildMasterLocale;
};
