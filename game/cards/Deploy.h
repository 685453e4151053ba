#pragma once
// One deck (record "deploy"): its number and the deck string of twelve
// comma-separated "cardId|condition" entries. Decks 1 and 2 are the battle
// decks, 3 the PvP deck.
//
// Reading is lenient because older decks were stored short: an entry
// without "|" has condition 1; an empty or missing entry is an empty slot
// with condition 1; a part that is not a number reads as 0 (card) or 1
// (condition).

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Bean.h"

class Deploy : public Bean {
public:
  static constexpr int kSlots = 12;

  struct Slot {
    int cardId { 0 };
    int condId { 1 };
  };

  std::int32_t idx { 0 };
  std::string card_list;

  static void init();

  void set(int deckIdx, std::string cardList) {
    idx = deckIdx;
    card_list = std::move(cardList);
  }
  int getDeployCardCount() const;
  std::vector<int> getDeployCardList() const;
  // Slot idx (1 to 12); 0 when the deck string is empty.
  int getCardIdSelectIdx(int slotIdx) const;
  int getSkillCondIdSelectIdx(int slotIdx) const;

  // The twelve slots of a deck string by the reading rules.
  static std::vector<Slot> readSlots(const std::string& cardList);
  // Twelve slots written back as a deck string.
  static std::string writeSlots(const std::vector<Slot>& slots);

private:
  // Every entry of the string, in order (may be more or fewer than twelve).
  std::vector<Slot> entries() const;
};
