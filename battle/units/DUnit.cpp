/*
 * Computes the stats a unit enters battle with. computeBaseStats picks one of five branches from
 * the side and the battle type, reads base HP, attack and defence from the army row, and adds the
 * bonuses that branch grants. The helpers before it each gather one kind of bonus or make one
 * choice. Much of the input is shared state in InterDefence, DefenceMain, WaveLogic and the card
 * data, so it has to be in place before the call. The result is a plain value that doesn't follow
 * later changes.
 */
#include "battle/units/DUnit.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/WaveLogic.h"
#include "campaign/Puzzle.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "modes/InfiniteInfoModel.h"
#include "protocol/PlayerData.h"

namespace {

using T = InterDefence::DefenceType;
using Stat = DUnit::Stat;

// T is the tutorial battle type, for both sides. LT is a left unit in another type while
// isTutorial is set, and L any other left unit. On the right, P is the PvP opponent and E
// everything else.
enum class Branch { T, LT, L, P, E };

Branch branchOf(bool isLeft) {
  if (InterDefence::type == T::TUTORIAL) return Branch::T;
  if (isLeft) return InterDefence::isTutorial ? Branch::LT : Branch::L;
  return InterDefence::type == T::PVP ? Branch::P : Branch::E;
}

// A factor, so the neutral value is 1: outside tower mode, or with no hook installed, it changes
// nothing.
float towerRate() {
  if (InterDefence::type != T::TOWER) return 1;
  const auto& rate = BattleHooks::get().towerEnhanceRate;
  return rate ? rate() : 1;
}

// An addition to the rate rather than a factor, so the neutral value is 0: outside infinite mode,
// without a row, or for a wave outside 1 to 5.
float waveRate() {
  const auto& m = InterDefence::infiniteInfoModel;
  if (InterDefence::type != T::INFINITE || !m) return 0;
  switch (WaveLogic::getCurWave()) {
    case 1:
      return m->enhance_wave1;
    case 2:
      return m->enhance_wave2;
    case 3:
      return m->enhance_wave3;
    case 4:
      return m->enhance_wave4;
    case 5:
      return m->enhance_wave5;
    default:
      return 0;
  }
}

struct InfSums {
  float hp { 0 }, atk { 0 }, def { 0 }, atkSpd { 0 };
};

bool isClassWord(const std::string& w) {
  return w == "sword" || w == "bow" || w == "magic" || w == "spear" || w == "shield" ||
         w == "horse" || w == "car";
}

// Adds up the infinite-mode buffs that apply to this army row: those for all units, for a card
// pool that holds its card_id, or for its own class word. An "atk" buff of 0.2 "up" and one of
// 0.05 "down" leave atk at 0.15.
InfSums infiniteSums(const ArmyModel& model) {
  InfSums s;
  const CardHooks& hooks = CardHooks::get();
  for (const InfiniteBuf& b : InterDefence::infiniteBufView()) {
    bool applies = b.buf_idx1 == "all";
    if (!applies && b.buf_idx1 == "card" && hooks.infBufCharList) {
      // The pool pointer may be null, which counts as no match.
      const auto* pool = hooks.infBufCharList(b.pool_id);
      applies = pool && std::find(pool->begin(), pool->end(), model.card_id) != pool->end();
    }
    // A "card" buff whose pool doesn't hold the unit also reaches this test and fails it, since
    // "card" is not a class word.
    if (!applies) applies = isClassWord(b.buf_idx1) && b.buf_idx1 == model.type;
    if (!applies) continue;
    // Any direction other than "up" or "down" gives sign 0, so the buff adds nothing.
    float sign = b.buf_idx3 == "up" ? 1.0f : b.buf_idx3 == "down" ? -1.0f : 0.0f;
    float v = sign * b.value;
    if (b.buf_idx2 == "atk")
      s.atk += v;
    else if (b.buf_idx2 == "def")
      s.def += v;
    else if (b.buf_idx2 == "hp")
      s.hp += v;
    else if (b.buf_idx2 == "atkSpd")
      s.atkSpd += v;
  }
  return s;
}

struct PuzSums {
  float hp { 0 }, atk { 0 }, def { 0 }, critPower { 0 };
};

// Sums puzzle buffs for one side: the opponent's with pvp set, the player's otherwise. Ids are
// tried from 1 to the size of the master list, which relies on the ids running from 1 without
// gaps.
PuzSums puzzleSums(bool pvp) {
  PuzSums s;
  const int n = static_cast<int>(CollectionData::puzzleModelList().size());
  for (int id = 1; id <= n; ++id) {
    std::shared_ptr<Puzzle> held;
    if (pvp) {
      auto it = InterDefence::oppoPuzzledict.find(id);
      if (it != InterDefence::oppoPuzzledict.end()) held = it->second;
    } else {
      held = CollectionData::getPlayerPuzzle(id);
    }
    // A puzzle the side doesn't hold, or one without a master row, adds nothing.
    if (!held) continue;
    auto row = held->getModel();
    if (!row) continue;
    const float v = row->getBuffValue(held->getTotal());
    switch (row->buf_type) {
      case 105:
        s.atk += v;
        break;
      case 106:
        s.def += v;
        break;
      case 107:
        s.hp += v;
        break;
      case 116:
        s.critPower += v;
        break;
      default:
        break;
    }
  }
  return s;
}

// Null when the opponent's list has no such card; the PvP branch then leaves out costume, relation
// and equipment.
std::shared_ptr<Card> oppoCard(int cardId) {
  for (const auto& c : InterDefence::oppoCardList)
    if (c && c->card_id == cardId) return c;
  return nullptr;
}

// Chooses where the relation bonus goes besides HP: to attack for these words, to defence for any
// other type, such as "shield" or "horse".
bool relToAttack(const std::string& word) {
  return word == "sword" || word == "bow" || word == "spear" || word == "magic" || word == "car";
}

}  // namespace

DUnit::UnitClass DUnit::getClassByString(std::string_view word) {
  if (word == "bow") return UnitClass::Bow;
  if (word == "horse") return UnitClass::Horse;
  if (word == "magic") return UnitClass::Magic;
  if (word == "shield") return UnitClass::Shield;
  if (word == "spear") return UnitClass::Spear;
  if (word == "car") return UnitClass::Car;
  return UnitClass::Sword;
}

// Matching slots are summed, so a costume with "base_hp" in two slots worth 10 and 5 gives 15. An
// unset slot is skipped.
float DUnit::getCostumeStat(int costume, const std::string& idxBonus) {
  const CardHooks& hooks = CardHooks::get();
  auto c = hooks.getCostumeModel ? hooks.getCostumeModel(costume) : std::nullopt;
  if (!c) return 0;
  float sum = 0;
  if (c->cos_bonus1 && *c->cos_bonus1 == idxBonus) sum += c->value1;
  if (c->cos_bonus2 && *c->cos_bonus2 == idxBonus) sum += c->value2;
  if (c->cos_bonus3 && *c->cos_bonus3 == idxBonus) sum += c->value3;
  return sum;
}

// Works in three steps: raw stats and lord terms, then the branch's own formula for HP, attack and
// defence, then the other stats, which share one formula across all branches. That last step
// relies on bonus variables staying 0 where a branch doesn't set them.
DUnit::BaseStats DUnit::computeBaseStats(const ArmyModel& model, const SourceCard& card, int grade,
                                         bool isLeft, UnitType type, bool isImmortal) {
  const Branch br = branchOf(isLeft);
  // True for the opponent's units alone; the player's own units in a PvP battle take branch L and
  // read the row with pvp false.
  const bool pvp = br == Branch::P;
  const bool unitType = type == UnitType::Unit;
  const float baseHp = model.getHp(card.level, card.reinforce, pvp, false, false);
  const float baseAtk = model.getAttack(card.level, card.reinforce, pvp, false, false);
  const float baseDef = model.getDefence(card.level, card.reinforce, pvp, false, false);

  // Lord terms apply in branches L and P, for every unit type.
  float lHpA = 0, lHpR = 0, lAtkA = 0, lAtkR = 0, lDefA = 0, lDefR = 0;
  // These stay 0 in branches T, LT and E, where attack speed and both crit stats then come out as
  // the army row gives them.
  float lSpdA = 0, lSpdR = 0, lCritA = 0, lCritR = 0, lCpA = 0, lCpR = 0;
  float puzCritPower = 0;
  float infAtkSpd = 0;
  if (br == Branch::L || br == Branch::P) {
    const LordBuffDict d = LordData::getLordBuffDict(model, isLeft);
    using S = LordLevelStatType;
    using R = LordLevelStatRatioType;
    lHpA = LordData::getLordBuff(d, S::HpUp, R::add);
    lHpR = LordData::getLordBuff(d, S::HpUp, R::ratio);
    lAtkA = LordData::getLordBuff(d, S::AtkUp, R::add);
    lAtkR = LordData::getLordBuff(d, S::AtkUp, R::ratio);
    lDefA = LordData::getLordBuff(d, S::DefUp, R::add);
    lDefR = LordData::getLordBuff(d, S::DefUp, R::ratio);
    lSpdA = LordData::getLordBuff(d, S::AtkSpdUp, R::add);
    lSpdR = LordData::getLordBuff(d, S::AtkSpdUp, R::ratio);
    lCritA = LordData::getLordBuff(d, S::CritUp, R::add);
    lCritR = LordData::getLordBuff(d, S::CritUp, R::ratio);
    lCpA = LordData::getLordBuff(d, S::CritPowerUp, R::add);
    lCpR = LordData::getLordBuff(d, S::CritPowerUp, R::ratio);
  }

  float H = 0, atk = 0, def = 0;
  // Needs the Wall type as well as the image; another type with the same image gets no scarecrow
  // bonus.
  const bool scarecrow =
      type == UnitType::Wall && (model.image == "scarecrow" || model.image == "scarecrow_big");
  switch (br) {
    case Branch::T:
      H = baseHp, atk = baseAtk, def = baseDef;
      break;
    case Branch::LT: {
      // The player's units under isTutorial get the tower rate but no lord, research, card or
      // puzzle bonuses.
      const float r = towerRate();
      H = r * baseHp, atk = r * baseAtk, def = r * baseDef;
      break;
    }
    case Branch::E: {
      // The two rates are added, and the battle type lets at most one of them leave its neutral
      // value: an infinite wave with enhancement 0.5 gives 1 + 0.5 = 1.5, a tower rate of 2 gives
      // 2 + 0 = 2.
      const float r = towerRate() + waveRate();
      H = r * baseHp, atk = r * baseAtk, def = r * baseDef;
      break;
    }
    case Branch::L: {
      const InfSums inf =
          InterDefence::infiniteBufView().empty() ? InfSums {} : infiniteSums(model);
      // This and the puzzle crit power are set before the unit type test, so the player's
      // buildings get them too, through the shared formulas at the end.
      infAtkSpd = inf.atkSpd;
      const PuzSums puz = puzzleSums(false);
      puzCritPower = puz.critPower;
      if (!unitType) {
        // Types other than Unit stop here, and lord terms reach them through attack speed and
        // crit, not through these three stats. A scarecrow with base HP 1000 and a bonus of 0.5
        // gets 1500.
        H = (1 + (scarecrow ? DefenceMain::scarecrowHpRatioBonus : 0)) * baseHp;
        atk = baseAtk, def = baseDef;
        break;
      }
      auto own = CardData::get(card.targetId, true);
      float rel = 0, cosHp = 0, cosAtk = 0, cosDef = 0, eqHp = 0, eqAtk = 0, eqDef = 0;
      // Without an owned card, relation, costume and equipment stay 0, while lord, research,
      // puzzle and infinite terms still count.
      if (own) {
        auto row = CardData::getModel(card.targetId);
        if (row && row->is_relation >= 1)
          rel = RelationData::getRelationLevelIncRateData(own->relation_level, own->grade);
        if (own->costume >= 1) {
          cosHp = getCostumeStat(own->costume, "base_hp");
          cosAtk = getCostumeStat(own->costume, "base_atk");
          cosDef = getCostumeStat(own->costume, "base_def");
        }
        // Has to run before the card's addHp, addAtk and addDef are read. The argument is false
        // for the player's card and true for the opponent's.
        own->procEquipStat(false);
        eqHp = own->addHp, eqAtk = own->addAtk, eqDef = own->addDef;
      }
      // Relation raises HP for every class but only one of attack and defence: at 0.1 a bow gains
      // it on HP and attack, a shield on HP and defence.
      const float relAtk = relToAttack(model.type) ? rel : 0;
      const float relDef = relToAttack(model.type) ? 0 : rel;
      const float banq = PlayerData::getBanqBufType(1);
      // Fixed terms join the base before scaling, the ratios are summed instead of multiplied
      // together, and costume and equipment are added last, unscaled. Base 1000, fixed 100, ratios
      // 0.1 and 0.2, and 50 from costume and equipment give 1100 * 1.3 + 50 = 1480.
      H = (baseHp + model.getResearchHpFixPlus() + lHpA) *
              (1 + model.getResearchHpRatioPlus() + rel + puz.hp + inf.hp + lHpR) +
          cosHp + eqHp;
      atk = (baseAtk + model.getResearchAtkFixPlus() + lAtkA) *
                (1 + model.getResearchAtkRatioPlus() + relAtk + puz.atk + banq + inf.atk + lAtkR) +
            cosAtk + eqAtk;
      def = (baseDef + model.getResearchDefFixPlus() + lDefA) *
                (1 + model.getResearchDefRatioPlus() + relDef + puz.def + inf.def + lDefR) +
            cosDef + eqDef;
      break;
    }
    case Branch::P: {
      auto oc = oppoCard(card.targetId);
      float cosHp = 0, cosAtk = 0, cosDef = 0;
      // Read before the unit type test, so here a costume counts for buildings as well, unlike in
      // branch L.
      if (oc && oc->costume >= 1) {
        cosHp = getCostumeStat(oc->costume, "base_hp");
        cosAtk = getCostumeStat(oc->costume, "base_atk");
        cosDef = getCostumeStat(oc->costume, "base_def");
      }
      // The fixed HP bonus goes to every unit type; the fixed attack and defence bonuses further
      // down go to Unit alone.
      const float hpFix = DefenceMain::pvpEnemyUnitHpFixedBonus;
      if (!unitType) {
        const float sc = scarecrow ? DefenceMain::pvpEnemyScarecrowHpRatioBonus : 0;
        H = (baseHp + hpFix + lHpA) * (1 + sc + lHpR) + cosHp;
        atk = (baseAtk + lAtkA) * (1 + lAtkR) + cosAtk;
        def = (baseDef + lDefA) * (1 + lDefR) + cosDef;
        break;
      }
      // Comes after the exit for other types, so the opponent's buildings get no puzzle crit
      // power.
      const PuzSums puz = puzzleSums(true);
      puzCritPower = puz.critPower;
      float rel = 0, eqHp = 0, eqAtk = 0, eqDef = 0;
      if (oc) {
        auto row = CardData::getModel(card.targetId);
        // The relation level comes from the source card but the grade from the opponent's listed
        // card; branch L takes both from the owned card.
        if (row && row->is_relation >= 1)
          rel = RelationData::getRelationLevelIncRateData(card.relation_level, oc->grade);
        oc->procEquipStat(true);
        eqHp = oc->addHp, eqAtk = oc->addAtk, eqDef = oc->addDef;
      }
      const float relAtk = relToAttack(model.type) ? rel : 0;
      const float relDef = relToAttack(model.type) ? 0 : rel;
      // Local copies, because the class switch adds to them. Adding to the DefenceMain statics
      // would make the bonus grow with each unit built.
      float hpRatio = DefenceMain::pvpEnemyUnitHpRatioBonus;
      float atkFix = DefenceMain::pvpEnemyUnitAtkFixedBonus;
      float atkRatio = DefenceMain::pvpEnemyUnitAtkRatioBonus;
      float defFix = DefenceMain::pvpEnemyUnitDefFixedBonus;
      float defRatio = DefenceMain::pvpEnemyUnitDefRatioBonus;
      using C = UnitClass;
      // Bow, magic and spear gain HP and attack, horse and sword attack and defence, shield and
      // car HP and defence. A type word that getClassByString doesn't know is treated as Sword.
      switch (getClassByString(model.type)) {
        case C::Bow:
          atkFix += DefenceMain::pvpEnemyBowAtkFixBonus;
          hpRatio += DefenceMain::pvpEnemyBowHpRationBonus;
          atkRatio += DefenceMain::pvpEnemyBowAtkRatioBonus;
          break;
        case C::Horse:
          atkFix += DefenceMain::pvpEnemyHorseAtkFixBonus;
          atkRatio += DefenceMain::pvpEnemyHorseAtkRatioBonus;
          defRatio += DefenceMain::pvpEnemyHorseDefRatioBonus;
          defFix += DefenceMain::pvpEnemyHorseDefFixBonus;
          break;
        case C::Magic:
          atkFix += DefenceMain::pvpEnemyMagicAtkFixBonus;
          hpRatio += DefenceMain::pvpEnemyMagicHpRatioBonus;
          atkRatio += DefenceMain::pvpEnemyMagicAtkRatioBonus;
          break;
        case C::Shield:
          hpRatio += DefenceMain::pvpEnemyShieldHpRatioBonus;
          defRatio += DefenceMain::pvpEnemyShieldDefRatioBonus;
          defFix += DefenceMain::pvpEnemyShieldDefFixBonus;
          break;
        case C::Spear:
          atkFix += DefenceMain::pvpEnemySpearAtkFixBonus;
          hpRatio += DefenceMain::pvpEnemySpearHpRatioBonus;
          atkRatio += DefenceMain::pvpEnemySpearAtkRatioBonus;
          break;
        case C::Sword:
          atkFix += DefenceMain::pvpEnemySwordAtkFixBonus;
          atkRatio += DefenceMain::pvpEnemySwordAtkRatioBonus;
          defRatio += DefenceMain::pvpEnemySwordDefRationBonus;
          defFix += DefenceMain::pvpEnemySwordDefFixBonus;
          break;
        case C::Car:
          hpRatio += DefenceMain::pvpEnemyCarHpRatioBonus;
          defRatio += DefenceMain::pvpEnemyCarDefRatioBonus;
          defFix += DefenceMain::pvpEnemyCarDefFixBonus;
          break;
      }
      const float banq = InterDefence::getOppoBanqBufType(1);
      // Same shape as the player's formula, with the PvP bonuses added and without research or
      // infinite terms. The banq term raises attack alone.
      H = (baseHp + hpFix + lHpA) * (1 + hpRatio + rel + puz.hp + lHpR) + cosHp + eqHp;
      atk = (baseAtk + atkFix + lAtkA) * (1 + atkRatio + relAtk + puz.atk + banq + lAtkR) + cosAtk +
            eqAtk;
      def = (baseDef + defFix + lDefA) * (1 + defRatio + relDef + puz.def + lDefR) + cosDef + eqDef;
      break;
    }
  }

  BaseStats out;
  out.maxHp = H;
  // With isImmortal set, a unit starts at half health while maxHp stays full: 1000 gives hp 500 of
  // 1000. Branch T ignores the flag.
  out.hp = (br != Branch::T && isImmortal) ? H * 0.5f : H;
  auto& s = out.stat;
  s[Stat::Speed] = model.speed / 10.0f;
  s[Stat::Range] = model.range;
  // Lord terms lower this value while a positive infinite sum raises it. A row value of 20 with
  // lSpdA 0.2 and lSpdR 0.1 gives (2 - 0.2) * 0.9 = 1.62.
  s[Stat::AttackSpeed] = (model.attack_speed / 10.0f - lSpdA) * (1 + infAtkSpd - lSpdR);
  s[Stat::Attack] = atk;
  s[Stat::Defence] = def;
  s[Stat::TOhit] = model.hit_prob;
  // Both crit stats are looked up by the grade argument, not by the grade in card.
  s[Stat::Crit] = (model.GetCritProb(grade) + lCritA) * (1 + lCritR);
  s[Stat::CritPower] = (model.GetCritPower(grade) + lCpA) * (1 + puzCritPower + lCpR);
  s[Stat::Knockback] = model.knockback;
  s[Stat::ReduceTohit] = model.reduce_hit_prob;
  s[Stat::ReduceCrit] = model.reduce_crit_prob;
  s[Stat::ReduceCritPower] = model.reduce_crit_power;
  s[Stat::ReduceKnockback] = model.reduce_knockback;
  return out;
}
