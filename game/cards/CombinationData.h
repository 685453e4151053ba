#pragma once
// The store of the combination master rows and the readiness questions the
// troop page and the battle ask. Readiness and level are never stored.
// Never instantiated.

#include <memory>
#include <vector>

#include "cards/CombinationModel.h"
#include "engine/core/OrderedMap.h"

class CombinationData {
public:
  using Ptr = std::shared_ptr<CombinationModel>;
  using List = std::vector<Ptr>;

  static engine::OrderedMap<int, Ptr> model_dict;

  static void install();
  static void reset();

  // A repeated id replaces the earlier row in place.
  static void setModel(const List& list);
  static List getCombinationModelList();
  static List getHasCardModels(int cardId);
  static List getHasCardModels(const std::vector<int>& cardIds);
  static List getActiveCombinationList(const std::vector<int>& ids);
  // The first combination holding cardId whose members all sit in deck
  // deckIdx; null without one or without that deck.
  static Ptr getActiveCombinationInCard(int cardId, int deckIdx);
};
