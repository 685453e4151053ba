/*
 * Counts a side's units per member card, from which the combination's completeness is read.
 */
#include "battle/sides/DCombinationBuff.h"

#include <utility>

#include "cards/CombinationModel.h"

DCombinationBuff::DCombinationBuff(std::shared_ptr<const CombinationModel> model)
    : combination_model(std::move(model)) {
  if (!combination_model) return;
  const std::vector<int> ids = combination_model->getCardIds();
  total_card_count = static_cast<int>(ids.size());
  for (int id : ids) card_count_dict.insert(id, 0);
}

void DCombinationBuff::addCard(int cardId) {
  if (int* n = card_count_dict.get(cardId)) ++*n;
}

// The guard against going below 0 keeps an unmatched removal from cancelling a later addCard.
void DCombinationBuff::removeCard(int cardId) {
  if (int* n = card_count_dict.get(cardId); n && *n > 0) --*n;
}

// Several units of one card count as one member: counts of 2, 0 and 1 give 2.
int DCombinationBuff::getCurCount() const {
  int members = 0;
  for (const auto& [id, n] : card_count_dict)
    if (n > 0) ++members;
  return members;
}
