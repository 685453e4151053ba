/*
 * Registers the table that ties the war_record keys to this class's members, and gives the guild
 * name a log row displays.
 */
#include "social/WarRecord.h"

#include "social/PlayerWarStat.h"

void WarRecord::init() {
  using R = WarRecord;
  Bean::setBeanFieldData<R>(
      "war_record",
      { Bean::field("id", &R::id), Bean::field("oppo_id", &R::oppo_id),
        Bean::field("oppo_player_name", &R::oppo_player_name),
        Bean::field("oppo_player_image", &R::oppo_player_image),
        Bean::field("oppo_guild_name", &R::oppo_guild_name),
        Bean::field("oppo_grade", &R::oppo_grade),
        Bean::field("oppo_best_grade", &R::oppo_best_grade),
        Bean::field("is_attack", &R::is_attack), Bean::field("is_win", &R::is_win),
        Bean::field("record_at", &R::record_at), Bean::field("oppo_exp", &R::oppo_exp),
        Bean::field("guild_master_locale", &R::guild_master_locale) });
}

// Leaves the empty-guild rule to PlayerWarStat::guildNameShown(), so a change there also changes
// the battle log.
std::string WarRecord::getGuildName() const {
  return PlayerWarStat::guildNameShown(oppo_guild_name);
}
