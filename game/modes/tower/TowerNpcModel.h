#pragma once
// One NPC buff of the tower (list "towerNpcModel_list"): its name, the
// description with "$0" for the value, and whether the value is a plain
// number (type 1) or a fraction shown as a percentage.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class TowerNpcModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string desc;
  std::int32_t type { 0 };
  std::int32_t buf_type { 0 };
  std::string image;
  float max_value { 0 };

  // Not part of the record: the value of the offer this row stands for.
  float tempValue { 0 };

  static void init();
};
