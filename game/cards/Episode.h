#pragma once
// The player's record of one card episode (record "episode"): whether the
// story episode of a card has been cleared.

#include <cstdint>

#include "protocol/Bean.h"

class Episode : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t episode_id { 0 };
  std::int32_t clear { 0 };

  static void init();
};
