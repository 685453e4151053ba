/*
 * Adds up a card's attack, defence and hit points for display. The army row gives the values for
 * the asked grade and level, and without bonuses those are the result. Otherwise research and lord
 * fixed amounts join the row value, one summed multiplier scales that, and costume and item
 * amounts are added last, unscaled. The relation rate raises hit points and just one of attack or
 * defence, picked by army type.
 */
#include "card_ui/CardInfoStats.h"

#include "card_ui/CardStats.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "protocol/PlayerData.h"

namespace {

bool relationOnAttack(const std::string& type) {
  return type == "sword" || type == "bow" || type == "spear" || type == "magic" || type == "car";
}

}  // namespace

bool CardInfoStats::compute(Card& card, int grade, int level, bool withBonuses, Values& out) {
  out = {};
  const auto army = CardData::getArmyModel(card.card_id);
  if (!army) return false;
  const float atk = army->getAttackByGrade(grade, level);
  const float def = army->getDefenceByGrade(grade, level);
  const float hp = army->getHpByGrade(grade, level);
  if (!withBonuses) {
    out = { atk, def, hp };
    return true;
  }
  const auto model = card.model();
  const float r = model && model->is_relation >= 1
                      ? RelationData::getRelationLevelIncRateData(card.relation_level, card.grade)
                      : 0.0f;
  const bool onAttack = relationOnAttack(army->type);
  const float b = PlayerData::getBanqBufType(1);
  const CardStats::PuzzleShares p = CardStats::puzzleShares();
  const bool costume = card.costume >= 1;
  const float ca = costume ? card.getCostumeStat(card.costume, "base_atk") : 0.0f;
  const float cd = costume ? card.getCostumeStat(card.costume, "base_def") : 0.0f;
  const float ch = costume ? card.getCostumeStat(card.costume, "base_hp") : 0.0f;
  // Keep this ahead of the sums below, which read addAtk, addDef and addHp from the card.
  card.procEquipStat(false);
  const LordBuffDict dict = LordData::getLordBuffDict(*army, true);
  auto lord = [&](LordLevelStatType stat, LordLevelStatRatioType kind) {
    return LordData::getLordBuff(dict, stat, kind);
  };
  using S = LordLevelStatType;
  using K = LordLevelStatRatioType;
  // The ratios are summed, not compounded. With a row value of 100, fixed bonuses of 10, ratios of
  // 0.1 and 0.1, and addAtk 5, the result is 5 + 110 * 1.2 = 137. The banquet share b enters
  // attack alone.
  out.atk = card.addAtk + ca +
            (atk + army->getResearchAtkFixPlus() + lord(S::AtkUp, K::add)) *
                (1.0f + army->getResearchAtkRatioPlus() + (onAttack ? r : 0.0f) + p.atk + b +
                 lord(S::AtkUp, K::ratio));
  out.def = card.addDef + cd +
            (def + army->getResearchDefFixPlus() + lord(S::DefUp, K::add)) *
                (1.0f + army->getResearchDefRatioPlus() + (onAttack ? 0.0f : r) + p.def +
                 lord(S::DefUp, K::ratio));
  out.hp = card.addHp + ch +
           (hp + army->getResearchHpFixPlus() + lord(S::HpUp, K::add)) *
               (1.0f + army->getResearchHpRatioPlus() + r + p.hp + lord(S::HpUp, K::ratio));
  return true;
}
