#pragma once
// The research records: the player's level of one research, a master row
// of one research at one level, and the level row the decoder knows but no
// table feeds into the store.

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/Bean.h"

class Research : public Bean {
public:
  std::int32_t research_id { 0 };
  std::int32_t level { 0 };

  static void init();
};

class ResearchModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  std::int32_t type { 0 };
  std::string name;
  std::string effect_name;
  std::string desc;
  std::int32_t next_cost { 0 };
  float effect { 0 };
  std::int32_t req_level { 0 };
  std::int32_t buf_type { 0 };
  std::string value1;
  std::string value2;

  static void init();

  // The row of level + 1 below the maximum; null at the maximum.
  std::shared_ptr<ResearchModel> getNextModel() const;
  std::string GetName() const;
  std::string GetEffectName() const;
  // False for buf_type 101, 103, 104, 110 and 118 to 132.
  bool chkPercentage() const;
};

class ResearchLevelModel : public Bean {
public:
  std::int32_t research_id { 0 };
  std::int32_t level { 0 };
  std::int32_t next_cost { 0 };
  float effect { 0 };
  std::int32_t req_level { 0 };

  static void init();
};
