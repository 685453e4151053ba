#pragma once
// One position of a ranking nested in the tower and infinite dungeon
// records (record "rank_item"): the rank, the name shown and its value.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class RankItem : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t rank { 0 };
  std::string name;
  std::int64_t value { 0 };
  std::string data;

  static void init();
};
