#pragma once
// One row of the player level table: the experience to the next level, the
// AP and lord points granted on reaching the level, and its relation level.

#include <cstdint>

#include "protocol/Bean.h"

class PlayerLevelNum : public Bean {
public:
  std::int32_t level { 0 };
  std::int32_t next_exp { 0 };
  std::int32_t ap { 0 };
  std::int32_t lord_point { 0 };
  std::int32_t relation_level { 0 };

  static void init();
};
