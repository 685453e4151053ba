#pragma once
// The lord records: the player's lord (its level, open state and the
// selected mark), a lord's master row and one level row of a lord. The
// enumeration names and the covered-army list of a master row are parsed
// once per table load (procParse) and kept on the row, so the battle's
// per-unit buff sums never parse text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardType.h"
#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

enum class LordType : int { none = 0, army_type = 1, army_sub_type = 2, id_list = 3 };
enum class LordGetCond : int {
  none = 0,
  grade = 1,
  level = 2,
  grade_level = 3,
  stage = 4,
  level_count = 5
};
enum class LordLevelStatType : int {
  none = 0,
  AtkUp = 1,
  HpUp = 2,
  DefUp = 3,
  AtkSpdUp = 4,
  CritUp = 5,
  CritPowerUp = 6
};
enum class LordLevelStatRatioType : int { none = 0, ratio = 1, add = 2 };
enum class PLAYER_LORD_OPEN_STATE : int { NOT_OPEN = 0, CAN_OPEN = 1, OPEN = 2 };

namespace lord_words {
// The member of that exact name; none for any other word.
std::optional<LordType> lordType(std::string_view word);
std::optional<LordLevelStatType> statType(std::string_view word);
std::optional<LordLevelStatRatioType> ratioType(std::string_view word);
}  // namespace lord_words

class PlayerLord : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t lord_id { 0 };
  std::int32_t lord_level { 0 };
  std::int32_t open_state { 0 };
  std::int32_t selected { 0 };
  std::int32_t cond_count { 0 };

  static void init();

  bool isSelected() const { return selected == 1; }
  // Values other than 0, 1 and 2 count as not open.
  PLAYER_LORD_OPEN_STATE getOpenState() const;
};

class LordMainModel : public Bean {
public:
  std::int32_t lord_id { 0 };
  std::int32_t lord_card_id { 0 };
  std::string string_lord_name;
  std::string string_lord_script;
  std::string type;
  std::string type_value;
  std::string get_cond;
  std::int32_t get_value_0 { 0 };
  std::int32_t get_value_1 { 0 };
  std::int32_t get_cond_count { 0 };
  std::string string_get_cond;
  float pos { 0 };
  float scale { 0 };
  std::int32_t horizon_inverse { 0 };

  static void init();

  std::string getStringLordName() const;
  std::string getStringLordScript() const;
  std::string getStringGetCond() const;

  // Parses type and type_value; names that are no member are logged here,
  // once per load. The store calls it when it files the row.
  void procParse();
  LordType getType() const { return parsedType; }
  // Null unless the type is army_type (army_sub_type, id_list).
  const std::vector<ArmyType>* getArmyTypeValue() const {
    return parsedType == LordType::army_type ? &armyTypes : nullptr;
  }
  const std::vector<ARMY_SUB_TYPE>* getArmySubTypeValue() const {
    return parsedType == LordType::army_sub_type ? &armySubTypes : nullptr;
  }
  const std::vector<std::int32_t>* getIdList() const {
    return parsedType == LordType::id_list ? &idList : nullptr;
  }

private:
  LordType parsedType { LordType::none };
  std::vector<ArmyType> armyTypes;
  std::vector<ARMY_SUB_TYPE> armySubTypes;
  std::vector<std::int32_t> idList;
};

class LordLevelModel : public Bean {
public:
  std::int32_t lord_id { 0 };
  std::int32_t lord_level { 0 };
  std::string stat_type;
  std::string stat_ratio_type;
  float stat_value { 0 };
  float selected_stat_value { 0 };
  std::string level_up_cost;
  std::string init_cost;
  std::string string_buff_desc;

  static void init();

  // Parses both type names (failures logged, read as none); the store
  // calls it when it files the row.
  void procParse();
  LordLevelStatType getStatType() const { return parsedStat; }
  LordLevelStatRatioType getStatRatioType() const { return parsedRatio; }
  // An empty text gives a reward without a type.
  RewardItem getLevelUpCost() const { return RewardItem(std::string_view(level_up_cost)); }
  RewardItem getInitCost() const { return RewardItem(std::string_view(init_cost)); }
  // The buff text with the value shown (the selected value while the
  // player's record of this lord is selected; a ratio times 100).
  std::string getStringBuffDesc() const;

private:
  LordLevelStatType parsedStat { LordLevelStatType::none };
  LordLevelStatRatioType parsedRatio { LordLevelStatRatioType::none };
};
