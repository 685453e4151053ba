#pragma once
// One PvP war grade (record "war_grade", master table "war"): the point
// total at which the player leaves it (-1 on the top grade), its medals,
// reward grade, name and season reward bonus rate.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class WarGrade : public Bean {
public:
  std::int32_t grade { 0 };
  std::int32_t next_point { 0 };
  std::int32_t medal { 0 };
  std::int32_t next_grade { 0 };
  std::int32_t reward_grade { 0 };
  // A text key, or the name itself.
  std::string name;
  float reward_rate { 0 };

  static void init();

  // The localised text of name when the text table has it, else name.
  std::string GetName() const;
};
