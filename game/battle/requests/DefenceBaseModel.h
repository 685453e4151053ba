#pragma once
// One row of the castle parameter table: a parameter id
// (DefenceMain::DefenceBaseID) at one castle level. The player store files
// the rows by id and level (PlayerData::getDefenceBase).

#include <cstdint>

#include "protocol/Bean.h"

class DefenceBaseModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  float value { 0 };

  static void init();
};
