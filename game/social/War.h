#pragma once
// The current PvP season (record "war"): its key, its phase and the phase
// boundaries (server Unix seconds). Phase 1 runs from time1 to time2, the
// interval 2 to time3, phase 3 to time4; 4 is closed.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class War : public Bean {
public:
  std::string key;
  std::int32_t state { 0 };
  std::int64_t time1 { 0 };
  std::int64_t time2 { 0 };
  std::int64_t time3 { 0 };
  std::int64_t time4 { 0 };

  static void init();
};
