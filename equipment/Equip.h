#pragma once
// One piece of equipment a player holds (the player's own, or a PvP
// opponent's from the war start answer).

#include <cstdint>

#include "protocol/Bean.h"

class Equip : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t equip_id { 0 };
  std::int32_t card_id { 0 };
  std::int32_t enhance { 0 };
  std::int32_t trait { 0 };
  std::int32_t trait2 { 0 };
  float add_value { 0 };

  static void init();
};
