#pragma once
// The sample world's leaderboards: the eight lists the rankings popup asks
// for, 47 rows each (the world's player among the personal ones), sent out
// of rank order as a server may send them. "ranking/RankList" answers type
// 1 (PvP season), 2 (tower) and 3 (PvP weekly); "ranking/InfiniteRankList"
// the personal infinite dungeons; "ranking/InfiniteTypeRankList" the guild
// lists, weekly (1) and monthly (2), whose guild_name is the guild's emblem
// key; "ranking/DoGetStageRankList" the campaign, normal (1) and hard (2).
// Another type is refused. The lists do not change.

#include <functional>
#include <string>

namespace testkit {

class StandInServer;

class SampleRank {
public:
  static constexpr int kRows = 47;
  // The world player's place on the personal lists.
  static constexpr int kOwnRank = 12;

  // `player`: the current "player" record.
  void install(StandInServer& server, std::function<std::string()> player);

  // A list's answer body by its request; empty for a type the action lacks.
  std::string list(const std::string& action, long long type) const;

private:
  std::function<std::string()> m_player;
};

}  // namespace testkit
