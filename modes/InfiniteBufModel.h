#pragma once
// One buff of an infinite-dungeon buff group: whom it covers (buf_idx1:
// "all", "card" with a character pool, or an army word), which stat
// (buf_idx2) and which way (buf_idx3 "up" / "down").

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class InfiniteBufModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t group_id { 0 };
  std::string buf_idx1;
  std::string buf_idx2;
  std::string buf_idx3;
  float value { 0 };
  std::int32_t pool_id { 0 };

  static void init();
};
