// The bonus stats of a battle: the player's research and completed puzzles,
// and in PvP the opponent's research, summed into DefenceMain's bonus
// fields once per battle.

#include <string_view>

#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "campaign/Puzzle.h"
#include "cards/CardHooks.h"
#include "cards/CollectionData.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"

namespace {

// Ties one research category and key to the bonus field it feeds. The field is held as a plain
// float pointer, which works because the bonus fields are static members of DefenceMain, so the
// tables need no controller object.
struct FloatRow {
  std::string_view category;
  std::string_view key;
  float* field;
};
// The same for whole-number bonuses. Research effects arrive as floats, so addRow converts them
// for these rows.
struct IntRow {
  std::string_view category;
  std::string_view key;
  int* field;
};

using M = DefenceMain;

// The player's castle, money and skill research.
const FloatRow kPlayerRows[] = {
  { "castle", "atkRatio", &M::castleAtkRatioBonus },
  { "castle", "hpFix", &M::castleHpFixedBonus },
  { "castle", "atkRange", &M::castleRangeFixedBonus },
  { "castle", "atkCool", &M::castleCoolRatioBonus },
  { "money", "start", &M::moneyStartBonus },
  { "money", "max", &M::moneyMaxBonus },
  { "skill", "fireballRatio", &M::fireballAtkRatioBonus },
  { "skill", "lightningRatio", &M::lightningAtkRatioBonus },
  { "skill", "fallrockRatio", &M::fallrockAtkRatioBonus },
  { "skill", "blizzardRatio", &M::blizzardAtkRatioBonus },
  { "skill", "scarecrowRatio", &M::scarecrowHpRatioBonus },
  { "skill", "healRatio", &M::healRatioBonus },
  { "skill", "buffDuration", &M::buffDurationBonus },
  { "skill", "debuffDuration", &M::debuffDurationBonus },
  { "skill", "barrierDuration", &M::barrierDurationBonus },
};
// The int tables travel with their float tables into addRow and zero; leaving one out of a zero
// call would carry its counts over into the next sum.
const IntRow kPlayerIntRows[] = {
  { "skill", "scarecrowMax", &M::scarecrowMaxBonus },
  { "skill", "dollbombMax", &M::dollbombMaxBonus },
};

// The opponent's unit and skill research; castle and money do not apply.
const FloatRow kOppoRows[] = {
  { "all", "atkRatio", &M::pvpEnemyUnitAtkRatioBonus },
  { "all", "atkFix", &M::pvpEnemyUnitAtkFixedBonus },
  { "all", "defRatio", &M::pvpEnemyUnitDefRatioBonus },
  { "all", "defFix", &M::pvpEnemyUnitDefFixedBonus },
  { "all", "hpRatio", &M::pvpEnemyUnitHpRatioBonus },
  { "all", "hpFix", &M::pvpEnemyUnitHpFixedBonus },
  { "sword", "atkRatio", &M::pvpEnemySwordAtkRatioBonus },
  { "sword", "atkFix", &M::pvpEnemySwordAtkFixBonus },
  { "sword", "defRatio", &M::pvpEnemySwordDefRationBonus },
  { "sword", "defFix", &M::pvpEnemySwordDefFixBonus },
  { "bow", "atkRatio", &M::pvpEnemyBowAtkRatioBonus },
  { "bow", "atkFix", &M::pvpEnemyBowAtkFixBonus },
  { "bow", "hpRatio", &M::pvpEnemyBowHpRationBonus },
  { "magic", "atkRatio", &M::pvpEnemyMagicAtkRatioBonus },
  { "magic", "atkFix", &M::pvpEnemyMagicAtkFixBonus },
  { "magic", "hpRatio", &M::pvpEnemyMagicHpRatioBonus },
  { "horse", "atkRatio", &M::pvpEnemyHorseAtkRatioBonus },
  { "horse", "atkFix", &M::pvpEnemyHorseAtkFixBonus },
  { "horse", "defRatio", &M::pvpEnemyHorseDefRatioBonus },
  { "horse", "defFix", &M::pvpEnemyHorseDefFixBonus },
  { "shield", "defRatio", &M::pvpEnemyShieldDefRatioBonus },
  { "shield", "defFix", &M::pvpEnemyShieldDefFixBonus },
  { "shield", "hpRatio", &M::pvpEnemyShieldHpRatioBonus },
  { "car", "defRatio", &M::pvpEnemyCarDefRatioBonus },
  { "car", "defFix", &M::pvpEnemyCarDefFixBonus },
  { "car", "hpRatio", &M::pvpEnemyCarHpRatioBonus },
  { "spear", "atkRatio", &M::pvpEnemySpearAtkRatioBonus },
  { "spear", "atkFix", &M::pvpEnemySpearAtkFixBonus },
  { "spear", "hpRatio", &M::pvpEnemySpearHpRatioBonus },
  { "skill", "fireballRatio", &M::pvpEnemyFireballAtkRatioBonus },
  { "skill", "lightningRatio", &M::pvpEnemyLightningAtkRatioBonus },
  { "skill", "fallrockRatio", &M::pvpEnemyFallrockAtkRatioBonus },
  { "skill", "blizzardRatio", &M::pvpEnemyBlizzardAtkRatioBonus },
  { "skill", "scarecrowRatio", &M::pvpEnemyScarecrowHpRatioBonus },
  { "skill", "healRatio", &M::pvpEnemyHealRatioBonus },
  { "skill", "buffDuration", &M::pvpEnemyBuffDurationBonus },
  { "skill", "debuffDuration", &M::pvpEnemyDebuffDurationBonus },
  { "skill", "barrierDuration", &M::pvpEnemyBarrierDurationBonus },
};
const IntRow kOppoIntRows[] = {
  { "skill", "scarecrowMax", &M::pvpEnemyScarecrowMaxBonus },
  { "skill", "dollbombMax", &M::pvpEnemyDollbombMaxBonus },
};

template <class FRows, class IRows>
void addRow(const FRows& floats, const IRows& ints, std::string_view category, std::string_view key,
            float effect) {
  for (const auto& r : floats)
    if (r.category == category && r.key == key) *r.field += effect;
  // The fraction is cut off for each row before adding, so two rows of 1.5 add 1 + 1 = 2 rather
  // than 3.
  for (const auto& r : ints)
    if (r.category == category && r.key == key) *r.field += static_cast<int>(effect);
}

// Takes the tables as array references, which keeps their differing lengths known to the loops.
template <class FRows, class IRows>
void zero(const FRows& floats, const IRows& ints) {
  for (const auto& r : floats) *r.field = 0;
  for (const auto& r : ints) *r.field = 0;
}

}  // namespace

// Zeroes both sides' bonuses; reset() calls it. The three fields set by hand have no table row,
// because only puzzles feed them. A new field outside the tables has to be cleared here and in
// initBonusStat.
void DefenceMain::clearBonusStat() {
  zero(kPlayerRows, kPlayerIntRows);
  zero(kOppoRows, kOppoIntRows);
  castleHpRatioBonus = 0;
  castleRangeRatioBonus = 0;
  makeMoneyRatioBonus = 0;
}

// Everything below adds to the fields, so they start from zero and a repeated call gives the same
// totals instead of doubling them.
void DefenceMain::initBonusStat() {
  zero(kPlayerRows, kPlayerIntRows);
  castleHpRatioBonus = 0;
  castleRangeRatioBonus = 0;
  makeMoneyRatioBonus = 0;

  const CardHooks& hooks = CardHooks::get();
  // An unset hook and a null list both mean no research; the puzzles are still added.
  if (const auto* rows = hooks.playerResearchRows ? hooks.playerResearchRows() : nullptr)
    for (const ResearchRow& row : *rows)
      if (!row.value1.empty())
        addRow(kPlayerRows, kPlayerIntRows, row.value1, row.value2, row.effect);

  // Ids are tried from 1 up to the number of puzzle models, and those the player does not hold are
  // passed over.
  const auto puzzles = CollectionData::puzzleModelList();
  for (int id = 1; id <= static_cast<int>(puzzles.size()); ++id) {
    auto held = CollectionData::getPlayerPuzzle(id);
    if (!held) continue;
    auto model = held->getModel();
    if (!model) continue;
    const float v = model->getBuffValue(held->getTotal());
    // Case 108 shares its field with the "castle" "atkRatio" research, so the two sum: 0.1 from
    // research and 0.05 from a puzzle give 0.15. Types without a case add nothing.
    switch (model->buf_type) {
      case 108:
        castleAtkRatioBonus += v;
        break;
      case 111:
        castleHpRatioBonus += v;
        break;
      case 112:
        makeMoneyRatioBonus += v;
        break;
      case 115:
        castleRangeRatioBonus += v;
        break;
      default:
        break;
    }
  }

  if (InterDefence::type != InterDefence::DefenceType::PVP) return;
  // The opponent's fields are cleared just before they are summed, for the same reason as the
  // player's above.
  zero(kOppoRows, kOppoIntRows);
  for (const auto& r : InterDefence::oppoResearchList) {
    if (!r) continue;
    // The opponent's entries carry a research id and level; the category, key and effect come from
    // the matching research row. An entry without such a row is skipped.
    auto row = ResearchData::getResearchModel(r->research_id, r->level);
    if (!row || row->value1.empty()) continue;
    addRow(kOppoRows, kOppoIntRows, row->value1, row->value2, row->effect);
  }
}
