#pragma once
// One tower of the master table "tower" (list "towerModel_list"): the keys a
// run costs, its top floor and the name of its top reward. Only tower 1 is
// in use.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class TowerModel : public Bean {
public:
  static constexpr std::int32_t defaultTowerModelId = 1;

  std::int32_t id { 0 };
  std::int32_t money { 0 };
  std::string name;
  std::string reward;
  std::int32_t req_key { 0 };
  std::string intro;
  std::string notice;
  // The top floor's seq.
  std::int32_t last { 0 };
  std::string reward_name;
  float enhance { 0 };

  static void init();
};
