/*
 * Turns a stored deck text into the cards to draw and the figure each slot uses. place() walks the
 * slots in ascending order and keeps cards whose model has a non-zero army type, while figureOf()
 * closes the gap at slot 5 so the indices run on.
 */
#include "social/DeckFigures.h"

#include <algorithm>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"

namespace {

constexpr int kCarType = 7;
constexpr int kRowLength = 6;

}  // namespace

std::vector<DeckFigures::Placed> DeckFigures::place(const std::string& cardList) {
  const std::vector<Deploy::Slot> slots = Deploy::readSlots(cardList);
  std::vector<Placed> out;
  for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
    const int id = slots[static_cast<std::size_t>(k)].cardId;
    if (id < 1) continue;
    const auto model = CardData::getModel(id);
    if (!model) continue;
    const int type = model->getArmyType();
    if (type == 0) continue;
    if (type == kCarType && k >= kRowLength) {
      // The ascending walk means a kept front card is already in the list. A car at 8 takes slot 2
      // from its card, which is appended at 8; with slot 2 empty the car stays at 8.
      auto front = std::find_if(out.begin(), out.end(),
                                [k](const Placed& p) { return p.slot == k - kRowLength; });
      if (front != out.end()) {
        // The car takes the front place; the card it displaced goes behind.
        const int displaced = front->cardId;
        front->cardId = id;
        out.push_back({ k, displaced });
        continue;
      }
    }
    out.push_back({ k, id });
  }
  return out;
}

int DeckFigures::figureOf(int slot) {
  if (slot < 0 || slot >= Deploy::kSlots || slot == 5 || slot == 11) return -1;
  // Slot 4 gives 4, slot 6 gives 5 and slot 10 gives 9.
  return slot < 5 ? slot : slot - 1;
}
