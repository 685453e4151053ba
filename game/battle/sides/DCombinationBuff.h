#pragma once
// The progress of one card combination in one battle: how many units of
// each member card a side has on the lane, and whether the combination is
// active (every member has at least one unit there).

#include <memory>

#include "engine/core/OrderedMap.h"

class CombinationModel;

class DCombinationBuff {
public:
  DCombinationBuff() = default;
  // One count of 0 per distinct member; the total is the member list's
  // length, repeats included, so a list that repeats an id never completes.
  explicit DCombinationBuff(std::shared_ptr<const CombinationModel> model);

  bool hasCard(int cardId) const { return card_count_dict.contains(cardId); }
  // A member's count up or down (never below 0); non-members change nothing.
  void addCard(int cardId);
  void removeCard(int cardId);
  // Members with at least one unit counted in.
  int getCurCount() const;
  bool reqCheck() const { return getCurCount() >= total_card_count; }
  const std::shared_ptr<const CombinationModel>& getModel() const { return combination_model; }

  std::shared_ptr<const CombinationModel> combination_model;
  engine::OrderedMap<int, int> card_count_dict;
  int total_card_count { 0 };
  bool is_active { false };
};
