#pragma once
// What a draw answer hands the draw show before it opens: the drawn cards
// in reveal order (position 0 first), each the player's stored card with
// its gacha_count, and the extra rewards by reveal position. They belong to
// the show's class and outlive a show; the next draw answer replaces them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"

class Card;
class GachaReward;

class GachaInput {
public:
  static std::vector<std::shared_ptr<Card>> cardList;
  static engine::OrderedMap<std::int32_t, std::shared_ptr<GachaReward>> gachaRewards;

  static void initCardList();
  // Appends the stored card of c's card_id with its gacha_count set to
  // count; nothing for a null card, a count below 1, while no gacha page
  // has registered its draw callback, or for a card the store lacks (logged).
  static void addGachaCard(const std::shared_ptr<Card>& c, std::int32_t count);
  static void initGachaRewards();
  // Files each reward under its reveal positions (a plain count under 0);
  // a position already filed keeps its first reward.
  static void AddGachaReward(const std::vector<std::shared_ptr<GachaReward>>& data);

  static void reset();
};
