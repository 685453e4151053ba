// Other players' guild texts as the answers deliver them: a banquet's
// member list, a card-get news code and a profile's deck and costume lists
// of any text. The member test never fails on a malformed piece and finds
// an id written alone; a news code naming no row of the (empty) card and
// equipment tables gives no line; a deck gives at most twelve entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "social/guild/GuildMemberInfoPopup.h"
#include "social/guild/GuildRecords.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  Banq banq;
  banq.member = text;
  static_cast<void>(banq.chkIn(0));
  banq.member = text + ",12345";
  check(banq.chkIn(12345));

  Chat entry;
  entry.name = text;
  entry.msg = text;
  check(!entry.getCardMsg().has_value());

  check(GuildMemberInfoPopup::deckCards(text).size() <= GuildMemberInfoPopup::kDeckSlots);
  static_cast<void>(GuildMemberInfoPopup::costumes(text));
  return 0;
}
