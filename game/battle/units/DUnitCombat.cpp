// What a lane unit does each tick and on each animation event, and what a
// strike, a skill, a heal, a knockback or a condition does to it.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DAtkResult.h"
#include "battle/sides/DBarrier.h"
#include "battle/sides/DBuff.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DShot.h"
#include "battle/skills/DSkillEff.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"
#include "battle/units/DUnitHpBar.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/TraitModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "shell/SoundManager.h"

namespace {

using T = InterDefence::DefenceType;
using UT = DUnit::UnitType;
using US = DUnit::UnitState;
using UC = DUnit::UnitCond;
using C = DUnit::UnitClass;
using Stat = DUnit::Stat;

void sound(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3");
}

// A unit of a card above grade 4 strikes with the "_s" variant of a sound.
void unitSound(const DUnit& u, std::string_view name) {
  const bool strong = u.model && CardData::getCardGrade(u.model->card_id) > 4;
  sound(strong ? std::string(name) + "_s" : std::string(name));
}

bool modeIs(T t) {
  return InterDefence::type == t;
}

// A string shorter than the prefix yields a shorter substr, which compares unequal, so no length
// check is needed.
bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool isDoll(const DUnit& u) {
  return u.model && startsWith(u.model->image, "doll");
}

int bossType(const DUnit& u) {
  return u.model ? u.model->boss_type : 0;
}

// The side's base buff of a stat, 0 for buildings.
float sideBuff(const DUnit& u, Stat s) {
  return u.isBuildingType() || !u.getAlly() ? 0.0f : u.getAlly()->getBaseBuffStat(s);
}

DUnit* oppoHead(const DUnit& u) {
  DMBase* o = u.getOppo();
  return o ? o->headUnit.get() : nullptr;
}

}  // namespace

// --- Conditions ---

DUnit::DUnitCond::DUnitCond(UnitCond c, float d, float eff, DTrait* t, float ratio) {
  // A None condition keeps its default values and is not counted against the trait.
  if (c == UnitCond::None) return;
  cond = c;
  startTime = DefenceStage::t;
  duration = d;
  effNum = eff;
  trait = t;
  perRatio = ratio;
  // Each running condition occupies one nest of its trait, and isCondEnd gives it back. The trait
  // is held as a plain pointer, so it must outlive the condition.
  if (trait) ++trait->curNest;
}

// Asks whether the time is up, but a true answer also frees the trait's nest. It must therefore
// return true once per condition, followed by removal from the list, as checkBuff does. With
// duration 4 and perRatio 0.25 the condition ends 5 after startTime.
bool DUnit::DUnitCond::isCondEnd() {
  // The stretch applies to the requested length, not to the clock's value,
  // so a condition made late in a battle lasts as long as an early one.
  if (DefenceStage::t < startTime + duration * (1 + perRatio)) return false;
  if (trait && trait->curNest > 0) --trait->curNest;
  return true;
}

DUnit::UnitCond DUnit::getCondByString(std::string_view w) {
  if (w == "Stun") return UnitCond::Stun;
  if (w == "Freeze") return UnitCond::Freeze;
  if (w == "Electric") return UnitCond::Electric;
  if (w == "Poison") return UnitCond::Poison;
  if (w == "heal_dot") return UnitCond::Heal_Dot;
  if (w == "Invincible" || w == "invincible") return UnitCond::Invincible;
  return UnitCond::None;
}

// Returns 1 for a stun, 2 for a freeze and -1 for neither. The first of the two in condList
// decides, so a unit frozen and then stunned reports 2 until the freeze is erased.
int DUnit::checkCondCC() const {
  for (const DUnitCond& c : condList) {
    if (c.cond == UnitCond::Stun) return 1;
    if (c.cond == UnitCond::Freeze) return 2;
  }
  return -1;
}

void DUnit::setCondMark(std::string_view name, bool on) {
  engine::Object* cond = condEffTransform.get();
  if (engine::Object* mark = cond ? cond->findChild(name) : nullptr) mark->setActive(on);
}

// Adds a condition by its word, shows its mark and sets the flags it needs; checkBuff undoes all
// this when the condition ends. Castles take no conditions.
void DUnit::setUnitCond(std::string_view word, float duration, float num, DTrait* trait,
                        float ratio) {
  if (unitType == UT::Castle) return;
  const UnitCond c = getCondByString(word);
  // Healing and invincibility are welcome effects, so they skip the immunity test. Any other word,
  // even an unknown one, is first stopped by an Immune trait against Debuff, which shows its text
  // and leaves the trait's nest count untouched.
  if (c != UnitCond::Heal_Dot && c != UnitCond::Invincible) {
    for (const DTrait& t : traitList)
      if (t.trait && t.trait->type == "Immune" && t.trait->effect1 == "Debuff") {
        setTraitTextObject(t);
        return;
      }
    if (c == UnitCond::None) return;
  }
  // A condition that comes from a trait gets ratio 0, so its duration is not stretched and its
  // heal over time has no share of maxHp.
  condList.emplace_back(c, duration, num, trait, trait ? 0.0f : ratio);
  switch (c) {
    case UnitCond::Stun:
      setCondTextObject(c);
      setCondMark("Stun", true);
      break;
    case UnitCond::Freeze:
      setCondTextObject(c);
      setCondMark("Freeze", true);
      // A count and not a flag, because freezes can overlap: the unit may walk again only when
      // each of them has ended.
      ++immovableCount;
      break;
    case UnitCond::Electric:
      setCondTextObject(c);
      setCondMark("Electric", true);
      break;
    case UnitCond::Invincible:
      isInvincible = true;
      setCondMark("Invincible", true);
      break;
    default:
      break;
  }
}

// Ends or continues the buffs first, then the conditions. Elements are erased during the walk, so
// both loops step forward only when the current element stays.
void DUnit::checkBuff(float time) {
  if (!buffList.empty()) {
    // The icons are refilled from the combination buffs still running (the
    // bar is reached only when one runs or icons may be left to clear); the
    // combination mark is brought up to date after them.
    DUnitHpBar* bar = nullptr;
    bool refilling = false;
    markFollows = true;
    for (auto it = buffList.begin(); it != buffList.end();) {
      bool ended = it->isBuffEnd();
      if (!ended && it->comb_model) {
        // A combination buff lasts while its combination is active for the
        // buff's side.
        const bool active = it->useBaseIsLeft ? DefenceMain::hasCombinationBuff(*it->comb_model)
                                              : DefenceMain::hasPvpCombinationBuff(*it->comb_model);
        // beginBufs may run only once in a pass, since a second call would start the refill over
        // and lose the icons already added. It waits for the first active combination buff, so a
        // unit without one does not touch its bar here.
        if (active && !refilling) {
          refilling = true;
          if ((bar = getHpBar())) bar->beginBufs();
        }
        if (active && bar) {
          if (it->image == "AtkUp" || it->image == "DefUp")
            bar->onBuf(it->image);
          else
            bar->onBuf(it->type, it->stat);
        }
        // For a combination buff the combination alone decides from here on: it ends as soon as
        // the combination is gone, even if its own time has not run out.
        ended = !active;
      }
      if (!ended) {
        ++it;
        continue;
      }
      // The same type, stat and amount that the buff carries are taken off again, so these fields
      // must not change while it runs.
      removeSkillStat(it->type, it->stat, it->eff);
      if (it->trait) traitBuffEffectOff(it->stat);
      it = buffList.erase(it);
      // The state is entered again because setState reads the run and attack speeds from buffStat
      // only at the start of a state, and it ignores a repeat of most states.
      enterState(state);
    }
    // No combination buff is active now, but barIcons tells that an earlier pass left icons.
    // Beginning and ending a refill with nothing in between clears them.
    if (!refilling && barIcons && (bar = getHpBar())) bar->beginBufs();
    if (bar) {
      bar->endBufs();
      barIcons = bar->getBufCount() > 0;
    }
  }
  for (auto it = condList.begin(); it != condList.end();) {
    DUnitCond& c = *it;
    if (c.isCondEnd()) {
      switch (c.cond) {
        case UnitCond::Poison:
          poisonTimer = 0;
          break;
        case UnitCond::Invincible:
          isInvincible = false;
          setCondMark("Invincible", false);
          break;
        case UnitCond::Stun:
          setCondMark("Stun", false);
          break;
        case UnitCond::Freeze:
          // Only the last freeze takes the mark off. With two running, the first to end lowers the
          // count from 2 to 1 and the mark stays.
          if (immovableCount == 1) setCondMark("Freeze", false);
          immovableCount = std::max(0, immovableCount - 1);
          break;
        case UnitCond::Electric:
          setCondMark("Electric", false);
          break;
        default:
          break;
      }
      it = condList.erase(it);
      // Whatever ended, the unit starts over from its resting state, which also brings it out of
      // Stun. A boss of type 2 in phase 3 rests in RageIdle instead.
      enterState(bossType(*this) == 2 && inf_boss_phase == 3 ? US::RageIdle : US::Idle);
      continue;
    }
    if (c.cond == UnitCond::Poison) {
      poisonTimer += time;
      // Poison bites each time more than 1 has built up on the timer. The amount is effNum with no
      // share of maxHp, and the type "Poison" makes attackBySkill leave out the knockback.
      if (poisonTimer > 1) {
        poisonTimer = 0;
        attackBySkill(c.effNum, "Poison", 0);
      }
    } else if (c.cond == UnitCond::Heal_Dot) {
      // A timer at 0 passes the fmod test, so a fresh heal acts on its first tick. The timer is
      // then set to 0 and raised by this tick's time, and the next heal comes when it reaches or
      // passes 2.
      if (std::fmod(healTimer, 2.0f) == 0 || healTimer > 2) {
        healBySkill((1 + DefenceMain::healRatioBonus) * c.effNum, c.perRatio);
        sound("heal_dot");
        healTimer = 0;
      }
      healTimer += time;
    }
    // Poison can destroy the unit, and destroyUnit clears condList. Stepping the iterator after
    // that would be invalid.
    if (destroyed) return;
    ++it;
  }
}

// --- Tick ---

void DUnit::update(float time) {
  // Any of the steps below can lead to the unit's removal, which is why the flags are tested again
  // between them.
  if (destroyed || removing) return;
  checkAction(time);
  if (destroyed || removing) return;
  checkBuff(time);
  if (destroyed || removing) return;
  checkCombination();
}

void DUnit::checkCombination() {
  const auto& comb = isLeft ? DefenceMain::getFirstCombinationModelInBuff()
                            : DefenceMain::getFirstPvpCombinationModelInBuff();
  // A mark already on takes no other combination's icon, and one off stays
  // off: either way the bar would change nothing.
  const bool follow = std::exchange(markFollows, false);
  if (comb) {
    // The icon dictionary only grows while a battle runs (pictures come
    // in), so a mark set to this combination since it last grew is current.
    if (combinationMark == MarkState::On &&
        (!follow || (markModel == comb.get() &&
                     markDictSize == DefenceMain::combinationIconSpriteDict.size())))
      return;
  } else if (combinationMark == MarkState::Off) {
    return;
  }
  // Reached only when the mark on the bar may differ from what is wanted: it is off while a
  // combination is active, on while none is, or due for a refresh after checkBuff.
  setCombinationMark(comb.get(), follow);
}

void DUnit::setCombinationMark(const CombinationModel* comb, bool follow) {
  DUnitHpBar* bar = getHpBar();
  // Without a bar combinationMark stays as it is, so checkCombination can try again on a later
  // tick.
  if (!bar) return;
  if (follow) {
    bar->refreshCombinationBuff(comb);
    markModel = comb;
    markDictSize = DefenceMain::combinationIconSpriteDict.size();
  } else if (comb) {
    bar->onCombinationBuff(*comb);
    // This path does not record which combination the mark was set to. The null model makes the
    // next pass with follow set refresh it.
    markModel = nullptr;
  } else {
    bar->offCombinationBuff();
  }
  // The state comes from what the bar really shows, not from what was asked. If the icon did not
  // appear, the mark counts as Off and is tried again on the next tick.
  combinationMark = bar->combinationIconShown() ? MarkState::On : MarkState::Off;
}

void DUnit::updateLifeTime(float time) {
  // A lifeTime of -1 means no limit. The timer is compared before this tick is added, so the unit
  // goes on the first tick that starts with more than lifeTime on the clock.
  if (lifeTime != -1 && liveTimer > lifeTime && unitType != UT::Castle) unitDieAction();
  liveTimer += time;
}

void DUnit::updateTraitTime(float time) {
  if (!timedTraits) return;
  for (std::size_t i = 0; i < traitTime.size(); ++i) {
    // A period of 0 or less marks a slot that is not in use.
    if (traitCheckTime[i] <= 0) continue;
    traitTime[i] += time;
    if (traitTime[i] / traitCheckTime[i] < 1) continue;
    // Each slot's period runs every TimeCheck trait of the unit.
    checkTrait(DTrait::CheckType::TimeCheck);
    traitTime[i] = 0;
    // A trait may have removed its own unit, and then the remaining slots must not run.
    if (destroyed || removing) return;
  }
}

void DUnit::unitDieAction() {
  if (ally) ally->kill(this);
}

void DUnit::checkAction(float time) {
  updateLifeTime(time);
  if (removing) return;
  updateTraitTime(time);
  switch (unitType) {
    case UT::Unit:
    case UT::ProdUnit:
      unitAction(time);
      break;
    case UT::Totem:
      totemAction(time);
      break;
    case UT::Barrack:
      barrackAction(time);
      break;
    case UT::Wall:
    case UT::Trap:
      wallAction(time);
      break;
    case UT::Castle:
      castleAction(time);
      break;
  }
}

void DUnit::moveX(float dx) {
  engine::Object* o = spineObject.get();
  if (!o) return;
  const engine::Vec3 p = o->position();
  o->setPosition({ p.x + dx, p.y, p.z });
}

// Bosses go their own way in bossAction. For other units a stun stops everything, the attack
// cooldown included; otherwise the unit leaves None when initTimer runs out, then waits, walks or
// attacks depending on whether the opposing front is within range.
void DUnit::unitAction(float time) {
  if (bossType(*this) != 0) {
    bossAction(time);
    return;
  }
  if (checkCondCC() == 1) {
    setState(US::Stun);
    return;
  }
  if (attackCool > 0) attackCool -= time;
  if (state == US::None) {
    initTimer -= time;
    if (initTimer < 0) setState(US::Idle);
  }
  if (unitClass == UnitClass::Shield) initIdleAura();
  // In range but still cooling down, the unit stands in Idle and does not walk on. A freeze keeps
  // it from walking but not from attacking a target already in range.
  if (state == US::Idle) {
    if (isRangeIn(nullptr)) {
      if (attackCool <= 0) setState(US::Attack);
    } else if (!immovable) {
      if (immovableCount > 0) return;
      setState(US::Move);
    }
  }
  if (state == US::Move) {
    // A freeze that arrives during the walk stops it. The range test still follows, so the unit
    // can attack on this very tick, and the state is tested again before moving.
    if (immovableCount > 0) setState(US::Idle);
    if (isRangeIn(nullptr)) {
      setState(attackCool <= 0 ? US::Attack : US::Idle);
      return;
    }
    // No direction is applied here, so the sign of the Speed stat decides which way the unit
    // walks.
    if (state == US::Move) moveX(getStat(Stat::Speed) * time);
  }
}

void DUnit::totemAction(float time) {
  if (attackCool > 0) attackCool -= time;
  if (state == US::None) {
    initTimer -= time;
    if (initTimer < 0) setState(US::Idle);
  }
  // A totem pulses whenever it is ready and does not look for a target.
  if (state == US::Idle && attackCool <= 0) setState(US::Attack);
}

void DUnit::barrackAction(float time) {
  // Cooling down comes before everything else, so while it lasts neither the start timer nor the
  // state moves on.
  if (attackCool > 0) {
    attackCool -= time;
    return;
  }
  if (state == US::None) {
    initTimer -= time;
    if (initTimer < 0) setState(US::Idle);
  }
  if (state == US::Idle) setState(US::Attack);
}

void DUnit::wallAction(float time) {
  if (state != US::None) return;
  initTimer -= time;
  if (initTimer < 0) setState(US::Idle);
}

void DUnit::setState(UnitState s) {
  // A repeat of the current state is ignored so that its animation does not restart. None and Move
  // are let through: None must set initTimer even though the unit may already be in it.
  if (s == state && s != US::None && s != US::Move) return;
  engine::SkeletonAnimation* skel = sa.get();
  // Tracks are cleared first because a state may use track 1 only; an attack or hit left on track
  // 2 would otherwise play on over it.
  if (skel) skel->state().clearTracks();
  state = s;
  if (engine::Object* aura = eff_aura_idle.get()) aura->setActive(s == US::Idle);
  if (!skel) {
    // Without a skeleton the unit still needs its start delay, with the same values as in the None
    // case below.
    if (s == US::None)
      initTimer = unitType == UT::Totem || unitType == UT::Wall     ? 3.0f
                  : unitType == UT::Barrack || unitType == UT::Trap ? 1.0f
                                                                    : 0.5f;
    return;
  }
  auto& st = skel->state();
  auto play = [&](int track, const char* name, bool loop) {
    // A missing animation gives null and leaves the track empty, while the state has already
    // changed. Callers that set a speed must test the result.
    return skel->hasAnimation(name) ? st.setAnimation(track, name, loop) : nullptr;
  };
  switch (s) {
    case US::None:
      if (unitType == UT::Totem || unitType == UT::Wall) {
        play(1, "init", false);
        initTimer = 3;
      } else if (unitType == UT::Barrack || unitType == UT::Trap) {
        play(1, "init", false);
        initTimer = 1;
      } else {
        play(1, "idle", true);
        initTimer = 0.5f;
      }
      break;
    case US::Idle:
      play(1, "idle", true);
      break;
    case US::Move:
      // The lower bound keeps a slowed unit from playing too slowly or backwards. With a buff of
      // -0.8 and a bound of 0.5 the scale is 0.5 and not 0.2.
      if (auto e = play(1, "run", true))
        e->setTimeScale(std::max(1 + buffStat[Stat::Speed], statUnderBound[Stat::Speed]));
      break;
    case US::Attack:
      // The attack plays once on track 2 over the looping idle on track 1. spineComplete relies on
      // this split to tell the end of an attack from one round of the idle.
      play(1, "idle", true);
      if (auto e = play(2, "attack", false))
        e->setTimeScale(
            std::max(1 + buffStat[Stat::AttackSpeed], statUnderBound[Stat::AttackSpeed]));
      if (unitClass == C::Car) sound("throw_bomb");
      break;
    case US::Knockback:
      play(2, "hit", false);
      break;
    case US::Stun:
      play(1, "stern", true);
      break;
    case US::Freeze:
      play(1, "hit", false);
      break;
    case US::Die:
      play(1, "die", false);
      // A doll is handed to its side at once, whereas other units in Die wait for the "end" event
      // in spineEvent.
      if (isDoll(*this) && ally) ally->kill(this);
      break;
    default:
      break;
  }
}

// --- Reach ---

bool DUnit::isRangeIn(const DUnit* unit) const {
  const float m = 1 + buffStat[Stat::Range] + sideBuff(*this, Stat::Range);
  const float reach = x() + m * stat[Stat::Range];
  float front = 0;
  if (unit) {
    front = unit->getBound();
  } else {
    const DMBase* o = getOppo();
    if (!o || !o->headUnit) return false;
    front = o->getBound();
  }
  return isLeft ? front <= reach : front >= reach;
}

bool DUnit::isCarRangeIn(const DUnit* unit) const {
  if (!unit) unit = oppoHead(*this);
  if (!unit) return false;
  const engine::Object* o = spineObject.get();
  const float sx = o ? o->localScale().x : 1.0f;
  const float px = model ? model->effect_pos1_x : 0.0f;
  // The farther of the scaled effect offset and the plain range counts, without range buffs. An
  // offset of 3 at scale -1 and a range of 2 give 3. There is no limit to the rear, so targets
  // already passed are hit too.
  const float a = std::max(std::fabs(px * sx), std::fabs(stat[Stat::Range]));
  const float front = unit->getBound();
  return isLeft ? front <= x() + a : front >= x() - a;
}

// Like isCarRangeIn, but the range part grows with the unit's own buff, the side's buff and
// bufValue. attackBy uses it to decide whether a close strike still reaches its target.
bool DUnit::isEffPosIn(const DUnit* target, float bufValue) const {
  if (!target) target = oppoHead(*this);
  if (!target) return false;
  const engine::Object* o = spineObject.get();
  const float sx = o ? o->localScale().x : 1.0f;
  const float px = model ? model->effect_pos1_x : 0.0f;
  const float m = 1 + buffStat[Stat::Range] + bufValue + sideBuff(*this, Stat::Range);
  const float a = std::max(std::fabs(px * sx), std::fabs(m * stat[Stat::Range]));
  const float front = target->getBound();
  return isLeft ? front <= x() + a : front >= x() - a;
}

// --- Animation callbacks ---

void DUnit::bindCallbacks() {
  engine::SkeletonAnimation* skel = sa.get();
  // The flag prevents a second binding, which would make each animation event strike twice.
  if (!skel || callbacksBound) return;
  skel->state().onEvent.add(engine::Delegate<void(const engine::TrackEntry&, const std::string&)>(
      this, [this](const engine::TrackEntry&, const std::string& name) { spineEvent(name); }));
  skel->state().onComplete.add(engine::Delegate<void(const engine::TrackEntry&)>(
      this, [this](const engine::TrackEntry& e) { spineComplete(e.trackIndex()); }));
  callbacksBound = true;
}

void DUnit::unbindCallbacks() {
  if (!callbacksBound) return;
  callbacksBound = false;
  engine::SkeletonAnimation* skel = sa.get();
  if (!skel) return;
  // The delegates here have empty bodies, so removal relies on Delegate matching by its owner and
  // not by the function it holds.
  skel->state().onEvent.remove(
      engine::Delegate<void(const engine::TrackEntry&, const std::string&)>(
          this, [](const engine::TrackEntry&, const std::string&) {}));
  skel->state().onComplete.remove(
      engine::Delegate<void(const engine::TrackEntry&)>(this, [](const engine::TrackEntry&) {}));
}

namespace {

const char* meleeSound(const std::string& kind) {
  if (kind == "pierce") return "attack_spear";
  if (kind == "slash_down") return "attack1";
  if (kind == "slash_up") return "attack_up";
  return nullptr;
}

}  // namespace

namespace {

// The blast's picture (the particle named by its attack type) and the
// camera shake.
void blastPicture(DUnit& u) {
  if (DMBase* side = u.getAlly())
    if (const engine::Object* o = u.getSpineObject()) {
      const engine::Vec3 p = o->position();
      DSkillEff::make(*side, 0)->playInstantParticle(u.attackType, p.x, p.y, p.z);
    }
  if (const auto& shake = BattleUiHooks::get().cameraShake) shake();
}

// Skill damage of the unit's raw attack on every opposing unit whose x lies
// strictly within `reach` of it; the rearmost (the castle) only with
// withLast.
void blast(DUnit& u, float reach, bool withLast, bool stun) {
  blastPicture(u);
  DMBase* o = u.getOppo();
  if (!o) return;
  // The attacker is held for the whole loop, and each target through its own turn, because traits
  // and deaths set off by a strike may release them.
  std::shared_ptr<DUnit> keep = u.shared_from_this();
  const DUnit* last = o->tailUnit;
  for (DUnit* t = o->headUnit.get(); t;) {
    if (t == last && !withLast) break;
    std::shared_ptr<DUnit> hold = t->shared_from_this();
    // The successor is read before the strike, since a killed target may be unlinked from the
    // list.
    DUnit* next = t == last ? nullptr : t->nextUnit.get();
    if (t->x() > u.x() - reach && t->x() < u.x() + reach) {
      t->attackBySkill(u.stat[Stat::Attack], "", u.perRatio);
      if (stun) t->setUnitCond("Stun", 2, 2, nullptr, 0);
    }
    t = next;
  }
}

void trapBlast(DUnit& trap) {
  const bool stun = trap.attackType == "StunTrap";
  sound(stun ? "bomb_stun" : "bomb");
  // The absolute value is needed because Range may be negative and blast expects a distance. The
  // castle is spared.
  blast(trap, std::fabs(trap.stat[Stat::Range]), false, stun);
}

void dollBlast(DUnit& doll) {
  sound("bomb");
  blast(doll, 2.5f, true, false);
  // Only marks the doll. The next completed animation makes spineComplete enter Die, and there
  // setState hands it to its side.
  doll.isDie = true;
}

}  // namespace

// The animation's events drive the fight: nothing is struck, shot or produced when the state is
// set, only when "hit" or "hit_01" arrives during Attack. In Die a trap explodes on "hit" and the
// unit is removed on "end".
void DUnit::spineEvent(std::string_view name) {
  if (destroyed || !model) return;
  if (bossType(*this) != 0) {
    bossEvent(name);
    return;
  }
  if (state == US::Die) {
    if (name == "hit" && unitType == UT::Trap) trapBlast(*this);
    if (name == "end") DefenceMain::kill(this);
    return;
  }
  if (state != US::Attack) return;
  // A strike can lead to this unit's own removal, so it is held until the cooldown has been set.
  std::shared_ptr<DUnit> keep = shared_from_this();
  const bool first = name == "hit";
  const bool second = name == "hit_01";
  if (unitType == UT::Totem) {
    // A totem pulses on whichever event arrives in Attack, without looking at its name.
    doTotemAttack();
  } else if (unitType == UT::Barrack) {
    if (first) produceBarrackUnit(model->summon_unit);
  } else if (!isBuildingType() && (first || second)) {
    ++atkCount;
    DMBase* oppoSide = getOppo();
    switch (unitClass) {
      case C::Bow:
      case C::Magic:
        if (first || second) {
          unitSound(*this, unitClass == C::Bow ? "arrow_attack" : "magic");
          if (ally) ally->shotList.emplace_back(this);
        }
        break;
      case C::Car:
        unitSound(*this, "bomb");
        playAttackEffect(first ? 1 : 2);
        for (DUnit* t = oppoSide ? oppoSide->headUnit.get() : nullptr; t;) {
          std::shared_ptr<DUnit> hold = t->shared_from_this();
          // Read before the strike for the same reason as in blast. Unlike blast, this walk runs
          // to the end of the list and includes the tail.
          DUnit* next = t->nextUnit.get();
          if (isCarRangeIn(t)) strikeTarget(*t);
          t = next;
        }
        break;
      case C::Shield:
        if (first && isDoll(*this)) dollBlast(*this);
        break;
      default: {
        const char* s = meleeSound(first ? model->action_type : model->action_type2);
        if (s) unitSound(*this, s);
        playAttackEffect(first ? 1 : 2);
        if (DUnit* t = oppoHead(*this)) strikeTarget(*t);
        break;
      }
    }
  }
  if (destroyed) return;
  // An attack speed buff shortens the wait: a stat of 2 with a buff of 0.25 gives 1.5. A buff
  // above 1 would make it negative, and 0.1 is used instead.
  attackCool = stat[Stat::AttackSpeed] * (1 - buffStat[Stat::AttackSpeed]);
  if (attackCool < 0) attackCool = 0.1f;
}

void DUnit::spineComplete(int track) {
  if (destroyed || !model) return;
  if (bossType(*this) != 0) {
    bossComplete(track);
    return;
  }
  // Tested before the track, so even a finished round of the looping idle sends a dying unit into
  // Die.
  if (isDie) {
    setState(US::Die);
    return;
  }
  if (track != 2) return;
  // A doll stays in Attack until its blast has set isDie, and so does not begin another attack.
  if (state == US::Attack && !isDoll(*this))
    setState(US::Idle);
  else if (state == US::Knockback)
    setState(US::Idle);
}

// --- Buildings ---

void DUnit::doTotemAttack() {
  sound("totem");
  DMBase* side = ally;
  const float r = std::fabs(stat[Stat::Range]);
  if (side && (attackType == "AtkUp" || attackType == "DefUp" || attackType == "Heal")) {
    // The walk stops before the tail, so the castle gets neither heal nor buff.
    for (DUnit* u = side->headUnit.get(); u && u != side->tailUnit; u = u->nextUnit.get()) {
      if (u->isBuildingType()) continue;
      if (!(u->x() > x() - r && u->x() <= x() + r)) continue;
      if (attackType == "Heal")
        u->healBySkill(getStat(Stat::Attack), perRatio);
      else
        u->setSkillStat("buff", attackType, stat[Stat::AttackSpeed] + 0.5f, getStat(Stat::Attack),
                        nullptr, attackType, nullptr, isLeft);
    }
  }
  // Each pulse costs a tenth of maxHp without showing a number, so an untouched totem lasts about
  // ten pulses. Barracks pay the same for each unit they produce.
  calcHpWithText(-maxHp / 10, false, NumType::Dmg);
  if (hp <= 0 && ally && ally->checkDie(*this)) ally->kill(this);
}

void DUnit::produceBarrackUnit(int id) {
  if (id < 1) return;
  DefenceMain::produceUnit(this, id, level);
  calcHpWithText(-maxHp / 10, false, NumType::Dmg);
  if (hp <= 0 && ally && ally->checkDie(*this)) ally->kill(this);
}

// --- Strikes ---

DAtkResult DUnit::attackBy(DUnit* a, DShot* shot) {
  DAtkResult r;
  r.atkUnit = a;
  r.targetUnit = this;
  if (!a || hp <= 0 || destroyed) return r;
  if (isInvincible) {
    setCondTextObject(UnitCond::Invincible);
    return r;
  }
  // Ranged attackers skip the reach test, because the shot or the caller's own range check has
  // already chosen the target.
  const bool ranged = a->unitClass == C::Bow || a->unitClass == C::Magic || a->unitClass == C::Car;
  if (!ranged && !a->isEffPosIn(this, 0)) return r;
  r.isValid = true;
  ++hitCount;
  r.isHit = true;
  r.hitProb =
      a->getStat(Stat::TOhit) + 1 - (getStat(Stat::ReduceTohit) + buffStat[Stat::ReduceTohit]);
  // The hit is rolled first and the critical second, and both rolls are made even on a miss. This
  // keeps the number of values drawn from the gameplay generator the same; changing the order
  // changes later results for the same seed.
  engine::Random& rnd = BattleRandom::gameplay();
  if (rnd.value() >= r.hitProb) r.isHit = false;
  r.atk = a->getStat(Stat::Attack);
  if (bossType(*a) == 2 && a->inf_boss_phase == 3) r.atk *= 1.3f;
  r.def = getStat(Stat::Defence);
  r.criProb = a->getStat(Stat::Crit) - getStat(Stat::ReduceCrit);
  r.criPower = a->getStat(Stat::CritPower) - getStat(Stat::ReduceCritPower);
  r.isCrit = rnd.value() < r.criProb;
  std::shared_ptr<DUnit> keep = shared_from_this();
  std::shared_ptr<DUnit> keepAttacker = a->shared_from_this();
  if (r.isHit) {
    // Traits run before calcDamage and get the result itself, so they can still change its values
    // or turn the hit into a miss.
    a->checkTrait(DTrait::CheckType::OnAtk, &r);
    checkTrait(DTrait::CheckType::OnHit, &r);
  }
  if (destroyed) return r;
  r.calcDamage();
  r.beforeHpRatio = maxHp > 0 ? hp / maxHp * 100 : 0;
  r.afterHpRatio = maxHp > 0 ? (hp - r.finalDamage) / maxHp * 100 : 0;
  // An evasion trait may have turned the hit into a miss.
  if (!r.isHit) {
    setEvadeTextObject();
    return r;
  }
  // The loss is limited to the remaining hp, so an overkill neither shows a larger number nor
  // drives hp below zero.
  calcHpWithText(-std::min(r.finalDamage, hp), true, r.isCrit ? NumType::CriDmg : NumType::Dmg);
  doHitAction(a);
  checkTrait(DTrait::CheckType::AfterHit, &r);
  if (destroyed) return r;
  // Running out of hp is not enough: the side's checkDie must agree before the unit is killed.
  r.isTargetDeath = hp <= 0 && ally && ally->checkDie(*this);
  if (r.isTargetDeath) ally->kill(this);
  showHitEffect(a, r.isCrit, shot);
  if (a->unitClass == C::Shield && a->unitType == UT::Unit && a->model &&
      a->model->image != "scarecrow" && a->model->image != "scarecrow_big")
    sound("shield_block");
  return r;
}

// Does the closing steps of strikeTarget for a strike that has already been resolved.
void DUnit::shotAttackResult(DAtkResult& result) {
  checkTrait(DTrait::CheckType::EndAtk, &result);
  toolLog(result, false);
}

void DUnit::strikeTarget(DUnit& target) {
  std::shared_ptr<DUnit> keep = shared_from_this();
  DAtkResult r = target.attackBy(this, nullptr);
  checkTrait(DTrait::CheckType::EndAtk, &r);
  toolLog(r, false);
}

void DUnit::toolLog(const DAtkResult& result, bool isSkill) {
  if (!InterDefence::isTestMode) return;
  const auto& log = BattleHooks::get().toolAttackLog;
  if (log) log(result, isSkill);
}

// Damage outside normal strikes: a share of maxHp plus a fixed amount, with no hit roll, critical
// or defence. Traits, side bonuses, unit kind, mode and barriers then scale it in turn.
void DUnit::attackBySkill(float damage, std::string_view type, float ratio) {
  if (hp <= 0 || destroyed) return;
  if (isInvincible) {
    setCondTextObject(UnitCond::Invincible);
    return;
  }
  float a = maxHp * ratio + damage;
  for (const DTrait& t : equipTraitList) {
    if (!t.trait || t.checkType != DTrait::CheckType::AfterSkillHit) continue;
    // A trait reduces the damage only while neither its applications nor its nests stand at their
    // maximum. Several such traits multiply: two of 0.5 leave a quarter.
    if (t.curApply != t.trait->max_apply && t.curNest != t.trait->max_nest)
      a *= 1 - t.trait->value1;
  }
  if (isLeft) {
    float s = 0;
    for (const InfiniteBuf& b : InterDefence::infiniteBufView())
      if (b.buf_idx1 == "skill" && b.buf_idx2 == "atk")
        s += b.buf_idx3 == "up" ? b.value : b.buf_idx3 == "down" ? -b.value : 0.0f;
    a *= 1 + s;
  }
  // The cap comes before the mode factor. A castle with 1000 maxHp facing 300 gets 150, capped to
  // 100, and in PVP the halving below leaves 50.
  if (unitType == UT::Castle) a = std::min(a * 0.5f, maxHp * (modeIs(T::INFINITE) ? 0.03f : 0.1f));
  if (modeIs(T::PVP) || modeIs(T::TOWER))
    a *= 0.5f;
  else if (isBoss)
    a *= 0.2f;
  for (const BarrierEntry& e : DictBarrier)
    if (e.barrier) a *= 1 - e.barrier->getPerRatio();
  const float loss = std::min(a, hp);
  std::shared_ptr<DUnit> keep = shared_from_this();
  calcHpWithTextBySkill(-loss, true, NumType::SkillDmg);
  DAtkResult r;
  r.targetUnit = this;
  r.finalDamage = loss;
  checkTrait(DTrait::CheckType::AfterHit, &r);
  toolLog(r, true);
  if (destroyed) return;
  if (!isBuildingType() && type != "Poison") checkKnockback(1, 1.5f, knockbackType::Skill);
  if (hp > 0)
    DefenceMain::hitEffect(this, true);
  else if (ally && ally->checkDie(*this))
    ally->kill(this);
}

void DUnit::attackBySplash(DUnit* a, const DAtkResult& r, float ratio) {
  if (hp <= 0 || destroyed) return;
  if (isInvincible) {
    setCondTextObject(UnitCond::Invincible);
    return;
  }
  std::shared_ptr<DUnit> keep = shared_from_this();
  // A splash does at least 1, however small its ratio.
  calcHpWithText(-std::max(r.finalDamage * ratio, 1.0f), true,
                 r.isCrit ? NumType::CriDmg : NumType::Dmg);
  doHitAction(a);
  // The splash's own result is not changed by the target's traits.
  DAtkResult own = r;
  checkTrait(DTrait::CheckType::AfterHit, &own);
  if (destroyed) return;
  if (hp > 0)
    showHitEffect(a, r.isCrit, nullptr);
  else if (ally && ally->checkDie(*this))
    ally->kill(this);
}

void DUnit::healBySkill(float amount, float ratio) {
  // With maxHp 1000, ratio 0.25 and amount 20 the heal is 270, and a HealUp of 0.5 makes it 405.
  // At 900.5 hp only 99 is given: the missing 99.5 without its fraction, so hp never passes maxHp
  // here.
  float a = maxHp * ratio + amount;
  for (const DTrait& t : traitList)
    if (t.trait && t.trait->check == "OnHeal" && t.trait->effect1 == "HealUp")
      a *= 1 + t.trait->value1;
  float n = std::trunc(a);
  if (hp + n > maxHp) n = std::max(0.0f, std::trunc(maxHp - hp));
  calcHpWithText(n, true, NumType::Heal);
}

namespace {

bool tutorialStage() {
  return InterDefence::isTutorial;
}

}  // namespace

// The common end of strikes, splashes, heals and building costs; num is negative for a loss. In
// PVP the change is also added to the side's total, for which produced units do not count, and it
// is clamped so that the total follows real hp.
void DUnit::calcHpWithText(float num, bool isText, NumType type) {
  if (modeIs(T::PVP) && unitType != UT::ProdUnit) {
    num = std::clamp(num, -hp, maxHp - hp);
    if (ally) {
      ally->pvpHp += num;
      const auto& redraw = BattleUiHooks::get().updatePvpHp;
      if (redraw) redraw(ally->isLeft, ally->pvpHp, ally->pvpMaxHp);
    }
  }
  if (unitType == UT::Castle) {
    // One hit takes at most 15 percent of a castle: with maxHp 1000 a strike of 400 costs 150.
    num = std::max(num, -0.15f * maxHp);
    if (tutorialStage() && isLeft) num = 0;
    if (modeIs(T::INFINITE) && InterDefence::defenceType == 4 && !isLeft) num = 0;
  }
  hp += num;
  if (isText) setDmgText(static_cast<int>(std::fabs(num)), type);
  if (modeIs(T::INFINITE) && bossType(*this) != 0 && inf_boss_phase == 2) checkBossThresholds();
  updateHpBar();
}

void DUnit::calcHpWithTextBySkill(float num, bool isText, NumType type) {
  if (modeIs(T::PVP) && unitType != UT::ProdUnit) {
    // Only the upper side is limited here, as attackBySkill has already cut the loss to the
    // remaining hp.
    num = std::min(num, maxHp - hp);
    if (ally) {
      ally->pvpHp += num;
      const auto& redraw = BattleUiHooks::get().updatePvpHp;
      if (redraw) redraw(ally->isLeft, ally->pvpHp, ally->pvpMaxHp);
    }
  }
  if (unitType == UT::Castle) {
    num = std::max(num, -0.1f * maxHp);
    if (modeIs(T::INFINITE) && InterDefence::defenceType == 4 && !isLeft) num = 0;
  }
  hp += num;
  if (isText) setDmgText(static_cast<int>(std::fabs(num)), type);
  updateHpBar();
}

void DUnit::doHitAction(DUnit* a) {
  switch (unitType) {
    case UT::Castle:
      if (engine::SkeletonAnimation* skel = sa.get())
        if (skel->hasAnimation("hit")) skel->state().setAnimation(2, "hit", false);
      sound("attack2");
      break;
    case UT::Unit:
    case UT::ProdUnit:
      if (a) checkKnockback(a->getStat(Stat::Knockback), 1.5f, knockbackType::Attack);
      break;
    case UT::Wall:
      if (engine::SkeletonAnimation* skel = sa.get())
        if (skel->hasAnimation("hit")) skel->state().setAnimation(2, "hit", false);
      break;
    default:
      break;
  }
}

// Decides whether the unit flinches and how far it slides. Strikes and skills push only when hp
// falls below the next step; a trait's push needs no step but respects immunity; Always ignores
// both.
void DUnit::checkKnockback(float num, float time, knockbackType type) {
  bool flag = false;
  auto immune = [this](bool countDown) {
    bool found = false;
    for (const DTrait& t : traitList) {
      if (!t.trait || t.trait->type != "Immune" || t.trait->effect1 != "Knockback") continue;
      found = true;
      setTraitTextObject(t);
      if (countDown) --knockbackCount;
    }
    return found;
  };
  switch (type) {
    case knockbackType::Attack:
    case knockbackType::Skill:
      // The steps divide maxHp evenly. If COUNT_KNOCKBACK were 3 and the count still 3, a unit
      // with 100 maxHp would be pushed below 75, then below 50 and 25 as the count falls.
      flag =
          knockbackCount >= 1 && hp > 0 &&
          hp < static_cast<float>(knockbackCount) * maxHp / static_cast<float>(COUNT_KNOCKBACK + 1);
      // An immune unit still uses up the step, so the same threshold does not show the trait text
      // on each further hit.
      if (flag && immune(true)) flag = false;
      break;
    case knockbackType::Trait:
      flag = true;
      if (hp > 0 && immune(false)) flag = false;
      break;
    case knockbackType::Always:
      flag = true;
      break;
  }
  const bool pinned = state == US::Stop || state == US::ChargeReady || state == US::ChargeRun ||
                      state == US::ChargeEnd;
  // A unit without hp is pushed whatever its type or state; a living one needs the flag and must
  // not be in one of the pinned states.
  if (!(hp <= 0 || (flag && !pinned))) return;
  if (state != US::Die) enterState(US::Knockback);
  if (type == knockbackType::Attack) knockbackCount = std::max(0, knockbackCount - 1);
  const float d0 = num * (1 - getStat(Stat::ReduceKnockback));
  if (!ally || d0 <= 0) return;
  const bool pvp = modeIs(T::PVP);
  float d = 0;
  // The slide ends at the side's own limit point, so a unit is not pushed out behind its start. A
  // unit already at or past it gets d of 0 or less and stays.
  if (isLeft)
    d = std::min(d0, x() - (pvp ? ally->maxKnockbackPoint : ally->genPoint));
  else
    d = std::min(d0, ((pvp || modeIs(T::TOWER)) ? ally->maxKnockbackPoint : ally->genPoint) - x());
  if (d <= 0) return;
  // The time shrinks with the distance so that the speed stays the same: a push of 2 with room for
  // 1 takes 0.75 instead of 1.5.
  const float seconds = d / d0 * time;
  if (seconds <= 0) return;
  pushBack(isLeft ? -d : d, seconds);
}

void DUnit::pushBack(float d, float seconds) {
  engine::Object* o = spineObject.get();
  if (!o) return;
  engine::TweenOptions opt;
  opt.duration = seconds;
  engine::Tween::moveBy(o, { d, 0, 0 }, opt);
}

// --- Removal ---

std::string DUnit::costumeImage() const {
  const int id = model ? model->card_id : 0;
  int costume = 0;
  // Left units take the costume from the player's own card, right ones from the opponent's card
  // list and only in PVP. An empty string means no costume applies.
  if (isLeft) {
    if (auto own = CardData::get(id, true)) costume = own->costume;
  } else if (modeIs(T::PVP)) {
    for (const auto& c : InterDefence::oppoCardList)
      if (c && c->card_id == id) {
        costume = c->costume;
        break;
      }
  }
  if (costume <= 0) return {};
  const auto& look = CardHooks::get().getCostumeModel;
  auto row = look ? look(costume) : std::nullopt;
  return row ? row->cos_image : std::string();
}

void DUnit::destroyUnit() {
  // The flag is set before anything is released, so a second call made during the teardown does
  // nothing.
  if (destroyed) return;
  destroyed = true;
  removing = true;
  // Must come while sa is still set, or the skeleton would go back to the pool with this unit's
  // callbacks attached.
  unbindCallbacks();
  buffList.clear();
  condList.clear();
  buffStat.fill(0);
  statUnderBound.fill(0);
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  auto giveBack = [pools](engine::ObjectHandle& h) {
    engine::Object* o = h.get();
    // The handle is emptied before the object is handed over, so the unit keeps no reference to
    // something the pool may give to another unit.
    h = nullptr;
    if (!o) return;
    if (pools)
      pools->Free(o);
    else
      engine::destroy(o);
  };
  // A knockback tween may still be running, and it would go on moving the object after the pool
  // has reused it.
  if (engine::Object* o = spineObject.get()) engine::Tween::stopAll(o);
  // The bar must let go of the unit before its object is returned on the next line.
  if (DUnitHpBar* bar = getHpBar()) bar->detach(this);
  giveBack(hpBarObj);
  for (engine::ObjectHandle& e : effList) giveBack(e);
  effList.clear();
  for (engine::ObjectHandle& e : hitEffList) giveBack(e);
  hitEffList.clear();
  hitEffHead = 0;
  giveBack(traitBufEffect);
  giveBack(eff_aura_idle);
  for (auto& [line, text] : skillTextList) giveBack(text);
  skillTextList.clear();
  giveBack(spineObject);
  sa = nullptr;
  condEffTransform = nullptr;
  // spineEvent and spineComplete both test the model, so a late callback finds it empty and stops.
  model.reset();
}
