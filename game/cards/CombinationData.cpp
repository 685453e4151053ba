/*
 * Keeps the combination rows by id in one static ordered map and answers which of them contain a
 * card or are complete for a set of cards. install registers the setter through which the table
 * arrives; until it has run, the queries find nothing. Results share the stored rows and follow
 * the map's order.
 */
#include "cards/CombinationData.h"

#include <algorithm>

#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "protocol/GameData.h"
#include "protocol/TableDispatch.h"

engine::OrderedMap<int, CombinationData::Ptr> CombinationData::model_dict;

void CombinationData::install() {
  GameData::addRegistration("combinations", [] { CombinationModel::init(); });
  TableDispatch::addSetter<CombinationModel>("combination", "combinationModel_list",
                                             &CombinationData::setModel);
}

void CombinationData::reset() {
  model_dict.clear();
}

// Each load replaces the whole table. Null rows are left out, so the queries use each row without
// a check.
void CombinationData::setModel(const List& list) {
  model_dict.clear();
  for (const auto& row : list)
    if (row) model_dict.set(row->id, row);
}

CombinationData::List CombinationData::getCombinationModelList() {
  return model_dict.values();
}

CombinationData::List CombinationData::getHasCardModels(int cardId) {
  List out;
  for (const auto& [id, row] : model_dict)
    if (row->hasCard(cardId)) out.push_back(row);
  return out;
}

// Rows come in the order of the cards that bring them in. A combination that holds two of the
// given cards is listed once, at the first of them.
CombinationData::List CombinationData::getHasCardModels(const std::vector<int>& cardIds) {
  List out;
  for (int cardId : cardIds)
    for (const auto& row : getHasCardModels(cardId))
      if (std::find(out.begin(), out.end(), row) == out.end()) out.push_back(row);
  return out;
}

CombinationData::List CombinationData::getActiveCombinationList(const std::vector<int>& ids) {
  List out;
  for (const auto& [id, row] : model_dict)
    if (row->activeCombination(ids)) out.push_back(row);
  return out;
}

CombinationData::Ptr CombinationData::getActiveCombinationInCard(int cardId, int deckIdx) {
  auto deck = CardData::getDeploy(deckIdx);
  if (!deck) return nullptr;
  // Read once before the loop, because each call parses the deck string again.
  const std::vector<int> ids = deck->getDeployCardList();
  for (const auto& row : getHasCardModels(cardId))
    if (row->activeCombination(ids)) return row;
  return nullptr;
}
