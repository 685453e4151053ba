/*
 * Turns a skill row into the numbers and texts shown for it. Each figure is a base value times a
 * weight found by the skill's table number and the level, where table 0 means the base is used as
 * it is. Texts pass through card_words::localised when asked for, so the stored strings stay raw.
 * The condition model at the end follows the same pattern with no figures.
 */
#include "cards/SkillModel.h"

#include "cards/CardData.h"
#include "cards/CardType.h"

namespace {

// Table 0 skips the lookup and gives 1, so a row without a weight table has the same value at
// every level.
float weight(int table, int level) {
  return table != 0 ? CardData::getWeightValue(table, level) : 1.0f;
}

}  // namespace

void SkillModel::init() {
  using S = SkillModel;
  // The compiler checks the member pointers but not the strings, so a misspelt name goes unnoticed
  // here.
  Bean::setBeanFieldData<S>("skillModel", { Bean::field("card_id", &S::card_id),
                                            Bean::field("awake", &S::awake),
                                            Bean::field("image", &S::image),
                                            Bean::field("type", &S::type),
                                            Bean::field("type2", &S::type2),
                                            Bean::field("target", &S::target),
                                            Bean::field("target_sub", &S::target_sub),
                                            Bean::field("target_num", &S::target_num),
                                            Bean::field("effect", &S::effect),
                                            Bean::field("effect2", &S::effect2),
                                            Bean::field("effect_range", &S::effect_range),
                                            Bean::field("big_image", &S::big_image),
                                            Bean::field("desc", &S::desc),
                                            Bean::field("duration", &S::duration),
                                            Bean::field("w_duration", &S::w_duration),
                                            Bean::field("base_num", &S::base_num),
                                            Bean::field("w_base", &S::w_base),
                                            Bean::field("base_num2", &S::base_num2),
                                            Bean::field("w_base2", &S::w_base2),
                                            Bean::field("per_num", &S::per_num),
                                            Bean::field("w_per", &S::w_per),
                                            Bean::field("summon_unit", &S::summon_unit),
                                            Bean::field("detail", &S::detail),
                                            Bean::field("next_detail", &S::next_detail) });
}

float SkillModel::getEffectNum(int level) const {
  return weight(w_base, level) * base_num;
}
float SkillModel::getEffectNum2(int level) const {
  return weight(w_base2, level) * base_num2;
}
float SkillModel::getPerNum(int level) const {
  return weight(w_per, level) * per_num;
}

float SkillModel::getDuration(int level) const {
  // A negative duration is returned as it stands; weighting would change the value that callers
  // see.
  if (duration < 0) return duration;
  return weight(w_duration, level) * duration;
}

// Picks the figure by awake: 2 reads the summoned unit's attack, 0 reads the skill's own base, and
// other values give 0.
float SkillModel::getEffectNumType(int level, bool chkFloat) const {
  if (awake == 2) {
    // Without a unit id, or when no army model is found for it, the result is 0.
    if (summon_unit < 1) return 0;
    auto unit = CardData::getArmyModel(summon_unit);
    if (!unit) return 0;
    const float b = unit->base_atk;
    const float n = weight(unit->w_atk_table, level) * b;
    // The test looks at the unweighted base, so the level can't switch the scale: base 0.25 with
    // weight 2 gives 50, while base 40 with weight 2 gives 80.
    return b > 0 && b < 1 ? n * 100.0f : n;
  }
  if (awake == 0) {
    const float n = weight(w_base, level) * base_num;
    // Here the caller decides on the percent scale: 0.15 with weight 1 becomes 15 when chkFloat is
    // set.
    return chkFloat ? n * 100.0f : n;
  }
  return 0;
}

std::string SkillModel::GetDesc() const {
  return card_words::localised(desc);
}
std::string SkillModel::GetDetail() const {
  return card_words::localised(detail);
}
std::string SkillModel::GetNextDetail() const {
  return card_words::localised(next_detail);
}

void SkillCondModel::init() {
  using S = SkillCondModel;
  Bean::setBeanFieldData<S>("skillCondModel",
                            { Bean::field("id", &S::id), Bean::field("name", &S::name),
                              Bean::field("detail", &S::detail), Bean::field("type", &S::type),
                              Bean::field("value", &S::value), Bean::field("count", &S::count) });
}

std::string SkillCondModel::GetDetail() const {
  return card_words::localised(detail);
}
