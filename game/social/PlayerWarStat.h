#pragma once
// The PvP summary of one player (record "player_war_stat"): the player's
// own, or an opponent's in "player_war_stat_list".

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class PlayerWarStat : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  // The main card's picture key.
  std::string image;
  std::string guild_name;
  std::int32_t best_grade { 0 };
  // Empty or "null" when there is no best grade.
  std::string best_war_key;
  std::int32_t sweep { 0 };

  static void init();

  // guild_name, or the localised "no guild" text.
  std::string getGuildName() const { return guildNameShown(guild_name); }
  // A war row's guild name as shown: the name, or the "no guild" text.
  static std::string guildNameShown(const std::string& guildName);
};
