#pragma once
// The master rows of the equipment table "equip": models, the enhance
// table, forge materials, random-equipment rewards, smiths and their levels,
// production-slot prices and the grade-to-scroll rows.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"

class RewardItem;

// One reward per blank-separated entry of a reward list; an empty entry (or
// an empty text) gives an empty item, and a malformed one is logged and
// gives the empty item too.
std::vector<std::shared_ptr<RewardItem>> equipRewardList(const std::string& text);

class EquipModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string image;
  std::int32_t grade { 0 };
  std::int32_t rarity { 0 };
  std::string type;
  std::string main_type;
  std::int32_t icontype { 0 };
  std::int32_t effect_type { 0 };
  std::string use_type;
  std::int32_t base_trait { 0 };
  std::int32_t base_trait2 { 0 };
  float base_value { 0 };
  std::string desc;
  std::int32_t upgrade_id { 0 };
  std::int32_t upgrade_silver { 0 };
  std::string upgrade_cost_type;
  std::int32_t upgrade_cost_id { 0 };
  std::int32_t upgrade_cost_amount { 0 };
  std::string upgrade_item;
  std::string decomposition;
  // Built at load: army type name -> usage digit (-1 for a non-digit).
  engine::OrderedMap<std::string, int> useTypeDict;
  // Built at load: what decomposing yields, summed by id in first-seen order.
  std::vector<std::shared_ptr<RewardItem>> decompositionItem;

  static void init();

  std::string GetName() const;
  std::string GetDesc() const;
  // 0 sword, 1 horse, 2 spear, 3 bow, 4 shield, 5 magic, 6 car; none else.
  static std::optional<std::string> getArmyType(int index);
  void procUseType();
  bool chkUseType(const std::string& armyType) const;
  void procDecompoItem();
  std::vector<std::shared_ptr<RewardItem>> GetGradeupMaterials() const;
  std::shared_ptr<RewardItem> GetUpgradeCostItem() const;
};

class EnhanceModel : public Bean {
public:
  std::int32_t grade { 0 };
  std::int32_t rarity { 0 };
  std::int32_t enhance { 0 };
  float add_value { 0 };
  // Total experience at which an item leaves this level; negative: last.
  std::int32_t next_exp { 0 };
  std::string levelup_cost_type;
  std::int32_t levelup_cost_id { 0 };
  std::int32_t levelup_cost_amount { 0 };
  std::string levelup_materials;

  static void init();
  std::shared_ptr<RewardItem> GetLevelupCostItem() const;
  std::vector<std::shared_ptr<RewardItem>> GetLevelupMaterials() const;
};

class EquipMaterialModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t type { 0 };
  std::int32_t gacha_scroll_id { 0 };
  std::string name;
  std::string desc;
  std::string image;
  std::string gradebonus;

  static void init();
  std::string GetName() const;
  std::string GetDesc() const;
};

class EquipRandomTable : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string desc;

  static void init();
  std::string GetName() const;
  std::string GetDesc() const;
};

class SmithModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string name;
  std::string image;
  std::string option;

  static void init();
};

class SmithLevelModel : public Bean {
public:
  std::int32_t smith_id { 0 };
  std::int32_t level { 0 };
  std::string grade_table;
  std::string weapon_table;
  std::string armor_table;
  std::string accessory_table;
  std::string able_material;
  std::string levelup_material;
  std::string bonus;
  std::int32_t levelup_silver { 0 };
  std::string smith_name;

  static void init();
};

class ProduceSlotCost : public Bean {
public:
  // 1 weapon, 2 armor, 3 accessory.
  std::int32_t type { 0 };
  std::int32_t index { 0 };
  std::int32_t cost { 0 };

  static void init();
};

class EquipGradeNum : public Bean {
public:
  std::int32_t grade { 0 };
  std::int32_t gacha_scroll_id { 0 };

  static void init();
};
