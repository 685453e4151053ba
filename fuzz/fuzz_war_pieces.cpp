// The stored PvP deck of a ranking row and its costume and grade pieces, as
// another player's row delivers them: any text decodes to twelve slots and
// to the pairs that read as two numbers, never more pairs than pieces, and
// a guild master language name that is one of the four or none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/GuildMasterLocale.h"
#include "social/RankPlayer.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  RankPlayer row;
  row.card_list = text;
  row.costume_list = text;
  row.card_grade_list = text;
  row.guild_master_locale = text;
  check(row.getDeckSlots().size() == static_cast<std::size_t>(Deploy::kSlots));

  const auto pairs = row.getCostumeMap();
  std::size_t pieces = 1;
  for (char c : text) pieces += c == ',' ? 1 : 0;
  check(pairs.size() <= pieces);
  for (const auto& [card, value] : pairs) {
    const std::string again = std::to_string(card) + "|" + std::to_string(value);
    check(RankPlayer::readPairs(again).size() == 1);
  }
  check(row.getCardGradeMap().size() == pairs.size());

  const GUILD_MASTER_LOCALE_TYPE locale = row.getGuildMasterLocale();
  check(parseGuildMasterLocale(guildMasterLocaleName(locale)) == locale);
  return 0;
}
