/*
 * Converts between a deck string and its slots. The getters parse card_list again on each call, so
 * changing the string is enough to change their answers. readSlots and writeSlots are the pair for
 * editing a deck: one gives exactly twelve slots, the other joins slots back into a string.
 */
#include "cards/Deploy.h"

#include "engine/io/Numbers.h"

namespace {

Deploy::Slot readEntry(std::string_view entry) {
  Deploy::Slot s;
  if (entry.empty()) return s;
  const std::size_t bar = entry.find('|');
  // Without a "|" the whole entry is the card: "105" gives card 105 with condition 1, "105|3" the
  // same card with condition 3.
  s.cardId = engine::numbers::parseInt(entry.substr(0, bar)).value_or(0);
  if (bar != std::string_view::npos)
    s.condId = engine::numbers::parseInt(entry.substr(bar + 1)).value_or(1);
  return s;
}

std::vector<Deploy::Slot> readAll(const std::string& text) {
  std::vector<Deploy::Slot> out;
  // Splitting would turn an empty string into one empty slot; it has to give none.
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // Empty entries are kept, because an entry's place is its slot number.
    out.push_back(readEntry(std::string_view(text).substr(
        start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

void Deploy::init() {
  Bean::setBeanFieldData<Deploy>(
      "deploy", { Bean::field("idx", &Deploy::idx), Bean::field("card_list", &Deploy::card_list) });
}

std::vector<Deploy::Slot> Deploy::entries() const {
  return readAll(card_list);
}

int Deploy::getDeployCardCount() const {
  int n = 0;
  for (const Slot& s : entries())
    if (s.cardId > 0) ++n;
  return n;
}

// Empty slots are left out, so an index into the result is not a slot number.
std::vector<int> Deploy::getDeployCardList() const {
  std::vector<int> out;
  for (const Slot& s : entries())
    if (s.cardId > 0) out.push_back(s.cardId);
  return out;
}

int Deploy::getCardIdSelectIdx(int slotIdx) const {
  if (card_list.empty() || slotIdx < 1) return 0;
  const auto all = entries();
  return static_cast<std::size_t>(slotIdx) <= all.size() ? all[slotIdx - 1].cardId : 0;
}

int Deploy::getSkillCondIdSelectIdx(int slotIdx) const {
  if (card_list.empty() || slotIdx < 1) return 0;
  const auto all = entries();
  // A slot past the end of a short string has condition 1, like an empty slot; an empty string or
  // a slot number below 1 gives 0.
  return static_cast<std::size_t>(slotIdx) <= all.size() ? all[slotIdx - 1].condId : 1;
}

std::vector<Deploy::Slot> Deploy::readSlots(const std::string& cardList) {
  std::vector<Slot> all = readAll(cardList);
  // Pads a short deck with empty slots and drops entries after the twelfth.
  all.resize(kSlots);
  return all;
}

// Writes exactly the slots it is given, without padding; an empty slot becomes "0|1" and so keeps
// its place.
std::string Deploy::writeSlots(const std::vector<Slot>& slots) {
  std::string out;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(slots[i].cardId) + '|' + std::to_string(slots[i].condId);
  }
  return out;
}
