/*
 * Binds the PvP summary's members to the fields of its record, each under the member's own name,
 * and substitutes a localised line for an empty guild name.
 */
#include "social/PlayerWarStat.h"

#include "shell/L.h"

void PlayerWarStat::init() {
  using P = PlayerWarStat;
  Bean::setBeanFieldData<P>(
      "player_war_stat",
      { Bean::field("id", &P::id), Bean::field("name", &P::name), Bean::field("image", &P::image),
        Bean::field("guild_name", &P::guild_name), Bean::field("best_grade", &P::best_grade),
        Bean::field("best_war_key", &P::best_war_key), Bean::field("sweep", &P::sweep) });
}

std::string PlayerWarStat::guildNameShown(const std::string& guildName) {
  if (!guildName.empty()) return guildName;
  // Without a translation the result is an empty string.
  return L::get("ID_COMMON_CONST_MSG_BATTLE_NO_GUILD").value_or(std::string());
}
