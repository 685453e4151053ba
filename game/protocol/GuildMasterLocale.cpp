/*
 * Converts guild master locale names to enum members and back through one shared table, so both
 * directions stay in step, and derives the flag key from the same name. Matching is exact, so
 * "korean" is unknown and becomes None.
 */
#include "protocol/GuildMasterLocale.h"

#include <array>
#include <utility>

#include "shell/Log.h"

namespace {
constexpr std::array<std::pair<std::string_view, GUILD_MASTER_LOCALE_TYPE>, 4> kNames { {
    { "None", GUILD_MASTER_LOCALE_TYPE::None },
    { "English", GUILD_MASTER_LOCALE_TYPE::English },
    { "Korean", GUILD_MASTER_LOCALE_TYPE::Korean },
    { "Japanese", GUILD_MASTER_LOCALE_TYPE::Japanese },
} };
}  // namespace

GUILD_MASTER_LOCALE_TYPE parseGuildMasterLocale(std::string_view text) {
  // Both spellings of "no locale" return early, which keeps them out of the warning below.
  if (text.empty() || text == "null") return GUILD_MASTER_LOCALE_TYPE::None;
  for (const auto& [name, value] : kNames)
    if (name == text) return value;
  Log::w("Unknown guild master locale", std::string(text));
  return GUILD_MASTER_LOCALE_TYPE::None;
}

std::string_view guildMasterLocaleName(GUILD_MASTER_LOCALE_TYPE locale) {
  for (const auto& [name, value] : kNames)
    if (value == locale) return name;
  // Reached only for a value outside the table, such as a cast 9, which reads as "None".
  return kNames[0].first;
}

std::optional<std::string> guildMasterLocaleFlag(GUILD_MASTER_LOCALE_TYPE locale) {
  if (locale != GUILD_MASTER_LOCALE_TYPE::Korean && locale != GUILD_MASTER_LOCALE_TYPE::Japanese)
    return std::nullopt;
  // Korean gives "GMLocale_Korean", so renaming a table entry also changes the picture key.
  return "GMLocale_" + std::string(guildMasterLocaleName(locale));
}
