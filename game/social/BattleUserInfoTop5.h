#pragma once
// One row of the top-five list: rank, level and name, guild and its
// master's language flag, the weekly rank points, the deck totals and the
// war grade; its buttons challenge the player at once or open the deck
// popup "top5info" on this row.
//
// Children: "grade" (BattleGradeIcon), "textRank", "textLevelName",
// "textGuildName", "textWeekRankPoint", "textTotalAtk", "textTotalDef",
// "textTotalHP" (Text), "imgGuildMasterLocale" (Image). Actions
// "onClickChallenge", "onClickView".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class RankPlayer;

class BattleUserInfoTop5 : public engine::Component {
public:
  static void registerType();

  void BuildRankPlayer(const std::shared_ptr<RankPlayer>& row);
  void onClickChallenge();
  void onClickView();

  std::shared_ptr<RankPlayer> userRankPlayer;
  // The row's place in the top-five list, which "top5info" opens on (the
  // row itself stands at its rank, and ranks may skip); -1 when unplaced.
  int place { -1 };
  engine::Handle<BattleGradeIcon> grade;
  engine::Handle<engine::Text> textRank;
  engine::Handle<engine::Text> textLevelName;
  engine::Handle<engine::Text> textGuildName;
  engine::Handle<engine::Text> textWeekRankPoint;
  engine::Handle<engine::Text> textTotalAtk;
  engine::Handle<engine::Text> textTotalDef;
  engine::Handle<engine::Text> textTotalHP;
  engine::Handle<engine::Image> imgGuildMasterLocale;
};
