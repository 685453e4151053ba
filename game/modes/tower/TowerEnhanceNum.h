#pragma once
// One difficulty level of the tower (list "towerEnhanceNum_list"): its
// first-clear rewards and the rates of enemy power, silver and medals.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class TowerEnhanceNum : public Bean {
public:
  std::int32_t id { 0 };
  // Reward codes in the short text form, separated by single blanks.
  std::string first_reward_code;
  float power_rate { 0 };
  float reward0_rate { 0 };
  float reward1_rate { 0 };

  // None when there is no code; a code that does not read is left out (and
  // logged), so the list may be empty.
  std::optional<std::vector<RewardItem>> GetFirstRewards() const;
  // The first of them; none when there is none.
  std::optional<RewardItem> GetFirstRewardOne() const;

  static void init();
};
