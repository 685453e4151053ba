#pragma once
// One reward step of a level package: claimable from `level` on, part of
// the package `type`.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class LevelRewardModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  std::string reward;
  std::int32_t type { 0 };
  // The parsed reward; none while `reward` is empty or unreadable.
  std::optional<RewardItem> item;

  static void init();
  void procReward();
};
