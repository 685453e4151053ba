#pragma once
// One buff of an infinite-dungeon buff set: whom it covers (buf_idx1:
// "all", "card" with a character pool, "skill" or an army word), which
// stat (buf_idx2) and which way (buf_idx3 "up" / "down").

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class InfiniteBufModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::int32_t type { 0 };
  std::int32_t buf_type { 0 };
  std::string buf_idx1;
  std::string buf_idx2;
  std::string buf_idx3;
  // A whole amount for "cost", a rate for the other stats.
  float value { 0 };
  std::int32_t pool_id { 0 };

  static void init();
  // The localised name, or the key itself without a text.
  std::string GetName() const;
};
