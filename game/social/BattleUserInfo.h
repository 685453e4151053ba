#pragma once
// The summary panel of one PvP player: level and name, guild and its
// master's language flag, rank, the PvP deck's total attack, defence and
// hit points, the war grade and its progress gauge. An opponent's panel
// shows a rank row, whose totals the server computed; the player's own
// panel computes them from the PvP deck with every bonus that applies.
//
// Children: "grade" (BattleGradeIcon), "textLewelName", "textGuildName",
// "textWeekRank", "textTotalAtk", "textTotalDef", "textTotalHP" (Text).
// Where the layout has them: "textRankExp" (Text) with "RankExpGauge" (the
// bar), "txt_elo_title" and "txt_elo" (Text), "imgGuildMasterLocale"
// (Image).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class RankPlayer;

class BattleUserInfo : public engine::Component {
public:
  static constexpr float kGaugeWidth = 74;

  struct Totals {
    std::int32_t atk { 0 };
    float def { 0 };
    float hp { 0 };
  };

  static void registerType();

  void BuildRankPlayer(const std::shared_ptr<RankPlayer>& rPlayer, bool isTop5);
  void BuildMyInfo();
  void setMyTotalStatusNew();
  void SetGauge(int grade, int exp);
  // Shows or hides every direct child (an empty row keeps its place).
  void BuildVoidData(bool visible);

  // The player's PvP deck totals (deck 3), with relation, costume, puzzle,
  // equipment, banquet, research and lord bonuses.
  static Totals myTotals();
  // Below 100,000 whole with group separators; from there on the value in
  // ten thousands, truncated, with the text table's suffix.
  static std::string totalText(std::int64_t value);
  static std::string totalText(float value);

  std::shared_ptr<RankPlayer> userRankPlayer;
  engine::Handle<BattleGradeIcon> grade;
  engine::Handle<engine::Text> textLewelName;
  engine::Handle<engine::Text> textGuildName;
  engine::Handle<engine::Text> textWeekRank;
  engine::Handle<engine::Text> textTotalAtk;
  engine::Handle<engine::Text> textTotalDef;
  engine::Handle<engine::Text> textTotalHP;
  engine::Handle<engine::Text> textRankExp;
  engine::ObjectHandle RankExpGauge;
  engine::Handle<engine::Text> txt_elo_title;
  engine::Handle<engine::Text> txt_elo;
  engine::Handle<engine::Image> imgGuildMasterLocale;

private:
  void showName(int level, const std::string& name);
  void showRating(std::int32_t rank);
};
