/*
 * Holds plain row data for skills and PvP conditions, with getters that compute weighted values
 * from it. The members are public and start at zero or empty, and the static init() of each class
 * registers them by name.
 */
#pragma once
// The skill row of a skill card and the PvP skill conditions.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class SkillModel : public Bean {
public:
  std::int32_t card_id { 0 };
  std::int32_t awake { 0 };
  std::string image;
  std::string type;
  std::string type2;
  std::string target;
  std::string target_sub;
  std::int32_t target_num { 0 };
  std::string effect;
  std::string effect2;
  float effect_range { 0 };
  std::string big_image;
  std::string desc;
  float duration { 0 };
  // Weight table number for duration; the other w_ members serve their base values likewise, and 0
  // means unweighted.
  std::int32_t w_duration { 0 };
  float base_num { 0 };
  std::int32_t w_base { 0 };
  float base_num2 { 0 };
  std::int32_t w_base2 { 0 };
  float per_num { 0 };
  std::int32_t w_per { 0 };
  // Read by getEffectNumType when awake is 2; values below 1 mean no unit.
  std::int32_t summon_unit { 0 };
  std::string detail;
  std::string next_detail;

  static void init();
  float getEffectNum(int level) const;
  float getEffectNum2(int level) const;
  float getPerNum(int level) const;
  float getDuration(int level) const;
  float getEffectNumType(int level, bool chkFloat) const;
  std::string GetDesc() const;
  std::string GetDetail() const;
  std::string GetNextDetail() const;
};

class SkillCondModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string detail;
  std::string type;
  float value { 0 };
  std::int32_t count { 0 };

  static void init();
  std::string GetDetail() const;
};
