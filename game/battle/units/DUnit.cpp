/*
 * Builds a battle unit's numbers and keeps its run-time state. The constructors set the unit type,
 * call init to bind the object and clear the stat tables, then fill the stats, place the HP bar
 * and, for ordinary units, attach traits. computeBaseStats works out the unsigned base values, and
 * the constructors negate range (and speed, for ordinary units) on the right side. Later changes
 * go to buffStat, which getStat combines with the base and the side's bonus on reading, so base
 * stats stay untouched by buffs. Traits are run by checkTrait, and those due on entry wait until
 * runEntryTraits is called.
 */
#include "battle/units/DUnit.h"

#include <algorithm>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DBuff.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnitHpBar.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "cards/TraitModel.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "equipment/Equip.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "protocol/PlayerData.h"

namespace {

using T = InterDefence::DefenceType;
using Stat = DUnit::Stat;

// The stat formula to use: T is the tutorial battle type for both sides, LT the left side while
// the tutorial flag is set, L the ordinary left side, P the right side in PvP, and E the right
// side elsewhere.
enum class Branch { T, LT, L, P, E };

// The order of tests matters: the tutorial type wins before the side is looked at, and the
// tutorial flag affects the left side alone.
Branch branchOf(bool isLeft) {
  if (InterDefence::type == T::TUTORIAL) return Branch::T;
  if (isLeft) return InterDefence::isTutorial ? Branch::LT : Branch::L;
  return InterDefence::type == T::PVP ? Branch::P : Branch::E;
}

// A multiplier, so the neutral answer is 1, both outside tower battles and when the hook is unset.
float towerRate() {
  if (InterDefence::type != T::TOWER) return 1;
  const auto& rate = BattleHooks::get().towerEnhanceRate;
  return rate ? rate() : 1;
}

// An addition to towerRate, so the neutral answer is 0. In an infinite battle towerRate gives 1,
// and a wave value of 0.5 makes the enemy's rate 1 + 0.5 = 1.5. Waves outside 1 to 5 add nothing.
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

// Signed sums that computeBaseStats adds to the 1 of a ratio, so 0.2 means 20 percent more and
// -0.2 means 20 percent less.
struct InfSums {
  float hp { 0 }, atk { 0 }, def { 0 }, atkSpd { 0 };
};

bool isClassWord(const std::string& w) {
  return w == "sword" || w == "bow" || w == "magic" || w == "spear" || w == "shield" ||
         w == "horse" || w == "car";
}

InfSums infiniteSums(const ArmyModel& model) {
  InfSums s;
  const CardHooks& hooks = CardHooks::get();
  for (const InfiniteBuf& b : InterDefence::infiniteBufView()) {
    bool applies = b.buf_idx1 == "all";
    if (!applies && b.buf_idx1 == "card" && hooks.infBufCharList) {
      const auto* pool = hooks.infBufCharList(b.pool_id);
      applies = pool && std::find(pool->begin(), pool->end(), model.card_id) != pool->end();
    }
    // The word must be a known class as well as equal to the model's type, so a model with some
    // other type word gets no class buff.
    if (!applies) applies = isClassWord(b.buf_idx1) && b.buf_idx1 == model.type;
    if (!applies) continue;
    // A direction other than "up" or "down" gives sign 0, and the buff then changes nothing.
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

// Walks ids from 1 to the size of the puzzle list, so it relies on ids running without gaps from
// 1. The same range serves both sides; just the source of the held puzzle differs. Ids not held,
// or held without a model row, are skipped.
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
    if (!held) continue;
    auto row = held->getModel();
    if (!row) continue;
    // The value depends on how many the holder has in total, so it is asked for per puzzle and
    // cannot be summed from the rows alone.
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

// Gives the first entry with that id, or null, in which case branch P leaves out costume, relation
// and equipment terms.
std::shared_ptr<Card> oppoCard(int cardId) {
  for (const auto& c : InterDefence::oppoCardList)
    if (c && c->card_id == cardId) return c;
  return nullptr;
}

// Decides where the relation bonus goes besides HP: these classes gain attack, and others, such as
// shield and horse, gain defence.
bool relToAttack(const std::string& word) {
  return word == "sword" || word == "bow" || word == "spear" || word == "magic" || word == "car";
}

}  // namespace

// An unknown word falls through to Sword, which is why "sword" has no test of its own.
DUnit::UnitClass DUnit::getClassByString(std::string_view word) {
  if (word == "bow") return UnitClass::Bow;
  if (word == "horse") return UnitClass::Horse;
  if (word == "magic") return UnitClass::Magic;
  if (word == "shield") return UnitClass::Shield;
  if (word == "spear") return UnitClass::Spear;
  if (word == "car") return UnitClass::Car;
  return UnitClass::Sword;
}

// Adds up the matching bonus slots, so a key that appears twice counts twice: base_hp with 100 in
// the first slot and 50 in the third gives 150. A missing hook or costume gives 0.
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

// The branch sets HP, attack and defence, and a shared tail fills in the rest. For full units the
// pattern is (base + fixed) * (1 + sum of ratios) + costume + equipment. With base 1000, fixed
// 150, ratios 0.2 and 0.1, costume 20 and equipment 30, that is 1150 * 1.3 + 50 = 1545. Speed and
// range come out positive whatever the side; the caller turns them.
DUnit::BaseStats DUnit::computeBaseStats(const ArmyModel& model, const SourceCard& card, int grade,
                                         bool isLeft, UnitType type, bool isImmortal) {
  const Branch br = branchOf(isLeft);
  const bool pvp = br == Branch::P;
  const bool unitType = type == UnitType::Unit;
  const float baseHp = model.getHp(card.level, card.reinforce, pvp, false, false);
  const float baseAtk = model.getAttack(card.level, card.reinforce, pvp, false, false);
  const float baseDef = model.getDefence(card.level, card.reinforce, pvp, false, false);

  // Lord terms apply in branches L and P, for every unit type.
  float lHpA = 0, lHpR = 0, lAtkA = 0, lAtkR = 0, lDefA = 0, lDefR = 0;
  float lSpdA = 0, lSpdR = 0, lCritA = 0, lCritR = 0, lCpA = 0, lCpR = 0;
  // These two stay 0 in branches that do not set them, so the shared tail can use them without
  // asking which branch ran.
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
  // The scarecrow bonus needs both the wall type and one of the two pictures; other walls get
  // none.
  const bool scarecrow =
      type == UnitType::Wall && (model.image == "scarecrow" || model.image == "scarecrow_big");
  switch (br) {
    case Branch::T:
      H = baseHp, atk = baseAtk, def = baseDef;
      break;
    case Branch::LT: {
      const float r = towerRate();
      H = r * baseHp, atk = r * baseAtk, def = r * baseDef;
      break;
    }
    case Branch::E: {
      // The two rates are added, not multiplied, because waveRate is 0 when it does not apply.
      const float r = towerRate() + waveRate();
      H = r * baseHp, atk = r * baseAtk, def = r * baseDef;
      break;
    }
    case Branch::L: {
      const InfSums inf =
          InterDefence::infiniteBufView().empty() ? InfSums {} : infiniteSums(model);
      // The attack speed and crit power parts are taken before the early break below, so buildings
      // on the left also receive them through the shared tail.
      infAtkSpd = inf.atkSpd;
      const PuzSums puz = puzzleSums(false);
      puzCritPower = puz.critPower;
      // Other unit types keep their plain base values here apart from a scarecrow's HP. Lord terms
      // reach them just through attack speed, crit and crit power at the end.
      if (!unitType) {
        H = (1 + (scarecrow ? DefenceMain::scarecrowHpRatioBonus : 0)) * baseHp;
        atk = baseAtk, def = baseDef;
        break;
      }
      // When the player does not own the card, the relation, costume and equipment terms stay 0
      // and the rest of the formula still holds.
      auto own = CardData::get(card.targetId, true);
      float rel = 0, cosHp = 0, cosAtk = 0, cosDef = 0, eqHp = 0, eqAtk = 0, eqDef = 0;
      if (own) {
        auto row = CardData::getModel(card.targetId);
        if (row && row->is_relation >= 1)
          rel = RelationData::getRelationLevelIncRateData(own->relation_level, own->grade);
        if (own->costume >= 1) {
          cosHp = getCostumeStat(own->costume, "base_hp");
          cosAtk = getCostumeStat(own->costume, "base_atk");
          cosDef = getCostumeStat(own->costume, "base_def");
        }
        // Must come before the next line, which reads the card's equipment sums. The flag is false
        // for the player's card and true for an opponent's.
        own->procEquipStat(false);
        eqHp = own->addHp, eqAtk = own->addAtk, eqDef = own->addDef;
      }
      // Exactly one of the two gets the relation rate. With a rate of 0.1, a bow has 0.1 on attack
      // and 0 on defence, and a shield the reverse; HP gains it in both cases.
      const float relAtk = relToAttack(model.type) ? rel : 0;
      const float relDef = relToAttack(model.type) ? 0 : rel;
      const float banq = PlayerData::getBanqBufType(1);
      // Costume and equipment are added after the multiplication, so research, relation, puzzle
      // and lord ratios do not enlarge them.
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
      if (oc && oc->costume >= 1) {
        cosHp = getCostumeStat(oc->costume, "base_hp");
        cosAtk = getCostumeStat(oc->costume, "base_atk");
        cosDef = getCostumeStat(oc->costume, "base_def");
      }
      const float hpFix = DefenceMain::pvpEnemyUnitHpFixedBonus;
      // Leaves before the puzzles are summed, so an opponent's buildings get no puzzle bonus, crit
      // power included. They do get the fixed HP bonus and the lord terms.
      if (!unitType) {
        const float sc = scarecrow ? DefenceMain::pvpEnemyScarecrowHpRatioBonus : 0;
        H = (baseHp + hpFix + lHpA) * (1 + sc + lHpR) + cosHp;
        atk = (baseAtk + lAtkA) * (1 + lAtkR) + cosAtk;
        def = (baseDef + lDefA) * (1 + lDefR) + cosDef;
        break;
      }
      const PuzSums puz = puzzleSums(true);
      puzCritPower = puz.critPower;
      float rel = 0, eqHp = 0, eqAtk = 0, eqDef = 0;
      if (oc) {
        auto row = CardData::getModel(card.targetId);
        // The relation level comes from the card passed in, but the grade from the opponent's card
        // in the list.
        if (row && row->is_relation >= 1)
          rel = RelationData::getRelationLevelIncRateData(card.relation_level, oc->grade);
        oc->procEquipStat(true);
        eqHp = oc->addHp, eqAtk = oc->addAtk, eqDef = oc->addDef;
      }
      const float relAtk = relToAttack(model.type) ? rel : 0;
      const float relDef = relToAttack(model.type) ? 0 : rel;
      // Starts with the bonuses for all enemy units; the switch then adds those of the class to
      // the same sums. A general ratio of 0.1 and a class ratio of 0.2 thus give a factor of 1.3,
      // not 1.1 * 1.2 = 1.32.
      float hpRatio = DefenceMain::pvpEnemyUnitHpRatioBonus;
      float atkFix = DefenceMain::pvpEnemyUnitAtkFixedBonus;
      float atkRatio = DefenceMain::pvpEnemyUnitAtkRatioBonus;
      float defFix = DefenceMain::pvpEnemyUnitDefFixedBonus;
      float defRatio = DefenceMain::pvpEnemyUnitDefRatioBonus;
      using C = UnitClass;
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
      H = (baseHp + hpFix + lHpA) * (1 + hpRatio + rel + puz.hp + lHpR) + cosHp + eqHp;
      atk = (baseAtk + atkFix + lAtkA) * (1 + atkRatio + relAtk + puz.atk + banq + lAtkR) + cosAtk +
            eqAtk;
      def = (baseDef + defFix + lDefA) * (1 + defRatio + relDef + puz.def + lDefR) + cosDef + eqDef;
      break;
    }
  }

  BaseStats out;
  out.maxHp = H;
  // An immortal unit starts at half HP with its maximum unchanged, for example 450 of 900. The
  // tutorial branch ignores the flag.
  out.hp = (br != Branch::T && isImmortal) ? H * 0.5f : H;
  auto& s = out.stat;
  // The model stores speed and attack speed in tenths, so a speed of 12 becomes 1.2.
  s[Stat::Speed] = model.speed / 10.0f;
  s[Stat::Range] = model.range;
  // Lord terms are subtracted here, unlike in the other stats. With a stored 20, a lord addition
  // of 0.2, a lord ratio of 0.1 and no infinite buff, the result is (2.0 - 0.2) * 0.9 = 1.62.
  s[Stat::AttackSpeed] = (model.attack_speed / 10.0f - lSpdA) * (1 + infAtkSpd - lSpdR);
  s[Stat::Attack] = atk;
  s[Stat::Defence] = def;
  s[Stat::TOhit] = model.hit_prob;
  s[Stat::Crit] = (model.GetCritProb(grade) + lCritA) * (1 + lCritR);
  s[Stat::CritPower] = (model.GetCritPower(grade) + lCpA) * (1 + puzCritPower + lCpR);
  s[Stat::Knockback] = model.knockback;
  s[Stat::ReduceTohit] = model.reduce_hit_prob;
  s[Stat::ReduceCrit] = model.reduce_crit_prob;
  s[Stat::ReduceCritPower] = model.reduce_crit_power;
  s[Stat::ReduceKnockback] = model.reduce_knockback;
  return out;
}

// --- Construction ---

namespace {

using UT = DUnit::UnitType;

bool isTutorialStage() {
  return InterDefence::isTutorial && InterDefence::sectionId == MapData::tutorialSectionId;
}

}  // namespace

// A castle made from the global castle settings. init has to come before the stats, since it
// clears them, and before the side test, since it sets isLeft.
DUnit::DUnit(engine::Object* obj, DMBase* allyBase) {
  unitType = UT::Castle;
  init(obj, allyBase);
  grade = 1;
  immovable = true;
  maxHp = (DefenceMain::castleBaseHp + DefenceMain::castleHpFixedBonus) *
          (1 + DefenceMain::castleHpRatioBonus);
  hp = maxHp;
  // After the first wave of an infinite battle the castle goes on with the HP it had left, while
  // maxHp stays full so the bar shows the loss.
  if (InterDefence::type == T::INFINITE && WaveLogic::getCurWave() != 1)
    hp = WaveLogic::getRemainCastleHp();
  stat[Stat::Attack] = DefenceMain::castleBaseAtk * (1 + DefenceMain::castleAtkRatioBonus);
  const float range = (DefenceMain::castleBaseRange + DefenceMain::castleRangeFixedBonus) *
                      (1 + DefenceMain::castleRangeRatioBonus);
  stat[Stat::Range] = isTutorialStage() ? 15.0f : range;
  placeRangeMarker(range);
  stat[Stat::AttackSpeed] = 4;
  stat[Stat::ReduceKnockback] = -1;
  // Range carries a direction: negative on the right side, whose targets lie towards smaller x.
  // The turn comes last, so the code above works with positive values.
  if (!isLeft) stat[Stat::Range] = -stat[Stat::Range];
  setHpBarPosition();
  updateHpBar();
}

// A castle made from a card: its values come straight from the model at the given level and rf,
// without the lord, puzzle, costume or equipment terms that computeBaseStats adds.
DUnit::DUnit(const ArmyModel& castle, engine::Object* obj, DMBase* allyBase, int castleLevel,
             int rf) {
  unitType = UT::Castle;
  init(obj, allyBase);
  grade = CardData::getCardGrade(castle.card_id);
  immovable = true;
  hp = maxHp = castle.getHp(castleLevel, rf, false, false, false);
  stat[Stat::Attack] = castle.getAttack(castleLevel, rf, false, false, false);
  stat[Stat::Defence] = castle.getDefence(castleLevel, rf, false, false, false);
  stat[Stat::Speed] = castle.speed / 10.0f;
  stat[Stat::Range] = castle.range;
  stat[Stat::AttackSpeed] = castle.attack_speed / 10.0f;
  stat[Stat::TOhit] = castle.hit_prob;
  stat[Stat::Crit] = castle.GetCritProb(grade);
  stat[Stat::CritPower] = castle.GetCritPower(grade);
  stat[Stat::Knockback] = castle.knockback;
  stat[Stat::ReduceTohit] = castle.reduce_hit_prob;
  stat[Stat::ReduceCrit] = castle.reduce_crit_prob;
  stat[Stat::ReduceCritPower] = castle.reduce_crit_power;
  stat[Stat::ReduceKnockback] = castle.reduce_knockback;
  COUNT_KNOCKBACK = knockbackCount = castle.count_knockback;
  if (!isLeft) stat[Stat::Range] = -stat[Stat::Range];
  setHpBarPosition();
  updateHpBar();
}

// The marker is created hidden, and DefenceMain::castleRange keeps the latest one made. Without
// the template or the unit's object nothing is placed and the old pointer stays.
void DUnit::placeRangeMarker(float range) {
  const auto marker = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load("Defence/Object/arrowRange", engine::AssetKind::Template));
  engine::Object* o = spineObject.get();
  if (!marker || !o) return;
  engine::Object* m = marker->instantiate(DefenceMain::unitLayer.get());
  if (!m) return;
  const engine::Vec3 at = o->position();
  m->setPosition({ at.x + range, 3.5f, at.z });
  m->setActive(false);
  DefenceMain::castleRange = m;
}

namespace {
// Effects a unit's picture holds room for beside its own children.
constexpr std::size_t kPictureEffectRoom = 16;
}  // namespace

// The bar is a pooled object that can outlive the unit, so it is detached from this unit here. It
// is reached through a handle because it may already be gone.
DUnit::~DUnit() {
  unbindCallbacks();
  if (engine::Object* bar = hpBarObj.get())
    if (auto* hb = bar->getComponent<DUnitHpBar>()) hb->detach(this);
}

// Shared by the constructors, and run before they write any stat because it zeroes both stat
// tables. A unit without a base counts as right side and has no opponent.
void DUnit::init(engine::Object* obj, DMBase* allyBase) {
  spineObject = obj;
  ally = allyBase;
  isLeft = allyBase && allyBase->isLeft;
  oppo = allyBase ? allyBase->oppo.lock().get() : nullptr;
  if (obj) {
    condEffTransform = obj->tryFind("Cond");
    sa = obj->getComponent<engine::SkeletonAnimation>();
    // Hit and unit effects hang under the picture while they play: room for
    // them up front, so a unit struck by more at once than before does not
    // grow its picture's list mid-battle (the pooled picture keeps the room).
    obj->reserveChildren(obj->childCount() + kPictureEffectRoom);
  }
  bindCallbacks();
  stat.fill(0);
  buffStat.fill(0);
  // The lowest factor buffs can bring a stat to. Debuffs adding up to 0.9 would leave 0.1 of the
  // base, and getStat uses 0.2 instead.
  statUnderBound.fill(0.2f);
  buffList.clear();
  traitList.clear();
  equipTraitList.clear();
}

DMBase* DUnit::sideOppo() const {
  return ally ? ally->oppo.lock().get() : nullptr;
}

// Picks a random height in the band for the unit's class and derives depth from it, so lower units
// get a smaller z: y 2.0 gives z -1 and y 3.5 gives z 0. x is left as it was. The boss case comes
// first, so a boss is placed whatever its type.
void DUnit::calcUnitPosition(bool asBoss) {
  engine::Random& rnd = BattleRandom::cosmetic();
  float y = 0;
  if (asBoss) {
    y = model && model->boss_type == 2 ? 2.1f : rnd.range(2.75f, 3.19f);
  } else {
    // Buildings keep the place they were given, and return before a random number is drawn.
    if (isBuildingType()) return;
    if (unitClass == UnitClass::Horse)
      y = rnd.range(2.75f, 3.19f);
    else if (unitClass == UnitClass::Car)
      y = rnd.range(3.2f, 3.5f);
    else
      y = rnd.range(2.0f, 2.74f);
  }
  engine::Object* o = spineObject.get();
  if (!o) return;
  o->setPosition({ o->position().x, y, (3.5f - y) / -1.5f });
}

namespace {

template <class Pred>
bool anyTrait(const BattleList<DTrait>& list, Pred pred) {
  for (const DTrait& t : list)
    if (t.trait && pred(*t.trait)) return true;
  return false;
}

}  // namespace

// Looks at the unit's own traits; those from equipment are in equipTraitList and are not searched
// by these three tests.
bool DUnit::hasTraitEffect(std::string_view eff) const {
  return anyTrait(traitList,
                  [eff](const TraitModel& m) { return m.effect1 == eff || m.effect2 == eff; });
}

bool DUnit::hasTraitType(std::string_view type) const {
  return anyTrait(traitList, [type](const TraitModel& m) { return m.type == type; });
}

bool DUnit::hasTraitId(int id) const {
  return anyTrait(traitList, [id](const TraitModel& m) { return m.id == id; });
}

// Runs the traits waiting for this event, the unit's own first and then those from equipment. An
// effect can end the unit or drop the last reference to it, so keep holds it alive until the loops
// finish. While a constructor is still running there is no owner yet and keep is empty.
void DUnit::checkTrait(DTrait::CheckType type, DAtkResult* atkInfo) {
  if (destroyed || !spineObject) return;
  std::shared_ptr<DUnit> keep = weak_from_this().lock();
  auto run = [&](BattleList<DTrait>& list, bool isEquip) {
    for (DTrait& t : list) {
      // Tested again before each trait, because the one just run may have destroyed the unit.
      if (destroyed) return;
      if (!t.trait || t.checkType != type) continue;
      // A trait that has reached its limit of uses or of stacked effects is passed over: with
      // max_apply 2 it is skipped once curApply is 2. The test is for equality, so a limit the
      // counter does not hit sets no bound.
      if (t.curApply == t.trait->max_apply || t.curNest == t.trait->max_nest) continue;
      t.checkTraitCond(this, atkInfo, isEquip);
    }
  };
  run(traitList, false);
  run(equipTraitList, true);
}

// Counts just the part of a heal that fits: at 90 of 100 HP, a heal of 30 adds 10. The room is
// measured from the current hp, so call this before hp is raised.
void DUnit::calcHpToPvp(float num) {
  if (unitType == UT::ProdUnit || !ally) return;
  ally->pvpHp += std::min(num, maxHp - hp);
  const auto& redraw = BattleUiHooks::get().updatePvpHp;
  if (redraw) redraw(ally->isLeft, ally->pvpHp, ally->pvpMaxHp);
}

// --- Stats and buffs ---

float DUnit::getStat(Stat key) const {
  // The unit's own factor is 1 plus its buffs, held at the floor, and the side's bonus is added
  // after the floor. Attack 100 with a buff of 0.3 and a side bonus of 0.1 gives 140. Buildings
  // get no side bonus. The base keeps its sign, so a leftward speed of -1.2 with a 0.5 buff
  // becomes -1.8.
  const float b = buffStat[key];
  const float f = statUnderBound[key];
  const float m = f > 1 + b ? f : 1 + b;
  const float side = isBuildingType() || !ally ? 0.0f : ally->getBaseBuffStat(key);
  // Crit is a chance, so buffs add to it instead of scaling it: 0.1 with a 0.3 buff gives 0.4, and
  // a unit with no base crit still gains from a buff.
  if (key == Stat::Crit) return stat[Stat::Crit] + (m - 1) + side;
  return (m + side) * stat[key];
}

// The up and down words of a stat share one entry, as the direction comes from the buff type and
// not from here. Unknown words fall back to Speed.
DUnit::Stat DUnit::getStatByString(std::string_view eff) {
  if (eff == "AtkSpdDown" || eff == "AtkSpdUp") return Stat::AttackSpeed;
  if (eff == "AtkUp" || eff == "AtkDown") return Stat::Attack;
  if (eff == "DefUp" || eff == "DefDown") return Stat::Defence;
  if (eff == "MoveUp" || eff == "MoveDown") return Stat::Speed;
  if (eff == "CritUp" || eff == "CritDown") return Stat::Crit;
  if (eff == "KnockBackUp") return Stat::Knockback;
  if (eff == "RangeUp") return Stat::Range;
  if (eff == "CritPowerUp") return Stat::CritPower;
  if (eff == "ReduceTohitUp") return Stat::ReduceTohit;
  return Stat::Speed;
}

// Applies a timed stat change and records it in buffList. Castles and types other than buff or
// debuff are ignored, and a debuff meets the immunity test before anything is changed.
void DUnit::setSkillStat(std::string_view type, std::string_view eff, float duration, float num,
                         DTrait* trait, std::string_view image,
                         std::shared_ptr<const CombinationModel> comb_model, bool combBaseIsLeft) {
  if (unitType == UT::Castle) return;
  const bool buff = type == "buff" || type == "Buff";
  const bool debuff = type == "debuff" || type == "Debuff";
  if (!buff && !debuff) return;
  if (debuff && anyTrait(traitList, [](const TraitModel& m) {
        return m.type == "Immune" && m.effect1 == "Debuff";
      }))
    return;
  const Stat s = getStatByString(eff);
  if (buff) {
    // A buff given by an OnBuff trait raises no further OnBuff test, so a
    // trait that buffs its own unit cannot feed on itself.
    if (!inOnBuff) {
      inOnBuff = true;
      checkTrait(DTrait::CheckType::OnBuff);
      inOnBuff = false;
    }
    for (const DTrait& t : traitList)
      if (t.trait && t.trait->check == "UseSkill") setTraitTextObject(t);
  }
  // The record is made only for a change that is applied, so a dropped
  // debuff leaves its trait's nest count as it was.
  if (trait)
    buffList.emplace_back(type, s, duration, num, trait, std::string_view {}, nullptr, true);
  else
    buffList.emplace_back(type, s, duration, num, nullptr, image, std::move(comb_model),
                          combBaseIsLeft);
  // buffStat is a running sum, so a debuff of 0.3 is stored as -0.3 beside whatever is already
  // there. removeSkillStat must later take back the same amount.
  buffStat[s] += buff ? num : -num;
  // Running and attack animations pick up a new speed.
  enterState(state);
  if (!trait) return;
  // A trait's buff shows its ground mark under the unit until it goes back
  // to the pools with the unit.
  if (engine::Object* mark = DefenceObject::showEffect(spineObject.get(), eff, isLeft, true, type))
    effList.emplace_back(mark);
}

// The reverse of the sum in setSkillStat. Pass the type and num the change was made with, or a
// remainder stays on the stat for good. It leaves the record in buffList and the current animation
// alone.
void DUnit::removeSkillStat(std::string_view type, Stat s, float num) {
  if (type == "buff" || type == "Buff")
    buffStat[s] -= num;
  else
    buffStat[s] += num;
}

// Removes a single entry, so effects on the same stat are counted: with two on Attack, ending the
// first keeps the mark visible and ending the second hides it.
void DUnit::traitBuffEffectOff(Stat s) {
  auto it = std::find(bufStatTraitList.begin(), bufStatTraitList.end(), s);
  if (it != bufStatTraitList.end()) bufStatTraitList.erase(it);
  if (!bufStatTraitList.empty()) return;
  if (engine::Object* mark = traitBufEffect.get()) mark->setActive(false);
}

int DUnit::getBuffCount() const {
  return static_cast<int>(
      std::count_if(buffList.begin(), buffList.end(), [](const DBuff& b) { return b.isBuff(); }));
}

// Everything that is not a buff counts as a debuff, so the two counts add up to the size of the
// list.
int DUnit::getDebuffCount() const {
  return static_cast<int>(buffList.size()) - getBuffCount();
}

namespace {

// Counts an image at its first appearance by looking back over the earlier entries, which needs no
// extra storage: images a, a, b give 2. Buffs and debuffs are kept apart, and entries without an
// image are left out.
int distinctImages(const BattleList<DBuff>& list, bool buffs) {
  int n = 0;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->isBuff() != buffs || it->image.empty()) continue;
    bool seen = false;
    for (auto jt = list.begin(); jt != it && !seen; ++jt)
      seen = jt->isBuff() == buffs && jt->image == it->image;
    if (!seen) ++n;
  }
  return n;
}

}  // namespace

int DUnit::getBuffImageCount() const {
  return distinctImages(buffList, true);
}
int DUnit::getDebuffImageCount() const {
  return distinctImages(buffList, false);
}

// --- Barrier entries ---

bool DUnit::hasBarrier(std::string_view type) const {
  return std::any_of(DictBarrier.begin(), DictBarrier.end(),
                     [type](const BarrierEntry& e) { return e.type == type; });
}

// One entry per type, and the first one stays: adding a type again does not replace its barrier.
// To change it, remove the old entry first.
void DUnit::addBarrierEntry(std::string_view type, DBarrier* barrier) {
  if (hasBarrier(type)) return;
  DictBarrier.push_back({ std::string(type), barrier });
}

void DUnit::removeBarrierEntry(std::string_view type) {
  auto it = std::find_if(DictBarrier.begin(), DictBarrier.end(),
                         [type](const BarrierEntry& e) { return e.type == type; });
  if (it != DictBarrier.end()) DictBarrier.erase(it);
}

// --- HP bar and condition marks ---

DUnitHpBar* DUnit::getHpBar() const {
  engine::Object* bar = hpBarObj.get();
  if (!bar) return nullptr;
  // A live component stays on the object it was found on, so the handles
  // alone tell whether it is still the bar's.
  if (engine::Component* c = hpBarComponent.get(); c && hpBarComponentOn == hpBarObj)
    return static_cast<DUnitHpBar*>(c);
  DUnitHpBar* found = bar->getComponent<DUnitHpBar>();
  // A failed search is stored as well, but a null component does not pass the test above, so the
  // next call searches again.
  hpBarComponent = found;
  hpBarComponentOn = hpBarObj;
  return found;
}

// A castle's HP is drawn through the UI hook, since its own bar object is kept hidden.
void DUnit::updateHpBar() {
  if (unitType == UT::Castle) {
    const auto& redraw = BattleUiHooks::get().updateCastleHp;
    if (redraw) redraw(isLeft, hp, maxHp);
    return;
  }
  if (DUnitHpBar* bar = getHpBar()) bar->updateHpBar();
}

namespace {

engine::Object* takeFromPool(std::string_view name) {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  return pools ? pools->Get(name) : nullptr;
}

// The "Cond" marks of the unit template, the places a mark starts from on
// a fresh object and returns to on a reused one.
const engine::Object* templateCond() {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  if (!pools) return nullptr;
  for (const engine::ObjectHandle& h : pools->poolObj)
    if (const engine::Object* t = h.get(); t && t->name() == "SpineObject")
      return t->tryFind("Cond");
  return nullptr;
}

float armyScaleOf(const ArmyModel* model) {
  const int id = model ? model->card_id : 0;
  return CardData::getArmyScale(id, CardData::getCardGrade(id));
}

}  // namespace

// Measures the picture and hangs a pooled bar over it. Scale, class and model must be set before
// this, because they decide the height. width and height are stored even if the pool has no bar,
// and setCondEffPosition needs them.
void DUnit::setHpBarPosition() {
  engine::Object* o = spineObject.get();
  if (!o) return;
  const engine::SkeletonAnimation* s = sa.get();
  const engine::Vec3 e = s ? s->worldHalfExtents() : engine::Vec3 {};
  width = e.x * 0.5f;
  height = e.y * 0.5f;
  const engine::Vec3 scale = o->localScale();
  engine::Object* bar = takeFromPool("HpBarObject");
  if (!bar) return;
  bar->setParent(o, true);
  hpBarObj = bar;
  combinationMark = MarkState::Unknown;
  barIcons = true;
  markModel = nullptr;
  if (DUnitHpBar* hb = bar->getComponent<DUnitHpBar>()) hb->initHpBar(*this);
  bar->setActive(true);
  const float k = unitClass == UnitClass::Car ? 2.0f : 1.5f;
  const int bossType = model ? model->boss_type : 0;
  const float lift = bossType == 1 ? 1.0f : bossType == 2 ? 2.0f : 0.0f;
  // The extents are in world units and the bar's position is local, hence the division by scale:
  // 1.2 * 1.5 / 0.9 = 2.0. A zero scale gives height 0 instead of a division by zero. The boss
  // lift is added afterwards in local units.
  const float y = (scale.y != 0 ? e.y * k / scale.y : 0.0f) + lift;
  bar->setLocalPosition({ 0, y, -12 });
  if (unitType == UT::Castle) bar->setActive(false);
}

void DUnit::placeMark(std::string_view name, float dy) {
  engine::Object* cond = condEffTransform.get();
  engine::Object* mark = cond ? cond->findChild(name) : nullptr;
  if (!mark) return;
  const engine::Object* tc = templateCond();
  const engine::Object* tm = tc ? tc->findChild(name) : nullptr;
  // Starting from the template keeps offsets from piling up on a reused object: a template y of 1
  // and dy of 1.5 give 2.5 each time, not 4 on the second use. The mark's own position serves if
  // the template has none.
  const engine::Vec3 from = tm ? tm->localPosition() : mark->localPosition();
  mark->setLocalPosition({ from.x, from.y + dy, from.z });
}

// Call after setHpBarPosition, whose height and bar position are used here. The object comes from
// a pool, so marks are placed afresh for the new unit's size.
void DUnit::setCondEffPosition() {
  engine::Object* cond = condEffTransform.get();
  if (!cond) return;
  if (engine::Object* freeze = cond->findChild("Freeze")) freeze->setLocalPosition({ 0, 0, 0 });
  placeMark("Electric", 1.5f * height);
  placeMark("Invincible", 2.5f * height);
  if (engine::Object* inv = cond->findChild("Invincible")) {
    const engine::Object* tc = templateCond();
    const engine::Object* tinv = tc ? tc->findChild("Invincible") : nullptr;
    const float k = armyScaleOf(model.get());
    for (std::size_t i = 0; i < inv->childCount(); ++i) {
      engine::Object* c = inv->child(i);
      const engine::Object* tcChild = tinv ? tinv->child(i) : nullptr;
      // The scale is also taken from the template, so a factor of 1.2 does not become 1.44 when
      // the object is used again. Children are matched by index.
      const engine::Vec3 base = tcChild ? tcChild->localScale() : c->localScale();
      c->setLocalScale({ base.x * k, base.y * k, base.z * k });
    }
  }
  const engine::Object* bar = hpBarObj.get();
  // Measured from the bar, so the stun mark also follows the extra lift of a boss bar.
  placeMark("Stun", (bar ? bar->localPosition().y : 0.0f) + height);
  placeMark("Provocation", 1.5f * height);
}

// Adds one entry per call, to be matched by one traitBuffEffectOff for the same stat. The looping
// mark is taken from the pool when first needed, then switched on and off while its handle stays
// live.
void DUnit::traitBuffEffectOn(std::string_view effName) {
  if (unitType == UT::Castle) return;
  bufStatTraitList.push_back(getStatByString(effName));
  if (!traitBufEffect) {
    engine::Object* o = spineObject.get();
    if (engine::Object* mark = o ? takeFromPool("Buff_Loop") : nullptr) {
      mark->setParent(o, false);
      const float k = armyScaleOf(model.get());
      mark->setLocalScale({ k, k, k });
      mark->setLocalPosition({ 0, 0, -0.001f });
      traitBufEffect = mark;
    }
  }
  if (engine::Object* mark = traitBufEffect.get()) mark->setActive(true);
}

// --- The main constructor and the traits made with a unit ---

DUnit::DUnit(std::shared_ptr<const ArmyModel> army, engine::Object* obj, DMBase* allyBase,
             const DefenceCard& card, UnitType type, bool isImmortal)
    : model(std::move(army)) {
  unitType = type;
  cur_defence_card = std::make_shared<DefenceCard>(card);
  level = card.level;
  reinforce = card.reinforce;
  // A script card carries its group's wave, so the wave counts see the unit.
  waveId = card.waveId;
  init(obj, allyBase);
  // Without a model the unit keeps its cleared stats and gets no HP bar, position or traits.
  if (!model) return;
  const auto row = CardData::getModel(model->card_id);
  const int rowGrade = row ? row->grade : 0;
  // The grade comes from the player's own card on the left, from the passed card in PvP if it has
  // one, and otherwise from the card table. It must be settled before computeBaseStats, which uses
  // it for crit.
  if (isLeft) {
    const auto own = row ? CardData::get(row->id, true) : nullptr;
    grade = own ? own->grade : rowGrade;
  } else if (InterDefence::type == T::PVP && card.grade >= 1) {
    grade = card.grade;
  } else {
    grade = rowGrade;
  }
  isBoss = card.isBoss;
  unitClass = getClassByString(model->type);
  engine::Object* o = spineObject.get();
  auto scaleBy = [o](float k) {
    if (!o) return;
    const engine::Vec3 s = o->localScale();
    o->setLocalScale({ s.x * k, s.y * k, s.z * k });
  };
  if (unitClass == UnitClass::Car) scaleBy(0.8f);
  const SourceCard source { card.targetId, card.level, card.reinforce, card.grade,
                            card.relation_level };
  const BaseStats b = computeBaseStats(*model, source, grade, isLeft, type, isImmortal);
  hp = b.hp;
  maxHp = b.maxHp;
  stat = b.stat;
  COUNT_KNOCKBACK = knockbackCount = model->count_knockback;
  attackType = model->attack_type;
  // Multiplies the car factor above, so a car with army scale 1.2 ends at 0.8 * 1.2 = 0.96 of its
  // size. This has to come before the bar and the marks are placed, as both depend on the final
  // size.
  scaleBy(CardData::getArmyScale(model->card_id, grade));
  setHpBarPosition();
  setCondEffPosition();
  // Right-side units move and reach towards smaller x, so both values turn negative after the
  // unsigned calculation.
  if (!isLeft) {
    stat[Stat::Speed] = -stat[Stat::Speed];
    stat[Stat::Range] = -stat[Stat::Range];
  }
  updateHpBar();
  hitCount = 0;
  atkCount = 0;
  calcUnitPosition(false);
  attachTraits();
  // The entry phase: its animation and its timer.
  enterState(UnitState::None);
  // Trait checks are put off because no shared pointer owns the unit until its constructor has
  // returned, and checkTrait needs one to keep the unit alive.
  entryTraitsPending = true;
}

void DUnit::runEntryTraits() {
  if (!entryTraitsPending) return;
  // Cleared before the checks, so a second call, even one made by a trait's effect, does not run
  // the entry traits again.
  entryTraitsPending = false;
  checkTrait(DTrait::CheckType::OnInit);
  checkTrait(DTrait::CheckType::OnAlive);
}

// Id 0 and ids without a row add nothing. Slots 1 to 4 give a timed trait its own timer at index
// slot - 1; equipment passes slot 0 and so sets no timer.
void DUnit::addTrait(BattleList<DTrait>& list, int traitId, int slot) {
  if (traitId == 0) return;
  auto row = CardData::getTraitModel(traitId);
  if (!row) return;
  list.emplace_back(this, row, DefenceStage::t);
  if (slot >= 1 && slot <= 4 && list.back().checkType == DTrait::CheckType::TimeCheck) {
    traitCheckTime[static_cast<std::size_t>(slot - 1)] = row->cond_value;
    timedTraits = true;
  }
}

namespace {

struct PieceTraits {
  int enhance { 0 };
  int trait { 0 };
  int trait2 { 0 };
};

// Brings the player's and the opponent's equipment into one form. An empty slot, an unknown piece
// or an unset hook gives nullopt, and the caller skips that slot.
std::optional<PieceTraits> equipPiece(int equipId, bool pvp) {
  if (equipId == 0) return std::nullopt;
  if (pvp) {
    auto it = InterDefence::oppoEquipDict.find(equipId);
    if (it == InterDefence::oppoEquipDict.end() || !it->second) return std::nullopt;
    return PieceTraits { it->second->enhance, it->second->trait, it->second->trait2 };
  }
  const auto& slot = BattleHooks::get().playerEquip;
  const auto piece = slot ? slot(equipId) : std::nullopt;
  if (!piece) return std::nullopt;
  return PieceTraits { piece->enhance, piece->trait, piece->trait2 };
}

}  // namespace

// Needs a model. Traits come from an actual card, with its slots and equipment, when the unit has
// one, and otherwise from the model's row.
void DUnit::attachTraits() {
  const int id = model->card_id;
  auto cardTraits = [this](const Card& c, bool pvp) {
    const auto row = CardData::getModel(c.card_id);
    const int slots = CardData::GetTraitSlot(row ? row->getType() : 0, c.grade);
    const int ids[] = { c.trait1, c.trait2, c.trait3, c.trait4 };
    // The first trait needs no open slot; the others need their slot number. With 3 slots, traits
    // 1 to 3 are added, and with 0 just the first.
    for (int s = 1; s <= 4; ++s)
      if (s == 1 || slots >= s) addTrait(traitList, ids[s - 1], s);
    for (int equipId : { c.equip1, c.equip2, c.equip3 }) {
      const auto piece = equipPiece(equipId, pvp);
      if (!piece) continue;
      // The two steps add up: a piece at 9 gives no trait, at 15 its first, and at 20 both.
      if (piece->enhance >= 10) addTrait(equipTraitList, piece->trait, 0);
      if (piece->enhance >= 20) addTrait(equipTraitList, piece->trait2, 0);
    }
  };
  if (isLeft) {
    const auto own = CardData::get(id, true);
    // Produced units take the model's traits even when the player owns the card.
    if (own && unitType != UT::ProdUnit) {
      cardTraits(*own, false);
    } else {
      addTrait(traitList, model->trait, 1);
      if (model->trait != 0) addTrait(traitList, model->trait2, 2);
    }
    return;
  }
  if (InterDefence::type == T::PVP) {
    // If the opponent's list holds the card more than once, the last entry supplies the traits.
    // With no entry, the model's traits below are used.
    std::shared_ptr<Card> last;
    for (const auto& c : InterDefence::oppoCardList)
      if (c && c->card_id == id) last = c;
    if (last) {
      cardTraits(*last, true);
      return;
    }
  }
  addTrait(traitList, model->trait, 1);
  addTrait(traitList, model->trait2, 2);
  addTrait(traitList, model->trait3, 3);
  if (InterDefence::type == T::PVP) addTrait(traitList, model->trait4, 4);
}
