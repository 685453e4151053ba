/*
 * Binds the army, army grade and card level tables to their fields and works out army stats from
 * them. A stat is the row's base value times a factor that CardData gives for card type, grade and
 * level. Reinforcement and research gains come from separate methods that return just the gain, so
 * the caller has to add them. Critical values start from the army row and take the grade's bonus,
 * while ArmyGradeModel turns its numbered column groups into typed bonuses. The PvP grade and the
 * research rows come through CardHooks; a hook that is not set yields 0.
 */
#include "cards/ArmyModel.h"

#include <array>

#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "engine/core/Console.h"
#include "shell/L.h"

void ArmyModel::init() {
  using A = ArmyModel;
  Bean::setBeanFieldData<A>("armyModel",
                            {
                                Bean::field("card_id", &A::card_id),
                                Bean::field("type", &A::type),
                                Bean::field("sub_type", &A::sub_type),
                                Bean::field("action_type", &A::action_type),
                                Bean::field("action_type2", &A::action_type2),
                                Bean::field("image", &A::image),
                                Bean::field("attack_type", &A::attack_type),
                                Bean::field("trait", &A::trait),
                                Bean::field("trait2", &A::trait2),
                                Bean::field("trait3", &A::trait3),
                                Bean::field("trait4", &A::trait4),
                                Bean::field("base_atk", &A::base_atk),
                                Bean::field("w_atk_table", &A::w_atk_table),
                                Bean::field("w_atk", &A::w_atk),
                                Bean::field("base_def", &A::base_def),
                                Bean::field("w_def_table", &A::w_def_table),
                                Bean::field("w_def", &A::w_def),
                                Bean::field("base_hp", &A::base_hp),
                                Bean::field("w_hp_table", &A::w_hp_table),
                                Bean::field("w_hp", &A::w_hp),
                                Bean::field("speed", &A::speed),
                                Bean::field("attack_speed", &A::attack_speed),
                                Bean::field("range", &A::range),
                                Bean::field("crit_prob", &A::crit_prob),
                                Bean::field("crit_power", &A::crit_power),
                                Bean::field("reduce_crit_prob", &A::reduce_crit_prob),
                                Bean::field("reduce_crit_power", &A::reduce_crit_power),
                                Bean::field("hit_prob", &A::hit_prob),
                                Bean::field("reduce_hit_prob", &A::reduce_hit_prob),
                                Bean::field("knockback", &A::knockback),
                                Bean::field("reduce_knockback", &A::reduce_knockback),
                                Bean::field("count_knockback", &A::count_knockback),
                                Bean::field("summon_unit", &A::summon_unit),
                                Bean::field("player_desc", &A::player_desc),
                                Bean::field("npc_desc", &A::npc_desc),
                                Bean::field("cut_in_color", &A::cut_in_color),
                                Bean::field("effect_bg_color", &A::effect_bg_color),
                                Bean::field("effect_pos1_x", &A::effect_pos1_x),
                                Bean::field("effect_pos1_y", &A::effect_pos1_y),
                                Bean::field("effect_pos1_scale", &A::effect_pos1_scale),
                                Bean::field("effect_rot1_z", &A::effect_rot1_z),
                                Bean::field("effect_pos2_x", &A::effect_pos2_x),
                                Bean::field("effect_pos2_y", &A::effect_pos2_y),
                                Bean::field("effect_pos2_scale", &A::effect_pos2_scale),
                                Bean::field("effect_rot2_z", &A::effect_rot2_z),
                                Bean::field("boss_type", &A::boss_type),
                            });
}

// The card type number that the level tables are looked up by, taken from the card's model. It is
// not the army type number, which getType gives. A missing model yields 0.
int ArmyModel::kind() const {
  auto model = CardData::getModel(card_id);
  return model ? model->getType() : 0;
}

// For PvP the grade is the one the oppoCardGrade hook reports, and 0 when the hook is unset or
// knows no grade for the card. Otherwise it is the grade CardData holds for this card id.
int ArmyModel::gradeFor(bool isPvp) const {
  if (isPvp) {
    const CardHooks& hooks = CardHooks::get();
    auto g = hooks.oppoCardGrade ? hooks.oppoCardGrade(card_id) : std::nullopt;
    return g ? *g : 0;
  }
  return CardData::getCardGrade(card_id);
}

// A factor of 1.5 on a base of 200 gives 300. The level is passed on as it is; only the ByGrade
// methods cap it.
float ArmyModel::levelStat(float base, int level, bool isPvp) const {
  return CardData::getCardLevelData(kind(), gradeFor(isPvp), level) * base;
}

// The unnamed parameters, here and in the attack and defence versions, have no effect on the
// result. Gains from reinforcement have to be taken from the Plus methods.
float ArmyModel::getHp(int level, int, bool isPvp, bool, bool) const {
  return levelStat(base_hp, level, isPvp);
}
float ArmyModel::getAttack(int level, int, bool isPvp, bool, bool) const {
  return levelStat(base_atk, level, isPvp);
}
float ArmyModel::getDefence(int level, int, bool isPvp, bool, bool) const {
  return levelStat(base_def, level, isPvp);
}
// The Test versions always use the non-PvP grade.
float ArmyModel::getHpTest(int level, int) const {
  return levelStat(base_hp, level, false);
}
float ArmyModel::getAttackTest(int level, int) const {
  return levelStat(base_atk, level, false);
}
float ArmyModel::getDefenceTest(int level, int) const {
  return levelStat(base_def, level, false);
}

// Returns the gain alone, not the raised stat. With a base of 100, a level factor of 2 and a
// weight of 1.5, s is 200 and the result is 300 - 200 = 100. Table 0 means no weighting: the
// weight is 1 and the gain 0.
float ArmyModel::plus(float base, int table, int level, int reinforce) const {
  const float s = levelStat(base, level, false);
  const float w = table != 0 ? CardData::getWeightValue(table, reinforce) : 1.0f;
  return s * w - s;
}

float ArmyModel::getHpPlus(int level, int reinforce) const {
  return plus(base_hp, w_hp_table, level, reinforce);
}
float ArmyModel::getAttackPlus(int level, int reinforce) const {
  return plus(base_atk, w_atk_table, level, reinforce);
}
float ArmyModel::getDefencePlus(int level, int reinforce) const {
  return plus(base_def, w_def_table, level, reinforce);
}

// Caps the level from above only: with a maximum of 50, level 60 becomes 50 and level 30 stays.
// Zero or negative levels pass through unchanged.
int ArmyModel::checkMaxLevel(int type, int grade, int level) {
  const int maxLevel = CardData::getCardMaxLevel(type, grade);
  return level < maxLevel ? level : maxLevel;
}

// Takes the grade from the caller instead of looking up the card's present one, so stats can be
// worked out for another grade. The level is capped to that grade's maximum before the lookup,
// which keeps a level allowed at a higher grade from being used with a lower one.
float ArmyModel::byGrade(float base, int grade, int level) const {
  const int t = kind();
  return CardData::getCardLevelData(t, grade, checkMaxLevel(t, grade, level)) * base;
}

float ArmyModel::getHpByGrade(int grade, int level) const {
  return byGrade(base_hp, grade, level);
}
float ArmyModel::getAttackByGrade(int grade, int level) const {
  return byGrade(base_atk, grade, level);
}
float ArmyModel::getDefenceByGrade(int grade, int level) const {
  return byGrade(base_def, grade, level);
}

// Adds up the effects of the rows whose value2 is the given word and whose value1 is either this
// army's type or "all". For "atkFix", a row of 5 for this type and a row of 3 for "all" give 8,
// while rows for other types are left out. Without the hook or its rows the sum is 0.
float ArmyModel::researchSum(const char* word) const {
  float sum = 0;
  const CardHooks& hooks = CardHooks::get();
  const std::vector<ResearchRow>* rows =
      hooks.playerResearchRows ? hooks.playerResearchRows() : nullptr;
  if (!rows) return sum;
  for (const ResearchRow& r : *rows) {
    if (r.value2 != word) continue;
    if (r.value1 == type) sum += r.effect;
    if (r.value1 == "all") sum += r.effect;
  }
  return sum;
}

// The word here and in the methods below must match value2 in the rows exactly, case included; a
// word that matches no row gives 0 without any warning.
float ArmyModel::getResearchAtkFixPlus() const {
  return researchSum("atkFix");
}
float ArmyModel::getResearchAtkRatioPlus() const {
  return researchSum("atkRatio");
}
float ArmyModel::getResearchDefFixPlus() const {
  return researchSum("defFix");
}
float ArmyModel::getResearchDefRatioPlus() const {
  return researchSum("defRatio");
}
float ArmyModel::getResearchHpFixPlus() const {
  return researchSum("hpFix");
}
float ArmyModel::getResearchHpRatioPlus() const {
  return researchSum("hpRatio");
}

namespace {

// Applies the grade's bonus for one stat to a starting value. From 0.2, a fix bonus of 0.1 gives
// 0.3, while any other value type works as a ratio and gives 0.2 * 1.1 = 0.22. Without a bonus the
// start comes back unchanged.
float withGradeStat(float start, int cardId, int grade, ARMY_STAT_TYPE statType) {
  auto stat = CardData::GetArmyStat(cardId, grade, statType);
  if (!stat) return start;
  if (stat->valueType == ARMY_STAT_VALUE_TYPE::fix) return start + stat->value;
  return start * (stat->value + 1.0f);
}

}  // namespace

float ArmyModel::GetCritProb(int grade) const {
  return withGradeStat(crit_prob, card_id, grade, ARMY_STAT_TYPE::critProb);
}
float ArmyModel::GetCritPower(int grade) const {
  return withGradeStat(crit_power, card_id, grade, ARMY_STAT_TYPE::critPower);
}

// Grades 1 to 5 rise from 0.2 to 0.4 in steps of 0.05. Any other grade gives 1, not 0.
float ArmyModel::getIncRateRein(int grade) {
  switch (grade) {
    case 1:
      return 0.2f;
    case 2:
      return 0.25f;
    case 3:
      return 0.3f;
    case 4:
      return 0.35f;
    case 5:
      return 0.4f;
    default:
      return 1.0f;
  }
}

// The number of the army type word in this row, which GetArmyTypeText uses as an index; kind gives
// the card type instead.
int ArmyModel::getType() const {
  return CardModel::getIntByArmyType(type);
}

std::string ArmyModel::GetArmyTypeText() const {
  // The position in this array is the army type number, so the order has to follow
  // CardModel::getIntByArmyType. Entry 0 is a null placeholder.
  static constexpr std::array<const char*, 8> kKeys {
    nullptr,
    "ID_COMMON_CONST_MSG_ARMY_TYPE_SWORD_NAME",
    "ID_COMMON_CONST_MSG_ARMY_TYPE_HORSE_NAME",
    "ID_COMMON_CONST_MSG_ARMY_TYPE_SPEAR_NAME",
    "ID_COMMON_CONST_MSG_ARMY_TYPE_ARCHER_NAME",
    "ID_COMMON_CONST_MSG_ARMY_TYPE_MAGIC_NAME",
    "ID_COMMON_CONST_MSG_ARMY_TYPE_SHIELD_NAME",
    "ID_COMMON_CONST_MSG_ARMY_TYPE_CAR_NAME",
  };
  const int t = getType();
  // Has to come before the lookup: it keeps the null entry 0 from being used as a key and stops
  // numbers beyond the array. Both cases give an empty text, as does a key without a text.
  if (t <= 0 || t >= static_cast<int>(kKeys.size())) return {};
  return L::get(kKeys[static_cast<std::size_t>(t)]).value_or(std::string());
}

// A sub type word that is not recognised counts as none.
int ArmyModel::getArmySubType() const {
  auto sub = card_words::armySubType(sub_type);
  return static_cast<int>(sub.value_or(ARMY_SUB_TYPE::none));
}

std::string ArmyModel::GetPlayerDesc() const {
  return card_words::localised(player_desc);
}
std::string ArmyModel::GetNpcDesc() const {
  return card_words::localised(npc_desc);
}

// Only cards of grade 5 or more have a description here. A lower grade or a card that is not found
// gives nullopt, which a caller can tell apart from a description that is merely empty. The left
// side gets the player text, the other side the NPC text.
std::optional<std::string> ArmyModel::getUnitDesc(bool isLeft) const {
  auto card = CardData::get(card_id, true);
  if (!card || card->grade < 5) return std::nullopt;
  return isLeft ? GetPlayerDesc() : GetNpcDesc();
}

namespace {

// Pointers to the three members that make up one bonus, so that loops can walk the numbered fields
// instead of naming each one.
struct Slot {
  std::string ArmyGradeModel::*statType;
  std::string ArmyGradeModel::*valueType;
  float ArmyGradeModel::*value;
};

// The position in the array is the number in the column names, because init builds those names
// from it. It is also the order in which bonuses are collected and searched, so entries must not
// be moved around.
const std::array<Slot, ArmyGradeModel::kSlots>& slots() {
  static const std::array<Slot, ArmyGradeModel::kSlots> kSlots { {
      { &ArmyGradeModel::stat_type_0, &ArmyGradeModel::stat_value_type_0,
        &ArmyGradeModel::stat_value_0 },
      { &ArmyGradeModel::stat_type_1, &ArmyGradeModel::stat_value_type_1,
        &ArmyGradeModel::stat_value_1 },
      { &ArmyGradeModel::stat_type_2, &ArmyGradeModel::stat_value_type_2,
        &ArmyGradeModel::stat_value_2 },
      { &ArmyGradeModel::stat_type_3, &ArmyGradeModel::stat_value_type_3,
        &ArmyGradeModel::stat_value_3 },
      { &ArmyGradeModel::stat_type_4, &ArmyGradeModel::stat_value_type_4,
        &ArmyGradeModel::stat_value_4 },
      { &ArmyGradeModel::stat_type_5, &ArmyGradeModel::stat_value_type_5,
        &ArmyGradeModel::stat_value_5 },
      { &ArmyGradeModel::stat_type_6, &ArmyGradeModel::stat_value_type_6,
        &ArmyGradeModel::stat_value_6 },
      { &ArmyGradeModel::stat_type_7, &ArmyGradeModel::stat_value_type_7,
        &ArmyGradeModel::stat_value_7 },
      { &ArmyGradeModel::stat_type_8, &ArmyGradeModel::stat_value_type_8,
        &ArmyGradeModel::stat_value_8 },
      { &ArmyGradeModel::stat_type_9, &ArmyGradeModel::stat_value_type_9,
        &ArmyGradeModel::stat_value_9 },
      { &ArmyGradeModel::stat_type_10, &ArmyGradeModel::stat_value_type_10,
        &ArmyGradeModel::stat_value_10 },
      { &ArmyGradeModel::stat_type_11, &ArmyGradeModel::stat_value_type_11,
        &ArmyGradeModel::stat_value_11 },
      { &ArmyGradeModel::stat_type_12, &ArmyGradeModel::stat_value_type_12,
        &ArmyGradeModel::stat_value_12 },
  } };
  return kSlots;
}

// The bonus of one slot; none when the slot is unused or names something
// outside its enumeration (a data error, logged).
std::optional<ARMY_STAT> slotStat(const ArmyGradeModel& row, const Slot& s) {
  const std::string& name = row.*s.statType;
  // The word "null" marks an unused slot just as an empty name does, so neither is logged as a
  // data error.
  if (name.empty() || name == "null") return std::nullopt;
  auto statType = ARMY_STAT::parseType(name);
  auto valueType = ARMY_STAT::parseValueType(row.*s.valueType);
  if (!statType || !valueType) {
    engine::Console::warning("army grade " + std::to_string(row.card_id) + "/" +
                             std::to_string(row.grade) + ": unknown stat \"" + name + "\" / \"" +
                             row.*s.valueType + "\" skipped");
    return std::nullopt;
  }
  return ARMY_STAT { *statType, *valueType, row.*s.value };
}

}  // namespace

void ArmyGradeModel::init() {
  using G = ArmyGradeModel;
  std::vector<BeanField> fields { Bean::field("card_id", &G::card_id),
                                  Bean::field("grade", &G::grade),
                                  Bean::field("scale", &G::scale) };
  // Binds three columns for each slot: for i = 3 these are "stat_type_3", "stat_value_type_3" and
  // "stat_value_3". A new slot therefore needs its members, an entry in slots() and a higher
  // kSlots together.
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = slots()[static_cast<std::size_t>(i)];
    const std::string n = std::to_string(i);
    fields.push_back(Bean::field("stat_type_" + n, s.statType));
    fields.push_back(Bean::field("stat_value_type_" + n, s.valueType));
    fields.push_back(Bean::field("stat_value_" + n, s.value));
  }
  Bean::setBeanFieldData<G>("armyGradeModel", std::move(fields));
}

std::vector<ARMY_STAT> ArmyGradeModel::getAllArmyStats() const {
  std::vector<ARMY_STAT> out;
  collectArmyStats(out);
  return out;
}

// Replaces whatever the caller's vector held, and keeps its capacity, so one vector can be reused
// for many rows. The bonuses follow slot order, and a stat named by two slots appears twice.
void ArmyGradeModel::collectArmyStats(std::vector<ARMY_STAT>& out) const {
  out.clear();
  for (const Slot& s : slots())
    if (auto stat = slotStat(*this, s)) out.push_back(*stat);
}

// Returns the first match in slot order, so a second slot with the same stat is not seen and the
// values are not added up; collectArmyStats delivers both. Unused and unreadable slots are passed
// over.
std::optional<ARMY_STAT> ArmyGradeModel::findArmyStat(ARMY_STAT_TYPE statType) const {
  for (const Slot& s : slots()) {
    const std::string& name = this->*s.statType;
    if (name.empty() || name == "null") continue;
    auto stat = slotStat(*this, s);
    if (stat && stat->type == statType) return stat;
  }
  return std::nullopt;
}

void CardLevelModel::init() {
  using C = CardLevelModel;
  Bean::setBeanFieldData<C>(
      "cardLevel", { Bean::field("type", &C::type), Bean::field("grade", &C::grade),
                     Bean::field("level", &C::level), Bean::field("inc_rate", &C::inc_rate),
                     Bean::field("cost_type", &C::cost_type), Bean::field("cost_id", &C::cost_id),
                     Bean::field("cost_amount", &C::cost_amount) });
}

// Turns the type word of the row into the number of its card type.
int CardLevelModel::getType() const {
  return static_cast<int>(card_words::cardType(type));
}

// Builds a new item from the row's three cost columns on each call, so changing the result does
// not change the table row.
RewardItem CardLevelModel::getLevelupCostItem() const {
  return RewardItem(cost_type, cost_id, cost_amount);
}
