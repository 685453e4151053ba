/*
 * Tests a unit's passive trait against its condition word and applies the effect its row
 * describes. The constructor turns the row's words and numbers into a check moment and a text
 * look; after that checkTraitCond drives everything, asking condHolds first and then handing the
 * row's type to doTraitEffect. Effects write straight into the attack result, the units' chain,
 * the side or the summoning calls, so the outcome depends on when the trait is tested. The revival
 * counts in DefenceMain::listRebirthCount are shared between the condition and the effect.
 */
#include "battle/skills/DTrait.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DAtkResult.h"
#include "battle/sides/DBuff.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/TraitModel.h"
#include "shell/Log.h"

namespace {

using C = DTrait::CheckType;

// Words match by exact spelling and case. The array size has to follow the number of rows: too few
// rows would leave entries with an empty word that maps to OnAtk.
constexpr std::array<std::pair<std::string_view, C>, 17> kCheckWords { {
    { "OnAtk", C::OnAtk },
    { "OnHit", C::OnHit },
    { "AfterAtk", C::AfterAtk },
    { "AfterHit", C::AfterHit },
    { "AfterDmgCalc", C::AfterDmgCalc },
    { "EndAtk", C::EndAtk },
    { "TimeCheck", C::TimeCheck },
    { "AllyDead", C::AllyDead },
    { "UseSkill", C::UseSkill },
    { "SummonObj", C::SummonObj },
    { "OnInit", C::OnInit },
    { "OnDie", C::OnDie },
    { "OnBuff", C::OnBuff },
    { "OnHeal", C::OnHeal },
    { "OnDebuff", C::OnDebuff },
    { "OnAlive", C::OnAlive },
    { "AfterSkillHit", C::AfterSkillHit },
} };

}  // namespace

DTrait::CheckType DTrait::checkTypeOf(std::string_view word) {
  for (const auto& [name, type] : kCheckWords)
    if (name == word) return type;
  return CheckType::OnAtk;
}

// The row is moved into the member first, because setTraitType reads the id through `trait`.
// Without a row the trait keeps the defaults OnAtk and NONE, and checkTraitCond ignores it.
DTrait::DTrait(DUnit* owner, std::shared_ptr<const TraitModel> row, float time)
    : unit(owner), trait(std::move(row)), initTime(time) {
  if (!trait) return;
  setTraitType(trait->category);
  checkType = checkTypeOf(trait->check);
}

void DTrait::setTraitType(int category) {
  switch (category) {
    case 1:
    case 2:
      traitType = TraitType::ATTACK;
      return;
    case 3:
    case 4:
      traitType = TraitType::DEFENCE;
      return;
    case 5:
    case 6:
      traitType = TraitType::SUPPORT;
      return;
    default:
      break;
  }
  // Reached for categories outside 1 to 6. A missing row counts as id 0 and so ends as NONE.
  switch (trait ? trait->id : 0) {
    case 10002:
    case 10003:
    case 10005:
    case 10006:
    case 10117:
    case 10131:
      traitType = TraitType::ATTACK;
      break;
    case 10007:
      traitType = TraitType::DEFENCE;
      break;
    default:
      traitType = TraitType::NONE;
      break;
  }
}

namespace {

using UC = DUnit::UnitClass;
using UT = DUnit::UnitType;

bool isMelee(UC c) {
  return c == UC::Sword || c == UC::Spear || c == UC::Car || c == UC::Horse;
}

bool isShot(UC c) {
  return c == UC::Bow || c == UC::Magic;
}

// Also false for null, so a condition that passes this test may read the unit's class afterwards.
bool notCastle(const DUnit* u) {
  return u && u->unitType != UT::Castle;
}

// A whole number written in the row's text fields (summon ids, levels,
// splash counts); none when the text is not one.
std::optional<int> wholeNumber(const std::string& text) {
  int v = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading blanks or plus sign and reports overflow. The end check turns down
  // a partial number such as "12a", which would otherwise read as 12.
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// Visits the side's list head to tail. A unit killed on the way keeps its
// own links, so the walk steps on from it; each visited unit is held while
// it is visited.
template <class Fn>
void forEachUnit(DMBase* side, Fn fn) {
  if (!side) return;
  for (DUnit* u = side->headUnit.get(); u;) {
    std::shared_ptr<DUnit> hold = u->shared_from_this();
    DUnit* next = u->nextUnit.get();
    fn(*u);
    u = next;
  }
}

void mark(DUnit& u, const std::string& eff, const std::string& type, const DTrait* t) {
  const auto& play = BattleHooks::get().playBuffEffect;
  if (play) play(u, eff, type, t);
}

void particle(const std::string& name, const DUnit& at, bool enemy) {
  const auto& play = BattleHooks::get().playAttackParticle;
  if (!play) return;
  // Without a spine object the particle plays at the zero position.
  const engine::Object* o = at.getSpineObject();
  play(name, o ? o->position() : engine::Vec3 {}, enemy);
}

// Gives 0 for an id outside the list, the same as for an entry not used yet; callers that must
// tell them apart ask hasRebirthEntry.
int rebirthCount(int id) {
  const auto& list = DefenceMain::listRebirthCount;
  return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)]
                                                               : 0;
}

bool hasRebirthEntry(int id) {
  return id >= 0 && static_cast<std::size_t>(id) < DefenceMain::listRebirthCount.size();
}

// The position in the deck of the first card with the id; -1 without one.
int deckPosition(const std::vector<std::shared_ptr<Card>>& deck, int cardId) {
  // Empty slots are passed over but still counted, so the result is the real slot number.
  for (std::size_t i = 0; i < deck.size(); ++i)
    if (deck[i] && deck[i]->card_id == cardId) return static_cast<int>(i);
  return -1;
}

}  // namespace

void DTrait::checkTraitCond(DUnit* u, DAtkResult* atkInfo, bool isEquip) {
  if (!u || u != unit || !trait) return;
  is_equip_trait = isEquip;
  if (!condHolds(*u, atkInfo)) return;
  // Counts conditions that held, not effects that worked: it rises before the effect runs, and
  // some effects return without changing anything.
  ++curApply;
  doTraitEffect(trait->type, atkInfo);
  // isActive mutes the floating text alone; the effect above has run either way. The text comes
  // last because the effect may have destroyed the owner.
  if (isActive && !u->isDestroyed()) u->setTraitTextObject(*this);
}

bool DTrait::condHolds(DUnit& u, const DAtkResult* a) {
  const std::string& c = trait->cond;
  const float v = trait->cond_value;
  if (c == "isUnit" || c == "active") return true;
  if (c == "none") {
    // The condition holds, but the trait works silently: checkTraitCond shows no text for it.
    isActive = false;
    return true;
  }
  if (c == "probHit") {
    // Once the revivals counted for this id reach max_apply, the text is muted, matching the limit
    // at which doTraitEffect refuses a counted revival. The chance below is still rolled, so the
    // gameplay random sequence advances all the same.
    if (u.rebirthId != -1 && trait->max_apply > 0 && hasRebirthEntry(u.rebirthId) &&
        rebirthCount(u.rebirthId) >= trait->max_apply)
      isActive = false;
    return BattleRandom::gameplay().value() < v;
  }
  // The share of health left, border included: 25 of 100 holds for a value of 0.25. The maxHp test
  // prevents a division by zero.
  if (c == "checkHp") return u.maxHp > 0 && u.hp / u.maxHp <= v;
  // Every other word reads the attack: without one it never holds.
  if (!a) return false;
  const DUnit* atk = a->atkUnit;
  const DUnit* tgt = a->targetUnit;
  const bool isAtk = atk == &u;
  const bool isTgt = tgt == &u;
  // Holds on the attack whose number equals the value, so 1 means the first and 3 the third.
  if (c == "firstAtk") return isAtk && static_cast<float>(u.atkCount) == v;
  if (c == "isHit") return a->isHit && isAtk;
  if (c == "isCrit" || c == "isCritProb") {
    // At AfterHit the owner is the one struck, so the critical hit must have landed on it; at
    // other moments the owner must have dealt it. The random roll is drawn after these tests, and
    // for isCritProb alone.
    const bool side = checkType == CheckType::AfterHit ? isTgt : isAtk;
    if (!a->isCrit || !side) return false;
    return c == "isCrit" || BattleRandom::gameplay().value() < v;
  }
  if (c == "atkCount" || c == "hitCount") {
    // A period of 0 or less has no multiples: the condition never holds.
    const int n = static_cast<int>(v);
    if (n <= 0) return false;
    // With a value of 3 an attacking owner passes at attacks 3, 6 and 9. The test for at least 1
    // is needed because 0 is a multiple of every period.
    if (c == "atkCount" && isAtk && u.atkCount >= 1 && u.atkCount % n == 0) return true;
    return isTgt && u.hitCount >= 1 && u.hitCount % n == 0;
  }
  // The value is the number of a UnitClass, cut to a whole number, so reordering that enum changes
  // what the rows mean.
  if (c == "atkTo")
    return isAtk && notCastle(tgt) && static_cast<int>(tgt->unitClass) == static_cast<int>(v);
  if (c == "atkToMelee") return isAtk && notCastle(tgt) && isMelee(tgt->unitClass);
  if (c == "atkToShot") return isAtk && notCastle(tgt) && isShot(tgt->unitClass);
  if (c == "atkBy") return atk && isTgt && static_cast<int>(atk->unitClass) == static_cast<int>(v);
  if (c == "atkByMelee") return atk && isTgt && isMelee(atk->unitClass);
  if (c == "atkByShot") return atk && isTgt && isShot(atk->unitClass);
  if (c == "isSiege") return isAtk && tgt && (tgt->isBuildingType() || tgt->unitClass == UC::Car);
  if (c == "isTargetDead") return isAtk && a->isTargetDeath;
  if (c == "isTargetDebuff" || c == "isTargetBuff") {
    if (!tgt) return false;
    const bool debuff = c == "isTargetDebuff";
    // One matching entry is enough. The owner need not be the attacker here, so the word can also
    // hold for an owner that is itself the target.
    return std::any_of(tgt->buffList.begin(), tgt->buffList.end(),
                       [debuff](const DBuff& b) { return debuff ? b.isDebuff() : b.isBuff(); });
  }
  // Holds for attackers of the left side alone; the same trait on a right-side unit does not fire.
  if (c == "isTargetUnit" || c == "isTargetNpcUnit")
    return tgt && !tgt->isBuildingType() && u.isLeft && isAtk;
  if (c == "isDead") return a->isTargetDeath && isTgt;
  // An unlisted condition word never holds, so a misspelt one leaves the trait without effect.
  return false;
}

// Both effects share the row's duration. Callers pass withSecond as false when effect2 is the word
// "range", since value2 is then a distance and not a strength.
void DTrait::applyBuff(DUnit& target, std::string_view type, bool withSecond) {
  const std::string kind(type);
  target.setSkillStat(kind, trait->effect1, trait->duration, trait->value1, this, {}, nullptr,
                      true);
  mark(target, trait->effect1, kind, this);
  if (!withSecond) return;
  target.setSkillStat(kind, trait->effect2, trait->duration, trait->value2, this, {}, nullptr,
                      true);
  mark(target, trait->effect2, kind, this);
}

void DTrait::splash(const DAtkResult& a, float fromX) {
  DUnit* target = a.targetUnit;
  DUnit* owner = unit;
  if (!target || !owner) return;
  // For splash rows the target field holds a count. Text that is not a number, zero and negatives
  // all mean no limit.
  const int count = wholeNumber(trait->target).value_or(0);
  std::shared_ptr<DUnit> holdTarget = target->shared_from_this();
  int visited = 0;
  // Starts behind the target, so the target itself takes no splash.
  for (DUnit* u = target->nextUnit.get(); u; ++visited) {
    // Counts units looked at, not units hit: with a count of 2, the two after the target are
    // considered, and one out of reach still uses up its place.
    if (count >= 1 && visited >= count) break;
    std::shared_ptr<DUnit> hold = u->shared_from_this();
    DUnit* next = u->nextUnit.get();
    const float bound = u->getBound();
    const float d = trait->value2;
    // The reach has one border. For a left-side owner with fromX 100 and value2 30, a bound up to
    // 130 is hit, however far below 100 it lies.
    if (owner->isLeft ? bound <= fromX + d : bound >= fromX - d)
      u->attackBySplash(owner, a, trait->value1);
    u = next;
  }
}

// Picks the effect by the type word; an unknown word changes nothing. It tests no condition
// itself, so a direct caller skips condHolds and the curApply count.
void DTrait::doTraitEffect(std::string_view type, DAtkResult* atkInfo) {
  if (!trait || !unit) return;
  if (atkInfo) {
    // Recorded before the effect is chosen, so the attack also lists traits whose effect then does
    // nothing.
    atkInfo->addTrait(this);
  } else if (InterDefence::isTestMode) {
    const auto& log = BattleHooks::get().toolTraitLog;
    if (log) log(*this);
  }
  DUnit& owner = *unit;
  // Keeps the owner alive through effects that may kill it. Locking the weak pointer gives null,
  // where shared_from_this would throw, for an owner no shared_ptr holds.
  std::shared_ptr<DUnit> holdOwner = owner.weak_from_this().lock();
  DMBase* own = owner.getAlly();
  DMBase* opp = owner.getOppo();
  const TraitModel& t = *trait;
  const std::string& target = t.target;
  const float ox = owner.x();
  const bool left = owner.isLeft;
  auto inReach = [left](const DUnit& u, float p, float d) {
    return left ? u.getBound() <= p + d : u.getBound() >= p - d;
  };
  DUnit* atkTarget = atkInfo ? atkInfo->targetUnit : nullptr;

  if (type == "DmgAdd") {
    // Works on the running figure, so traits compound: 100 with two traits of 0.2 becomes 120,
    // then 144.
    if (atkInfo) atkInfo->finalDamage += atkInfo->finalDamage * t.value1;
  } else if (type == "DmgDec") {
    // The floor of 0 keeps a share above 1 from turning damage negative.
    if (atkInfo)
      atkInfo->finalDamage = std::max(0.0f, atkInfo->finalDamage - atkInfo->finalDamage * t.value1);
  } else if (type == "DmgUp") {
    if (!atkInfo) return;
    if (t.effect1 == "DmgAdd")
      atkInfo->atk += atkInfo->atk * t.value1;
    else if (t.effect1 == "CritAtkUp")
      atkInfo->criPower += t.value1;
  } else if (type == "DmgDown") {
    if (atkInfo) atkInfo->atk = std::max(0.0f, atkInfo->atk - atkInfo->atk * t.value1);
  } else if (type == "CriDmg") {
    if (atkInfo) atkInfo->isCrit = true;
  } else if (type == "SkipDef") {
    // Leaves the remaining share of defence: 50 with a value of 0.3 becomes 35.
    if (atkInfo) atkInfo->def *= 1 - t.value1;
  } else if (type == "Cond") {
    auto give = [this, &t](DUnit& u) { u.setUnitCond(t.effect1, t.duration, t.value1, this, 0); };
    if (target == "AllyUnit")
      forEachUnit(own, give);
    else if (target == "OppoUnit")
      forEachUnit(opp, give);
    else if (target == "atkTarget" && atkTarget)
      give(*atkTarget);
    else if (target == "Self")
      give(owner);
  } else if (type == "Buff" || type == "Debuff") {
    const bool second = !t.effect2.empty();
    if (target == "AllyUnit" || target == "OppoUnit") {
      // For a whole side, "range" in effect2 turns value2 into the reach from the owner, and only
      // the first effect is given. Buildings are skipped in both forms.
      const bool ranged = t.effect2 == "range";
      forEachUnit(target == "AllyUnit" ? own : opp, [&](DUnit& u) {
        if (u.isBuildingType()) return;
        if (ranged) {
          if (inReach(u, ox, t.value2)) applyBuff(u, type, false);
        } else {
          applyBuff(u, type, second);
        }
      });
    } else if (target == "atkTarget" && atkTarget) {
      applyBuff(*atkTarget, type, second);
    } else if (target == "Self") {
      applyBuff(owner, type, second);
    }
  } else if (type == "BaseBuff") {
    // Aimed at the opposing side it changes nothing.
    if (target != "AllyUnit" || !own) return;
    own->setBaseBuffStat(type, t.effect1, t.duration, t.value1, this);
    if (!t.effect2.empty()) own->setBaseBuffStat(type, t.effect2, t.duration, t.value2, this);
  } else if (type == "Evasion") {
    if (atkInfo && atkTarget == &owner) atkInfo->isHit = false;
  } else if (type == "Heal") {
    if (t.effect1 == "Heal" && target == "Self") {
      // A dead owner is not healed, though the effect mark still plays.
      if (owner.hp > 0) owner.healBySkill(owner.maxHp * t.value1, 0);
      mark(owner, t.effect1, {}, this);
    } else if (t.effect1 == "Heal" && target == "AllyUnit") {
      forEachUnit(own, [&](DUnit& u) {
        if (u.isBuildingType() || u.hp <= 0) return;
        const float b = u.getBound();
        const float d = t.value2;
        if (t.effect2 == "range" && !inReach(u, ox, d)) return;
        // "range2" covers the stretch behind the owner. For a left-side owner at 300 with value2
        // 100, bounds from 200 up to but not including 300 are healed; the right side mirrors
        // this.
        if (t.effect2 == "range2" && !(left ? ox - d <= b && b < ox : ox < b && b <= ox + d))
          return;
        u.healBySkill(u.maxHp * t.value1, 0);
      });
    } else if (t.effect1 == "Vamp" && atkInfo) {
      owner.healBySkill(atkInfo->finalDamage * t.value1, 0);
    }
  } else if (type == "Summon") {
    // Here target is the army id and effect1 the level, both written as text. Nothing is summoned
    // unless both are whole numbers.
    const auto id = wholeNumber(t.target);
    const auto level = wholeNumber(t.effect1);
    if (!id || !level || !own) {
      Log::w("summon trait ", t.id, " without an army id and level: \"", t.target, "\", \"",
             t.effect1, "\"");
      return;
    }
    const bool pvp = InterDefence::type == InterDefence::DefenceType::PVP;
    float x = ox;
    if (pvp) {
      const int k = deckPosition(left ? InterDefence::playerCardList : InterDefence::oppoCardList,
                                 owner.model ? owner.model->card_id : 0);
      // Deck slots share six spawn points: slot 8 uses point 2. A card not found in the deck
      // leaves the summon at the owner's place.
      if (k >= 0) x = own->pvpGenPoint[static_cast<std::size_t>(k % 6)];
    }
    // A fractional amount rounds up: 2.5 gives three units, and 0 or less gives none.
    for (int i = 0; static_cast<float>(i) < t.value1; ++i) {
      if (pvp)
        DefenceMain::makeSummonUnit(*own, *id, *level, -1, x);
      else
        DefenceMain::makeUnit(*own, *id, *level, -1, false, 0);
    }
  } else if (type == "Knockback") {
    if (target == "atkTarget") {
      if (atkTarget && !atkTarget->isBuildingType())
        atkTarget->checkKnockback(t.value1, 1, DUnit::knockbackType::Trait);
    } else if (target == "OppoUnit") {
      // "genRange" measures the reach from the side's spawn point, so it does not move with the
      // owner.
      const float ref = t.effect2 == "genRange" && own ? own->genPoint : ox;
      forEachUnit(opp, [&](DUnit& u) {
        if (!u.isBuildingType() && inReach(u, ref, t.value2))
          u.checkKnockback(t.value1, t.duration, DUnit::knockbackType::Trait);
      });
    }
  } else if (type == "SplashDmg") {
    // Reach is measured from the target here, but from the owner for the arrow and spear kinds
    // below, so the same value2 covers different ground.
    if (atkInfo && atkTarget) splash(*atkInfo, atkTarget->x());
  } else if (type == "ArrowSplash" || type == "SpearSplash") {
    if (atkInfo) splash(*atkInfo, ox);
  } else if (type == "Kamikaze" || type == "Thorn") {
    if (target != "OppoUnit") return;
    const bool kamikaze = type == "Kamikaze";
    float damage = 0;
    // The damage is fixed before the walk, so all units in reach are dealt the same amount.
    // AttackRatio takes a share of maxHp: 500 with 0.4 gives 200. HpRatio uses the health left and
    // exists for Kamikaze alone; Thorn with it returns here.
    if (t.effect2 == "AttackRatio")
      damage = owner.maxHp * t.value2;
    else if (t.effect2 == "DefRatio")
      damage = owner.getStat(DUnit::Stat::Defence) * t.value2;
    else if (kamikaze && t.effect2 == "HpRatio")
      damage = owner.hp * t.value2;
    else
      return;
    forEachUnit(opp, [&](DUnit& u) {
      if (inReach(u, ox, t.value1)) u.attackBySkill(damage, {}, 0);
    });
    if (kamikaze && t.effect2 != "HpRatio") particle("car_attack", owner, false);
    if (!kamikaze) particle("reflect", owner, !left);
  } else if (type == "MoneyUp") {
    if (!left || !own) return;
    // Capped at the side's maximum: 95 plus 10 with a maximum of 100 gives 100.
    own->money = std::min(own->money + t.value1, own->getMaxMoney());
    const auto& redraw = BattleUiHooks::get().updateMoney;
    if (redraw) redraw(own->money, own->getMaxMoney());
    mark(owner, t.effect1, {}, this);
  } else if (type == "Rebirth" || type == "Immortality") {
    // A revival in PvP comes only from Immortality.
    const bool pvp = InterDefence::type == InterDefence::DefenceType::PVP;
    if ((type == "Rebirth" && pvp) || !own || !owner.model) return;
    const int cardId = owner.model->card_id;
    const int id = owner.rebirthId;
    const bool counted = id != -1 && t.max_apply >= 1;
    // Without a rebirth id or a limit, Rebirth summons a fresh unit and touches no count.
    // Immortality in the same case does nothing.
    if (type == "Rebirth" && !counted) {
      DefenceMain::makeUnit(*own, cardId, owner.level, -1, false, 0);
      return;
    }
    if (!counted || !hasRebirthEntry(id) || rebirthCount(id) >= t.max_apply) return;
    // Counted before the unit is made, and the id is passed on to makeUnit. With max_apply 2 the
    // count goes 0, 1, 2, and the third attempt is refused.
    ++DefenceMain::listRebirthCount[static_cast<std::size_t>(id)];
    const bool immortal = type == "Immortality";
    DefenceMain::makeUnit(*own, cardId, owner.level, id, immortal, immortal ? ox : 0);
  } else if (type == "SetHp") {
    if (target != "Self") return;
    // An absolute amount, not a share of maxHp.
    owner.hp = t.value1;
    owner.updateHpBar();
  } else if (type == "StatUp") {
    if (target != "Self") return;
    if (t.effect1 == "HpUp") {
      owner.maxHp += owner.maxHp * t.value1;
      // Fills the unit to its new maximum, so a wounded one is healed as well: 40 of 100 with a
      // value of 0.5 becomes 150 of 150.
      owner.hp = owner.maxHp;
      owner.updateHpBar();
    } else if (t.effect1 == "DefUp") {
      // Changes the stat itself and takes no duration; repeated firing compounds.
      owner.stat[DUnit::Stat::Defence] += owner.stat[DUnit::Stat::Defence] * t.value1;
    }
  }
}
