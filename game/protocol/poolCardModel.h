#pragma once
// A row of the master table "gacha": one card that a card choice ticket of
// grade `id` offers, with its amount.

#include <cstdint>

#include "protocol/Bean.h"

class poolCardModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t card_id { 0 };
  std::int32_t amount { 0 };

  static void init();
};
