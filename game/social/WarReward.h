#pragma once
// One season reward bracket (record "war_reward", master table "war"):
// a range of ranks (type 1) or of percentages (type 2) and its amounts.

#include <cstdint>

#include "protocol/Bean.h"

class WarReward : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t type { 0 };
  std::int32_t start { 0 };
  std::int32_t end { 0 };
  std::int32_t medal { 0 };
  std::int32_t silver { 0 };
  std::int32_t dia { 0 };

  static void init();
};
