#pragma once
// The player's clear record of one infinite floor (record "infinite"; the
// list "infinite_list" in user data, one record in a wave-end answer).

#include <cstdint>

#include "protocol/Bean.h"

class Infinite : public Bean {
public:
  std::int32_t playerId { 0 };
  std::int32_t seq { 0 };
  std::int32_t count { 0 };
  // Seconds.
  std::int32_t clear_time { 0 };
  std::int64_t clear_at { 0 };

  static void init();
};
