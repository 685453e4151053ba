/*
 * Builds the battle's card records from a spawn-script entry, a collection card or bare numbers.
 * Script text is split into letter, number and level, and in an infinite battle the number is then
 * exchanged for a card id. Generate indices come from one counter on DefenceMain that all cards
 * share.
 */
#include "battle/scene/DefenceCard.h"

#include <charconv>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "cards/Card.h"
#include "cards/CardModel.h"

namespace {

// A whole number filling the text exactly; none otherwise.
bool readInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

DefenceCard::DefenceCard(std::string_view entry, GenGroup* owner) : group(owner) {
  if (entry.empty()) return;
  const char letter = entry.front();
  isArmy = letter == 'A' || letter == 'B';
  isBoss = letter == 'B';
  const std::size_t comma = entry.find(',');
  // For "A101,5" the comma is at 4, so three characters from position 1 give "101"; without a
  // comma the rest is the number and level stays 0.
  const std::string_view idText =
      entry.substr(1, comma == std::string_view::npos ? entry.npos : comma - 1);
  int id = 0;
  // The reset matters: "12x" fails, yet readInt has already written 12 to id.
  if (!readInt(idText, id)) id = 0;
  if (comma != std::string_view::npos && !readInt(entry.substr(comma + 1), level)) level = 0;
  if (InterDefence::type == InterDefence::DefenceType::INFINITE) {
    const auto& monsters = BattleHooks::get().infiniteMonsterCardId;
    const int table = InterDefence::map ? InterDefence::map->infMonsterId : 0;
    id = monsters ? monsters(table, id).value_or(0) : 0;
  }
  targetId = id;
}

DefenceCard::DefenceCard(const Card& card)
    : targetId(card.card_id),
      level(card.level),
      reinforce(card.reinforce),
      awake(card.awake),
      image(card.getImage()),
      grade(card.grade),
      relation_level(card.relation_level) {
  const auto row = card.model();
  isArmy = row && row->type == "army";
}

DefenceCard::DefenceCard(int id, int lv, int rf)
    : isArmy(true), targetId(id), level(lv), reinforce(rf) {}

void DefenceCard::setGenerateIndex() {
  generate_index = DefenceMain::generate_index++;
}
