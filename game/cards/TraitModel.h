/*
 * Declares three row types that are filled by field name and read directly through public members.
 * The getters return fresh values and leave the rows untouched.
 */
#pragma once
// Talents: one row per talent and level, the main talent lines offered to
// cards, and the enhancement links between levels.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class TraitModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string image;
  std::string desc;
  std::string check;
  std::string cond;
  float cond_value { 0 };
  std::string type;
  std::string target;
  std::string effect1;
  float value1 { 0 };
  std::string effect2;
  float value2 { 0 };
  float duration { 0 };
  std::int32_t max_nest { 0 };
  std::int32_t max_apply { 0 };
  std::int32_t category { 0 };
  std::int32_t grade { 0 };
  // Has no entry in init(), unlike the other members, so it starts at 0 and is not one of the
  // registered row fields.
  std::int32_t lockIdx { 0 };

  static void init();
  std::string GetName() const;
  std::string GetDesc() const;
};

class TraitMainModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t category { 0 };
  std::string name;
  std::string title;
  // Kept as a plain number; this class does not resolve it to a TraitModel.
  std::int32_t trait_id { 0 };
  std::int32_t atk_scroll { 0 };
  std::int32_t def_scroll { 0 };
  std::int32_t support_scroll { 0 };
  std::int32_t silver { 0 };

  static void init();
  std::string GetName() const;
  std::string GetTitle() const;
};

class TraitEnhanceModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  std::int32_t next_id { 0 };
  // Type, id and amount belong together: GetCostItem() passes all three to one RewardItem.
  std::string cost_type;
  std::int32_t cost_id { 0 };
  std::int32_t cost_amount { 0 };

  static void init();
  RewardItem GetCostItem() const;
};
