#pragma once
// The master row of one infinite-dungeon floor.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class InfiniteInfoModel : public Bean {
public:
  std::int32_t seq { 0 };
  std::string name;
  std::int32_t wave { 0 };
  float map_time { 0 };
  std::int32_t map_length { 0 };
  std::int32_t map_tile { 0 };
  std::string gen_script;
  // Blank-separated pieces, each a monster id followed by "*".
  std::string monster;
  std::int32_t enemy_castle { 0 };
  // Keys one run costs.
  std::int32_t use_key { 0 };
  std::string gen_pool_id_list;
  std::string mon_pool_id_list;
  float enhance_wave1 { 0 };
  float enhance_wave2 { 0 };
  float enhance_wave3 { 0 };
  float enhance_wave4 { 0 };
  float enhance_wave5 { 0 };

  static void init();
};
