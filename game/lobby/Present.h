#pragma once
// Timed presents: the master row (what a present pays, claim by claim, and
// when it is offered) and the player's progress on one present.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class PresentModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  // Reward short forms joined by ","; the k-th claim pays entry k.
  std::string detail;
  std::int32_t count { 0 };
  // Seconds to wait after a claim.
  std::int32_t use_time { 0 };
  std::int64_t start_at { 0 };
  std::int64_t end_at { 0 };
  // Not decoded: `detail` parsed by procDetailData.
  std::vector<RewardItem> detailList;

  static void init();

  // Parses `detail` into detailList; an empty `detail` leaves it as it was.
  void procDetailData();
  // The entry at `index`; none outside the list.
  std::optional<RewardItem> getDetailData(int index) const;
};

class Present : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t remaining_count { 0 };
  // Unix seconds of the last claim.
  std::int64_t reward_at { 0 };

  static void init();
};
