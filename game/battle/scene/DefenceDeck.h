#pragma once
// The player's hand in stage, tower and infinite battles: up to five hand
// slots, a queue of next cards and a ring of the remaining cards. Playing a
// slot pays the card's battle cost, empties the slot and rotates the played
// card into the ring; emptied slots are refilled from the queue in the
// order they were emptied, one a second.

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "battle/scene/DefenceCard.h"

class DefenceDeck {
public:
  static constexpr float REFILL_TIME = 1.0f;
  static constexpr int MAX_HAND = 5;

  // Hand slot index to card; an emptied slot keeps its key with no card.
  static inline std::map<int, std::optional<DefenceCard>> hand;
  // Cards waiting to enter the hand; the first is shown in the queue slot.
  static inline std::deque<DefenceCard> q;
  // The ring: position 0 to entryCount - 1 to card.
  static inline std::map<int, DefenceCard> entry;
  // Emptied slot indices, in the order they were played.
  static inline std::deque<int> emptyQ;
  static inline int entryCount = 0;
  static inline int nextCardNum = 0;
  // Kept between battles: it counts down only while the deck is updated.
  static inline float timer = 0;

  // Deals a new deck. With mix, outside the tutorial, the list is shuffled
  // first from the battle's gameplay stream. With n cards the hand has
  // min(n - 2, 5) slots (none below 3 cards), the last card is queued and
  // the cards between fill the ring; no cards give no hand, queue or ring.
  static void setDeck(std::vector<DefenceCard> cards, bool mix);
  // The card in the slot; none for a slot the hand lacks or an emptied one.
  static std::optional<DefenceCard> getHand(int idx);
  // Plays the slot when allowed and returns the played card. Refused (the
  // card shakes, "error_001" plays, nothing changes) without enough money
  // or at the object limit; nothing at all for a missing, emptied or locked
  // slot or a card the tutorial forbids.
  static std::optional<DefenceCard> playHand(int idx);
  // The refill, each frame in Play.
  static void update(float dt);
  // Every card in a filled slot refreshes its cost cover.
  static void refreshCard();

  // Everything back to the start of a run, timer included (tests).
  static void reset();
};
