#pragma once
// The battle numbers of army cards: the army row (one per army card), the
// army grade rows (drawing scale and up to thirteen stat bonuses per card
// and grade) and the card level rows (level rate and level-up price per
// kind, grade and level). The rules read them through the card store.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardType.h"
#include "protocol/ARMY_STAT.h"
#include "protocol/Bean.h"
#include "rewards/RewardItem.h"

class ArmyModel : public Bean {
public:
  std::int32_t card_id { 0 };
  std::string type;
  std::string sub_type;
  std::string action_type;
  std::string action_type2;
  std::string image;
  std::string attack_type;
  static constexpr int MAX_TRAIT_SLOT_COUNT = 4;
  std::int32_t trait { 0 };
  std::int32_t trait2 { 0 };
  std::int32_t trait3 { 0 };
  std::int32_t trait4 { 0 };
  float base_atk { 0 };
  std::int32_t w_atk_table { 0 };
  float w_atk { 0 };
  float base_def { 0 };
  std::int32_t w_def_table { 0 };
  float w_def { 0 };
  float base_hp { 0 };
  std::int32_t w_hp_table { 0 };
  float w_hp { 0 };
  float speed { 0 };
  float attack_speed { 0 };
  float range { 0 };
  float crit_prob { 0 };
  float crit_power { 0 };
  float reduce_crit_prob { 0 };
  float reduce_crit_power { 0 };
  float hit_prob { 0 };
  float reduce_hit_prob { 0 };
  float knockback { 0 };
  float reduce_knockback { 0 };
  std::int32_t count_knockback { 0 };
  std::int32_t summon_unit { 0 };
  std::string player_desc;
  std::string npc_desc;
  std::string cut_in_color;
  std::string effect_bg_color;
  float effect_pos1_x { 0 };
  float effect_pos1_y { 0 };
  float effect_pos1_scale { 0 };
  float effect_rot1_z { 0 };
  float effect_pos2_x { 0 };
  float effect_pos2_y { 0 };
  float effect_pos2_scale { 0 };
  float effect_rot2_z { 0 };
  std::int32_t boss_type { 0 };

  static void init();

  float getHp(int level, int reinforce, bool isPvp, bool isShop, bool isModel) const;
  float getAttack(int level, int reinforce, bool isPvp, bool isShop, bool isModel) const;
  float getDefence(int level, int reinforce, bool isPvp, bool isShop, bool isModel) const;
  float getHpTest(int level, int reinforce) const;
  float getAttackTest(int level, int reinforce) const;
  float getDefenceTest(int level, int reinforce) const;
  float getHpPlus(int level, int reinforce) const;
  float getAttackPlus(int level, int reinforce) const;
  float getDefencePlus(int level, int reinforce) const;
  float getHpByGrade(int grade, int level) const;
  float getAttackByGrade(int grade, int level) const;
  float getDefenceByGrade(int grade, int level) const;
  static int checkMaxLevel(int type, int grade, int level);
  float getResearchAtkFixPlus() const;
  float getResearchAtkRatioPlus() const;
  float getResearchDefFixPlus() const;
  float getResearchDefRatioPlus() const;
  float getResearchHpFixPlus() const;
  float getResearchHpRatioPlus() const;
  float GetCritProb(int grade) const;
  float GetCritPower(int grade) const;
  float getAtktSpd() const { return attack_speed / 10.0f; }
  float getMoveSpd() const { return speed / 10.0f; }
  float getRange() const { return range; }
  static float getIncRateRein(int grade);
  int getType() const;
  std::string GetArmyTypeText() const;
  // Unknown sub-type words read as none.
  int getArmySubType() const;
  std::string GetPlayerDesc() const;
  std::string GetNpcDesc() const;
  std::optional<std::string> getUnitDesc(bool isLeft) const;

private:
  int kind() const;
  int gradeFor(bool isPvp) const;
  float levelStat(float base, int level, bool isPvp) const;
  float plus(float base, int table, int level, int reinforce) const;
  float byGrade(float base, int grade, int level) const;
  float researchSum(const char* word) const;
};

class ArmyGradeModel : public Bean {
public:
  static constexpr int kSlots = 13;
  std::int32_t card_id { 0 };
  std::int32_t grade { 0 };
  float scale { 0 };
  std::string stat_type_0;
  std::string stat_value_type_0;
  float stat_value_0 { 0 };
  std::string stat_type_1;
  std::string stat_value_type_1;
  float stat_value_1 { 0 };
  std::string stat_type_2;
  std::string stat_value_type_2;
  float stat_value_2 { 0 };
  std::string stat_type_3;
  std::string stat_value_type_3;
  float stat_value_3 { 0 };
  std::string stat_type_4;
  std::string stat_value_type_4;
  float stat_value_4 { 0 };
  std::string stat_type_5;
  std::string stat_value_type_5;
  float stat_value_5 { 0 };
  std::string stat_type_6;
  std::string stat_value_type_6;
  float stat_value_6 { 0 };
  std::string stat_type_7;
  std::string stat_value_type_7;
  float stat_value_7 { 0 };
  std::string stat_type_8;
  std::string stat_value_type_8;
  float stat_value_8 { 0 };
  std::string stat_type_9;
  std::string stat_value_type_9;
  float stat_value_9 { 0 };
  std::string stat_type_10;
  std::string stat_value_type_10;
  float stat_value_10 { 0 };
  std::string stat_type_11;
  std::string stat_value_type_11;
  float stat_value_11 { 0 };
  std::string stat_type_12;
  std::string stat_value_type_12;
  float stat_value_12 { 0 };

  static void init();
  // The used bonus slots, in slot order; a slot naming a stat or value kind
  // outside its enumeration is skipped (logged).
  std::vector<ARMY_STAT> getAllArmyStats() const;
  // The same into a list the caller keeps (no allocation once it has room).
  void collectArmyStats(std::vector<ARMY_STAT>& out) const;
  // The first used slot of that stat, without building a list.
  std::optional<ARMY_STAT> findArmyStat(ARMY_STAT_TYPE statType) const;
};

class CardLevelModel : public Bean {
public:
  std::string type;
  std::int32_t grade { 0 };
  std::int32_t level { 0 };
  float inc_rate { 0 };
  std::string cost_type;
  std::int32_t cost_id { 0 };
  std::int32_t cost_amount { 0 };

  static void init();
  int getType() const;
  RewardItem getLevelupCostItem() const;
};
