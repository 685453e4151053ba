#pragma once
// Where the cards of a stored PvP deck stand as figures: the battle room
// draws both sides with it and the top-five popups draw their decks. A deck
// is the card_list text of a Deploy or a rank row, read by the deck rules.
// Positions 0..5 are the front row and 6..11 the row behind it; a car
// behind a card swaps places with it, so it is drawn in front.

#include <string>
#include <vector>

namespace DeckFigures {

inline constexpr int kFigures = 10;

struct Placed {
  int slot { 0 };
  int cardId { 0 };
};

// The army cards of the deck by slot, in placement order. Empty positions,
// entries without a card model and cards that are not army cards are left
// out.
std::vector<Placed> place(const std::string& cardList);

// The figure a slot is drawn in (0..9), or -1 for the slots without one
// (5 and 11) and slots out of range.
int figureOf(int slot);

}  // namespace DeckFigures
