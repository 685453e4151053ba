#pragma once
// The opponent of the PvP battle being started ("war/doWar"). The battle's
// end request sends war_key and type back unchanged.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class WarOppo : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::int32_t level { 0 };
  std::int32_t char_main { 0 };
  std::string war_key;
  std::int32_t type { 0 };

  static void init();
};
