#pragma once
// The language of a guild's master, as guild, ranking, PvP and battle-log
// rows carry it (field "guild_master_locale": a member name below, or empty
// or "null"), and the flag picture a row shows for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class GUILD_MASTER_LOCALE_TYPE { None = 0, English = 1, Korean = 2, Japanese = 3 };

// The member whose name is `text`; None for empty, "null" and (logged) any
// name that is not one of the four.
GUILD_MASTER_LOCALE_TYPE parseGuildMasterLocale(std::string_view text);
// The member's name ("None", "English", "Korean", "Japanese").
std::string_view guildMasterLocaleName(GUILD_MASTER_LOCALE_TYPE locale);
// The flag picture's key ("GMLocale_" and the name, folder "COMMON", "jpg")
// for Korean and Japanese; none for the two that show no flag.
std::optional<std::string> guildMasterLocaleFlag(GUILD_MASTER_LOCALE_TYPE locale);
