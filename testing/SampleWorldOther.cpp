// Another server's world: the second player (a full deck, no fun event, a
// tutorial step that comes back after the first draw) whose cards carry
// other ids than the sample player's, as a server with its own card table
// hands out. Each card of kOtherCards is renamed wherever the player's state
// names it: its card record, the piece it wears and the decks.

#include <string>

#include "testing/SampleWorld.h"

namespace testkit {

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void SampleWorld::playAsOtherServer() {
  playAsSecondPlayer();
  SampleEquipment::State equipment = m_equipment.state();
  for (const auto& [from, to] : kOtherCards) {
    for (auto& [id, piece] : equipment.pieces)
      if (piece.card_id == from) piece.card_id = to;
    if (const auto worn = equipment.worn.find(from); worn != equipment.worn.end()) {
      equipment.worn[to] = worn->second;
      equipment.worn.erase(from);
    }
  }
  m_equipment.restore(equipment);
  std::lock_guard lock(m_mutex);
  m_equipmentState = m_equipment.state();
  for (const auto& [from, to] : kOtherCards) {
    const std::string was = std::to_string(from);
    const std::string now = std::to_string(to);
    replaceAll(m_userData, "<card_id>" + was + "</card_id>", "<card_id>" + now + "</card_id>");
    // A deck names its cards as "<id>|<costume>" between commas.
    for (const char* before : { ">", "," })
      replaceAll(m_userData, before + was + "|", before + now + "|");
    for (auto& [idx, deck] : m_decks) {
      deck = "," + deck;
      replaceAll(deck, "," + was + "|", "," + now + "|");
      deck.erase(0, 1);
    }
  }
}

}  // namespace testkit
