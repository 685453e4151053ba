#pragma once
// The master row of one infinite-dungeon boss (table "infinite", list
// "infiniteBossModel_list"): the boss type and card it belongs to, its four
// skills with their levels and cool-downs (seconds), and the reach and
// distance of its push (world units).

#include <cstdint>

#include "protocol/Bean.h"

class InfiniteBossModel : public Bean {
public:
  std::int32_t type { 0 };
  std::int32_t card_id { 0 };
  std::int32_t skill1_id { 0 };
  std::int32_t skill1_level { 0 };
  std::int32_t skill2_id { 0 };
  std::int32_t skill2_level { 0 };
  float skill2_cool { 0 };
  std::int32_t skill3_id { 0 };
  std::int32_t skill3_level { 0 };
  float skill3_cool { 0 };
  std::int32_t skill4_id { 0 };
  std::int32_t skill4_level { 0 };
  float skill4_cool { 0 };
  float skill4_cool2 { 0 };
  float sub_range { 0 };
  float knockback_range { 0 };

  static void init();
};
