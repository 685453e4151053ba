#pragma once
// The player's state of one card collection (record "collection").

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class Collection : public Bean {
public:
  std::string type;
  std::int32_t idx { 0 };
  // One decimal digit per member card, in member order.
  std::string collect_data;
  // 0 open; 1 complete, reward not yet taken; 2 or more reward taken.
  std::int32_t chk_reward { 0 };

  static void init();
  // The digit at idx; 0 outside the text or for a non-digit.
  int getCollectionDataAt(int idx) const;
  int getCardTotal() const;
};
