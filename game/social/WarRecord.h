#pragma once
// One row of the player's PvP battle log (record "war_record"): the other
// player, who attacked, who won and when.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"
#include "protocol/GuildMasterLocale.h"

class WarRecord : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t oppo_id { 0 };
  std::string oppo_player_name;
  std::string oppo_player_image;
  std::string oppo_guild_name;
  std::int32_t oppo_grade { 0 };
  std::int32_t oppo_best_grade { 0 };
  // 1: the player attacked.
  std::int32_t is_attack { 0 };
  // 1: the player won.
  std::int32_t is_win { 0 };
  std::int64_t record_at { 0 };
  std::int32_t oppo_exp { 0 };
  std::string guild_master_locale;

  static void init();

  // oppo_guild_name, or the localised "no guild" text.
  std::string getGuildName() const;
  GUILD_MASTER_LOCALE_TYPE getGuildMasterLocale() const {
    return parseGuildMasterLocale(guild_master_locale);
  }
};
