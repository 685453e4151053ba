/*
 * Turns a card's level, equipment, costume and relation, together with the player's bonuses, into
 * the figures shown on screen. puzzleShares gathers the part that is the same for every card, and
 * its result is passed to armyTotals for each one. The speed classes and the skill texts are
 * independent of both. No state is kept here, but armyTotals refreshes the additions stored in the
 * card it is given.
 */
#include "card_ui/CardStats.h"

#include <cmath>
#include <vector>

#include "campaign/Puzzle.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/SkillModel.h"
#include "engine/io/Numbers.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"

namespace {

// For these types the relation bonus raises attack; for any other it raises defence. Hit points
// receive it in both cases.
bool relationGoesToAttack(const std::string& armyType) {
  return armyType == "sword" || armyType == "bow" || armyType == "spear" ||
         armyType == "magic" || armyType == "car";
}

// The zero defaults leave the sums unchanged when lord buffs are not asked for.
struct LordTerms {
  float add { 0 };
  float ratio { 0 };
};

LordTerms lordTerms(const LordBuffDict& dict, LordLevelStatType stat) {
  return { LordData::getLordBuff(dict, stat, LordLevelStatRatioType::add),
           LordData::getLordBuff(dict, stat, LordLevelStatRatioType::ratio) };
}

}  // namespace

// Walks the ids from 1 to the number of puzzle rows and skips those the player does not hold or
// that have no row. Shares of the same buff type add up.
CardStats::PuzzleShares CardStats::puzzleShares() {
  PuzzleShares s;
  const int rows = static_cast<int>(CollectionData::puzzleDict.size());
  for (int id = 1; id <= rows; ++id) {
    const auto held = CollectionData::getPlayerPuzzle(id);
    const auto model = held ? CollectionData::getPuzzle(id) : nullptr;
    if (!model) continue;
    const float v = model->getBuffValue(held->getTotal());
    if (model->buf_type == 105) s.atk += v;
    if (model->buf_type == 106) s.def += v;
    if (model->buf_type == 107) s.hp += v;
  }
  return s;
}

CardStats::Totals CardStats::armyTotals(Card& card, const PuzzleShares& p, bool withLord) {
  const auto army = CardData::getArmyModel(card.card_id);
  if (!army) return {};
  const auto model = card.model();
  float d = 0;
  if (model && model->is_relation >= 1)
    d = RelationData::getRelationLevelIncRateData(card.relation_level, card.grade);
  const bool toAttack = relationGoesToAttack(army->type);
  const float e = toAttack ? d : 0.0f;
  const float f = toAttack ? 0.0f : d;
  // This buff enters the attack sum alone.
  const float b = PlayerData::getBanqBufType(1);
  const bool costume = card.costume >= 1;
  const float ca = costume ? card.getCostumeStat(card.costume, "base_atk") : 0.0f;
  const float cd = costume ? card.getCostumeStat(card.costume, "base_def") : 0.0f;
  const float ch = costume ? card.getCostumeStat(card.costume, "base_hp") : 0.0f;
  // Has to run before addAtk, addDef and addHp are read below, or the totals would use the card's
  // earlier additions.
  card.procEquipStat(false);
  LordTerms la, ld, lh;
  if (withLord) {
    const LordBuffDict dict = LordData::getLordBuffDict(*army, true);
    la = lordTerms(dict, LordLevelStatType::AtkUp);
    ld = lordTerms(dict, LordLevelStatType::DefUp);
    lh = lordTerms(dict, LordLevelStatType::HpUp);
  }
  const float atk = army->getAttack(card.level, card.reinforce, false, false, true);
  const float def = army->getDefence(card.level, card.reinforce, false, false, true);
  const float hp = army->getHp(card.level, card.reinforce, false, false, true);
  Totals t;
  // The nesting of the brackets fixes the order of the float additions; regrouping them can change
  // the last bits.
  t.atk = card.addAtk +
          (ca + (atk + army->getResearchAtkFixPlus() + la.add) *
                    (la.ratio + (b + (p.atk + (e + (army->getResearchAtkRatioPlus() + 1.0f))))));
  t.def = card.addDef +
          (cd + (def + army->getResearchDefFixPlus() + ld.add) *
                    (ld.ratio + (p.def + (f + (army->getResearchDefRatioPlus() + 1.0f)))));
  t.hp = card.addHp +
         (ch + (hp + army->getResearchHpFixPlus() + lh.add) *
                   (lh.ratio + (p.hp + (d + (army->getResearchHpRatioPlus() + 1.0f)))));
  return t;
}

std::string CardStats::statText(float value) {
  return engine::numbers::formatNumber(value, 0);
}

// A lower value is faster here, the reverse of moveSpeed. The upper bounds are inclusive and leave
// no gaps: 10 ranks 10, 10.5 ranks 8 and 29.5 ranks 4.
CardStats::SpeedClass CardStats::attackSpeed(float a) {
  if (a <= 10) return { 10, "ID_COMMON_GRADE_MSG_GRADE_FIFTH_NOTICE" };
  if (a <= 19) return { 8, "ID_COMMON_GRADE_MSG_GRADE_FOURTH_NOTICE" };
  if (a <= 29) return { 6, "ID_COMMON_GRADE_MSG_GRADE_THIRD_NOTICE" };
  if (a <= 40) return { 4, "ID_COMMON_GRADE_MSG_GRADE_SECOND_NOTICE" };
  return { 2, "ID_COMMON_GRADE_MSG_GRADE_FIRST_NOTICE" };
}

CardStats::SpeedClass CardStats::moveSpeed(float s) {
  if (s >= 31) return { 10, "ID_COMMON_DIFF_MSG_GRADE_HIGH_M" };
  if (s >= 26) return { 8, "ID_COMMON_DIFF_MSG_GRADE_HIGH" };
  if (s >= 20) return { 6, "ID_COMMON_DIFF_MSG_GRADE_MID" };
  if (s >= 18) return { 4, "ID_COMMON_DIFF_MSG_GRADE_LOW" };
  return { 2, "ID_COMMON_DIFF_MSG_GRADE_LOW_M" };
}

std::string CardStats::skillDetail(const SkillModel& m, int level, SkillRounding rounding) {
  if (m.awake == 1) return L::replaceArgs(m.GetDetail(), { std::to_string(level) });
  const float r = ResearchData::getRatioByResearch(m);
  const bool f = m.base_num > 0 && m.base_num < 1;
  const float h = m.image == "Invincible" ? 100.0f : 10.0f;
  const float v = m.getEffectNumType(level, f);
  float a = 0;
  // With a bonus of 0.1, a fractional 12.57 gives 138.27, cut to 138 and shown as 13.8 in the
  // cell, while the comparison cuts to 125 first and shows 13.75. A whole-number 57.9 gives 63
  // against 62.7.
  if (rounding == SkillRounding::Cell) {
    const float scaled = f ? v * h : v;
    a = std::trunc((r + 1.0f) * scaled);
    if (f) a /= h;
  } else {
    a = f ? (r + 1.0f) * std::trunc(h * v) / h : (r + 1.0f) * std::trunc(v);
  }
  const float per = std::trunc(m.getPerNum(level) * 1000.0f / 10.0f * 100.0f) / 100.0f;
  return L::replaceArgs(m.GetDetail(),
                        { engine::numbers::formatFloat(a), engine::numbers::formatFloat(per) });
}
