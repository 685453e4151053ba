#pragma once
// The synthesis records: one recipe of the master table and the player's
// stored points on one recipe.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class SynthesisModel : public Bean {
public:
  std::int32_t id { 0 };
  // 1 normal, 2 SR, 3 SSR.
  std::int32_t tab { 0 };
  // Above (recipes of the tab) / 2 the recipe sits in the lower row.
  std::int32_t order { 0 };
  std::string name;
  // Grade of the cards made: 3, 4 or 5.
  std::int32_t card_grade { 0 };
  std::string card_type;
  std::int32_t req_grade { 0 };
  // Points per card made.
  std::int32_t need_point { 0 };

  static void init();
};

class Synthesis : public Bean {
public:
  std::int32_t synthesis_id { 0 };
  std::int32_t point { 0 };

  static void init();
};
