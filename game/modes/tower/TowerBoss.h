#pragma once
// One tower boss (list "tower_boss_list"): its puzzle art, the spawn script
// of a floor where it was met, the pieces its card needs and the card.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class TowerBoss : public Bean {
public:
  std::int32_t id { 0 };
  // Texture group "TowerBossPuzzle": image + "_s" is the background,
  // image + "_" + n piece n (from 1).
  std::string image;
  std::string gen_script;
  std::int32_t piece { 0 };
  std::int32_t overwriting { 0 };
  std::int32_t silver { 0 };
  float power_per_piece { 0 };
  std::int32_t card_id { 0 };

  static void init();
};
