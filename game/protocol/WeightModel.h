#pragma once
// A row of the master table "weight": a multiplier per id and level. The
// card store keeps the rows grouped by id and level.

#include <cstdint>

#include "protocol/Bean.h"

class WeightModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  float value { 0 };

  static void init();
};
