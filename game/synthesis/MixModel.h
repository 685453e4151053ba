#pragma once
// One mix recipe of the master table and its parsed materials.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/Bean.h"

class MixModel : public Bean {
public:
  // A recipe row has four material places.
  static constexpr int kMaxMaterials = 4;

  std::int32_t id { 0 };
  std::int32_t tab { 0 };
  std::string name;
  std::int32_t grade { 0 };
  std::int32_t idx { 0 };
  // "id*count" entries split by blanks; a negative id is any army card of
  // a grade (-1001..-1005 grade 1, ... -5001..-5005 grade 5).
  std::string req_card;
  std::int32_t req_level { 0 };
  std::int32_t result_card { 0 };
  // 1 a card, 2 attack, 3 defence, 4 support scrolls.
  std::int32_t result_type { 0 };
  std::int32_t get_count { 0 };
  std::int32_t cost { 0 };

  // Built from req_card, in its order.
  std::vector<int> reqCardList;
  std::map<int, int> reqCardCountDict;

  static void init();

  // A malformed entry is skipped (logged), a repeated id keeps its first
  // place and takes the later count, entries past the fourth are ignored.
  void procReqMix();
};
