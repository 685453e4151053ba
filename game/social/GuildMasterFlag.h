#pragma once
// The guild master's language flag that guild, ranking, PvP and battle-log
// rows show: Korean and Japanese load their picture onto the row's flag
// image; the other languages hide it.

#include <string_view>

#include "protocol/GuildMasterLocale.h"

namespace engine {
class Image;
}

class GuildMasterFlag {
public:
  // A null image is skipped.
  static void show(engine::Image* flag, GUILD_MASTER_LOCALE_TYPE locale);
  static void show(engine::Image* flag, std::string_view guildMasterLocale) {
    show(flag, parseGuildMasterLocale(guildMasterLocale));
  }
};
