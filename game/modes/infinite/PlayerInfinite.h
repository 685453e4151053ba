#pragma once
// The player's infinite-dungeon state (record "player_infinite"): the
// buff set of the current period and its three shown slots, the highest
// cleared floors of both dungeons, the refresh countdown and prices, and
// the ranking standing. The record owns the countdown to its buff-set
// refresh.

#include <cstdint>

#include "protocol/Bean.h"
#include "shell/RemainTimer.h"

class PlayerInfinite : public Bean {
public:
  // The ladder's floor and remaining-seconds parts.
  static constexpr std::int64_t kLadderFloorFactor = 1000000000000LL;
  static constexpr std::int64_t kLadderSecondsFactor = 10000000LL;

  std::int32_t playerId { 0 };
  std::int32_t status { 0 };
  std::int32_t buf_group_id { 0 };
  std::int32_t buf1 { 0 };
  std::int32_t buf2 { 0 };
  std::int32_t buf3 { 0 };
  std::int32_t is_lock { 0 };
  std::int32_t cur_seq { 0 };
  std::int32_t last_seq { 0 };
  std::int32_t cur_lvup_seq { 0 };
  // In seq form (1001 and above).
  std::int32_t last_lvup_seq { 0 };
  std::int64_t refresh_at { 0 };
  std::int32_t refresh_remain { 0 };
  std::int32_t refresh_cash { 0 };
  std::int32_t buf_refresh_count { 0 };
  std::int32_t rank { 0 };
  std::int64_t ladder { 0 };

  // --- Built by the client ---
  RemainTimer timer;

  static void init();

  // The best run's floor seq and battle seconds left.
  std::int32_t ladderFloor() const {
    return static_cast<std::int32_t>(ladder / kLadderFloorFactor);
  }
  std::int32_t ladderRemainSeconds() const {
    return static_cast<std::int32_t>((ladder % kLadderFloorFactor) / kLadderSecondsFactor);
  }

  void initTimer();
  void tick();
  void complete();
  // Stops the countdown and forgets its callbacks.
  void Clear();
};
