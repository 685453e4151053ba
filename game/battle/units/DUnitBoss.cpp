// The two bosses of the infinite dungeons (army rows with boss_type 1 or
// 2): their state setter, their tick, their animation events and
// completions, and their HP thresholds. Boss type 1 charges across the lane
// at low HP; boss type 2 is a stationary caster that stops to cast and
// turns to rage below 30 % HP. Their skills come from the boss row.

#include <algorithm>
#include <memory>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/sides/DAtkResult.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DShot.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Object.h"
#include "modes/infinite/InfiniteBossModel.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

namespace {

using US = DUnit::UnitState;
using Stat = DUnit::Stat;

void sound(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3");
}

// A cool-down of the boss row; a negative one counts as 0.1 s.
float cool(float seconds) {
  return seconds < 0 ? 0.1f : seconds;
}

// The pooled effect under the boss's picture, taken the first time only.
engine::Object* effect(engine::ObjectHandle& slot, const char* name, engine::Object* parent) {
  // A slot that already holds a live object ends the call here, so the boss ticks and state
  // entries can ask each time without taking a second object from the pool. When the pool gives
  // nothing the slot stays empty and the next call tries again.
  if (engine::Object* o = slot.get()) return o;
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  engine::Object* o = pools ? pools->Get(name) : nullptr;
  if (!o) return nullptr;
  if (parent) o->setParent(parent, false);
  slot = o;
  return o;
}

void show(const engine::ObjectHandle& h, bool on) {
  if (engine::Object* o = h.get()) o->setActive(on);
}

// Hidden, then shown: the effect plays again from its start.
void restart(engine::Object* o) {
  if (!o) return;
  o->setActive(false);
  o->setActive(true);
}

}  // namespace

// Looks the row up through the hook on each call and keeps no copy. Null comes back for a unit
// that is no boss, when the hook is not set, or when the hook finds no row, so callers test it or
// fall back to 0.
std::shared_ptr<const InfiniteBossModel> DUnit::bossModel() const {
  if (!model || model->boss_type < 1) return nullptr;
  const auto& find = BattleHooks::get().infiniteBossModel;
  return find ? find(model->boss_type, model->card_id) : nullptr;
}

void DUnit::enterState(UnitState s) {
  if (model && model->boss_type >= 1)
    setStateInfBoss(s, model->boss_type);
  else
    setState(s);
}

// Measures from the boss's own x, not its front edge, to the target's front edge. For a left boss
// at x 2 with sub_range 5, a right-hand soldier at x 7 of width 1 has its edge at 6.5, which is
// within 7. With no row the reach is 0, and with no opposing head the answer is false.
bool DUnit::isRangeInKnockback(const DUnit* unit) const {
  if (!unit) {
    const DMBase* o = getOppo();
    unit = o ? o->headUnit.get() : nullptr;
  }
  if (!unit) return false;
  const auto row = bossModel();
  const float reach = row ? row->sub_range : 0.0f;
  return isLeft ? unit->getBound() <= x() + reach : unit->getBound() >= x() - reach;
}

// Wraps the skill in a temporary card marked as not an army card and hands it to the hook with the
// side it is cast for: the boss's side when ownSide is true, else the opposing one. A skill id of
// 0 means the row has no skill there, so nothing is cast.
void DUnit::castBossSkill(bool ownSide, int skillId, int skillLevel) {
  const auto& cast = BattleHooks::get().castSkillCard;
  if (!cast || skillId == 0) return;
  DefenceCard card(skillId, skillLevel, 0);
  card.isArmy = false;
  cast(ownSide ? isLeft : !isLeft, card);
}

void DUnit::setStateInfBoss(UnitState s, int type) {
  // Entering the current state again is ignored, so a tick that asks for Stun each frame does not
  // restart the animation or repeat the skills and timers of the entry. None must pass because a
  // new unit already has that state and still needs its initTimer. Move passes too, and takes the
  // speed buff of the moment.
  if (s == state && s != US::None && s != US::Move) return;
  BattleLog::bossState(*this, static_cast<int>(state), static_cast<int>(s));
  engine::SkeletonAnimation* skel = sa.get();
  if (skel) skel->state().clearTracks();
  const auto row = bossModel();
  state = s;
  // Gives null when there is no skeleton or it lacks the animation. Stun relies on this to try a
  // second name, and scaled skips a null entry.
  auto play = [&](int track, const char* name, bool loop) -> engine::AnimationState::Entry {
    if (!skel || !skel->hasAnimation(name)) return nullptr;
    return skel->state().setAnimation(track, name, loop);
  };
  auto scaled = [&](const engine::AnimationState::Entry& e, Stat st) {
    // The buff raises or lowers the playing speed, down to the stat's lower bound. With a bound of
    // 0.3, a buff of 0.5 plays at 1.5, while a debuff of -0.9 would give 0.1 and plays at 0.3.
    if (e) e->setTimeScale(std::max(1 + buffStat[st], statUnderBound[st]));
  };
  engine::Object* body = spineObject.get();
  switch (s) {
    case US::None:
      play(1, "idle", true);
      initTimer = 0.5f;
      break;
    case US::Idle:
      play(1, "idle", true);
      // Lifts the phase from 0 to 1 on the first Idle only; a boss in a later phase comes back to
      // Idle without losing it.
      if (inf_boss_phase < 1) inf_boss_phase = 1;
      break;
    case US::Move:
      scaled(play(1, "run", true), Stat::Speed);
      break;
    case US::Attack: {
      // The idle loop stays on track 1 while the strike plays once on track 2. bossComplete tells
      // the two apart by the track number.
      play(1, "idle", true);
      const char* anim = nullptr;
      if (type == 1 && inf_boss_phase == 1)
        anim = "attack_01";
      else if (type == 1 || type == 2)
        anim = can_boss_skill2 ? "attack_01" : "attack";
      if (anim) scaled(play(2, anim, false), Stat::AttackSpeed);
      break;
    }
    case US::Knockback:
      play(2, "hit", false);
      break;
    case US::Stun:
      if (!play(1, "stern", true)) play(1, "stun", true);
      break;
    case US::Freeze:
      play(1, "hit", false);
      break;
    case US::Die:
      play(1, "die", false);
      break;
    case US::Stop:
      // Stop casts on entry. Type 2 casts skill 4 and then one of skills 1 to 3, picked from the
      // gameplay random source, at level 1; stop_delay then sets how long it stands. Type 1 casts
      // skill 3 and stands until inf_boss_skill3_cool, set when skill 2 was cast, has run down.
      if (row && type == 2) {
        castBossSkill(true, row->skill4_id, row->skill4_level);
        const int ids[] = { row->skill1_id, row->skill2_id, row->skill3_id };
        castBossSkill(true, ids[BattleRandom::gameplay().range(0, 3)], 1);
        stop_delay = row->skill4_cool2;
      } else if (row && type == 1) {
        castBossSkill(true, row->skill3_id, row->skill3_level);
      }
      play(1, "idle", true);
      // Freezes the whole skeleton, so no animation event or completion can end this state.
      // bossAction ends it by its timer and sets the scale back to 1.
      if (skel) skel->setTimeScale(0);
      break;
    case US::ChargeReady:
      if (engine::Object* e =
              effect(eff_golem_charge_ready, "cavekeeper_boss_golem_charge_ready", body))
        e->setActive(true);
      // The longest time the charge may run; it starts to count down in ChargeRun, not during the
      // wind-up.
      charge_cool = row ? row->skill4_cool : 0.0f;
      if (skel) skel->state().setTimeScale(1);
      play(1, "charge_ready", false);
      break;
    case US::ChargeRun:
      show(eff_golem_charge_ready, false);
      if (engine::Object* e =
              effect(eff_golem_charge_run, "cavekeeper_boss_golem_charge_run", body))
        e->setActive(true);
      scaled(play(1, "charge_run", true), Stat::Speed);
      break;
    case US::ChargeEnd:
      show(eff_golem_charge_run, false);
      play(1, "charge_end", false);
      break;
    case US::ChargeStun:
      show(eff_golem_charge_run, false);
      charge_stun_cool = row ? row->skill4_cool2 : 0.0f;
      // The charge ran out of time without reaching anyone, so skill 4 is cast for the opposing
      // side and the boss stands stunned for skill4_cool2.
      if (row) castBossSkill(false, row->skill4_id, row->skill4_level);
      play(1, "stun", true);
      break;
    case US::RageIdle:
      if (skel) skel->setTimeScale(1);
      play(1, "rage_idle", true);
      break;
    case US::RageRun:
      scaled(play(1, "rage_run", true), Stat::Speed);
      break;
    case US::RageAttack:
      scaled(play(2, "rage_attack", false), Stat::AttackSpeed);
      break;
    default:
      break;
  }
}

// The state blocks below are tested in sequence, not as alternatives: a change made in one block
// can be acted on by a later one in the same tick, so a boss that turns from Idle to Move also
// takes its first step. A stunned boss returns at once, which holds all its cool-downs still.
void DUnit::bossAction(float time) {
  const int type = model ? model->boss_type : 0;
  if (checkCondCC() == 1) {
    setStateInfBoss(US::Stun, type);
    return;
  }
  // In rage the type 2 boss cools down twice as fast: an attackCool of 1 s is used up in 0.5 s.
  if (attackCool > 0) attackCool -= type == 2 && inf_boss_phase == 3 ? 2 * time : time;
  if (state == US::None) {
    initTimer -= time;
    if (initTimer < 0) setStateInfBoss(US::Idle, type);
  }
  const auto row = bossModel();
  // Every step from here on needs the row's ranges and cool-downs. Without it the boss still
  // leaves None for Idle and can be stunned, but does nothing more.
  if (!row) return;
  const float walk = getStat(Stat::Speed) * time;
  const bool mayWalk = !immovable && immovableCount <= 0;

  if (type == 1) {
    if (inf_boss_phase == 1) {
      // At full HP the boss stands and waits.
      if (hp < maxHp && state != US::Attack) {
        cnt_charge_remain = 3;
        setStateInfBoss(US::Attack, type);
      }
      return;
    }
    if (inf_boss_phase != 2) return;
    if (state == US::Stop) {
      // The skill 2 cool-down runs in the other branch, so it pauses while the boss stands in
      // Stop.
      inf_boss_skill3_cool -= time;
      if (inf_boss_skill3_cool <= 0) {
        inf_boss_skill3_cool = cool(row->skill3_cool);
        if (engine::SkeletonAnimation* skel = sa.get()) skel->setTimeScale(1);
        setStateInfBoss(US::Idle, type);
      }
    } else if (inf_boss_skill2_cool > 0) {
      inf_boss_skill2_cool -= time;
    }
    if (state == US::Idle) {
      if (isRangeIn(nullptr)) {
        // A ready skill 2 goes before the plain strike and does not wait for attackCool. The flag
        // picks the animation now and tells bossEvent later to cast instead of strike.
        if (inf_boss_skill2_cool <= 0) {
          can_boss_skill2 = true;
          setStateInfBoss(US::Attack, type);
        } else if (attackCool <= 0) {
          setStateInfBoss(US::Attack, type);
        }
      } else if (mayWalk) {
        setStateInfBoss(US::Move, type);
      }
    }
    if (state == US::Move) {
      if (immovableCount > 0) setStateInfBoss(US::Idle, type);
      if (isRangeIn(nullptr)) {
        if (inf_boss_skill2_cool <= 0) {
          can_boss_skill2 = true;
          setStateInfBoss(US::Attack, type);
        } else {
          setStateInfBoss(attackCool <= 0 ? US::Attack : US::Idle, type);
        }
      } else if (state == US::Move) {
        moveX(walk);
      }
    }
    if (state == US::ChargeRun) {
      charge_cool -= time;
      // Time is tested before reach, so a charge that runs out in the same tick it arrives ends in
      // ChargeStun. Otherwise each tick covers fifty walking steps.
      if (charge_cool <= 0)
        setStateInfBoss(US::ChargeStun, type);
      else if (isRangeIn(nullptr))
        setStateInfBoss(US::ChargeEnd, type);
      else
        moveX(walk * 50);
    }
    if (state == US::ChargeStun) {
      charge_stun_cool -= time;
      if (charge_stun_cool <= 0) setStateInfBoss(US::Idle, type);
    }
    return;
  }

  if (type != 2) return;
  engine::Object* body = spineObject.get();
  if (inf_boss_phase == 1) {
    if (engine::Object* a = effect(eff_gangsi_aura, "lvupstone_boss_gangsi", body))
      a->setActive(true);
    if (engine::Object* r = effect(eff_gangsi_aura_rage, "lvupstone_boss_gangsi_rage", body))
      r->setActive(false);
    // At full HP the boss only shows its calm aura. The first damage opens phase 2 and loads the
    // cool-downs, so neither skill 2 nor a Stop comes at once unless the row gives them no wait.
    if (hp >= maxHp) return;
    setStateInfBoss(US::Idle, type);
    inf_boss_phase = 2;
    inf_boss_skill2_cool = cool(row->skill2_cool);
    cnt_rage_remain = 1;
    stop_cool = cool(row->skill4_cool);
    return;
  }
  if (inf_boss_phase == 2) {
    if (stop_cool > 0) stop_cool -= time;
    if (inf_boss_skill2_cool > 0) inf_boss_skill2_cool -= time;
    if (state == US::Stop) {
      if (stop_delay > 0) {
        stop_delay -= time;
        return;
      }
      stop_cool = cool(row->skill4_cool);
      stop_delay = row->skill4_cool2;
      setStateInfBoss(US::Idle, type);
      if (engine::SkeletonAnimation* skel = sa.get()) skel->setTimeScale(1);
      return;
    }
    if (state == US::Idle) {
      // The order is the priority: a due Stop first, then the push of skill 2 if an enemy is
      // within sub_range, then the plain shot.
      if (stop_cool <= 0) {
        setStateInfBoss(US::Stop, type);
      } else if (isRangeInKnockback(nullptr) && inf_boss_skill2_cool <= 0) {
        can_boss_skill2 = true;
        setStateInfBoss(US::Attack, type);
      } else if (attackCool <= 0) {
        // Its shots fly to the opposing front, in reach or not.
        setStateInfBoss(US::Attack, type);
      }
    }
    return;
  }
  if (inf_boss_phase != 3) return;
  if (state == US::RageIdle) {
    if (isRangeInKnockback(nullptr)) {
      if (attackCool <= 0) setStateInfBoss(US::RageAttack, type);
    } else if (mayWalk) {
      setStateInfBoss(US::RageRun, type);
    }
  }
  if (state == US::RageRun) {
    if (immovableCount > 0) setStateInfBoss(US::RageIdle, type);
    if (isRangeInKnockback(nullptr))
      setStateInfBoss(attackCool <= 0 ? US::RageAttack : US::RageIdle, type);
    else if (state == US::RageRun)
      moveX(walk);
  }
}

namespace {

void restartAttackCool(DUnit& u) {
  // An attack speed buff shortens the wait: a stat of 2 s with a buff of 0.25 gives 1.5 s. A buff
  // above 1 would make it negative, for which 0.1 s is used.
  u.attackCool = u.stat[Stat::AttackSpeed] * (1 - u.buffStat[Stat::AttackSpeed]);
  if (u.attackCool < 0) u.attackCool = 0.1f;
}

}  // namespace

void DUnit::bossEvent(std::string_view name) {
  const int type = model ? model->boss_type : 0;
  // A strike or its traits can take this boss off the lane, so the extra reference keeps the
  // object alive until the handler returns.
  std::shared_ptr<DUnit> keep = shared_from_this();
  if (state == US::Die) {
    // The unit is removed only when the death animation reports its end; other events of a dying
    // boss are dropped.
    if (name == "end") DefenceMain::kill(this);
    return;
  }
  const auto row = bossModel();
  DMBase* o = getOppo();
  engine::Object* body = spineObject.get();
  // Every opposing unit in reach, held while it is struck.
  auto eachInReach = [&](auto inReach, auto fn) {
    for (DUnit* t = o ? o->headUnit.get() : nullptr; t;) {
      std::shared_ptr<DUnit> hold = t->shared_from_this();
      DUnit* next = t->nextUnit.get();
      if (inReach(t)) fn(*t);
      t = next;
      // This leaves the walk only, not bossEvent, so the code after a walk tests destroyed again
      // before it touches the cool-down.
      if (destroyed) return;
    }
  };
  const bool strong = CardData::getCardGrade(model->card_id) > 4;

  if (type == 1 && state == US::Attack) {
    if (!row) return;
    // The event's name is not tested here. Moving to phase 2 keeps a later event of the same
    // animation from casting skill 1 again.
    if (inf_boss_phase == 1) {
      castBossSkill(true, row->skill1_id, row->skill1_level);
      restart(effect(eff_golem_fallrock, "golem_fallrock", body));
      inf_boss_phase = 2;
      inf_boss_skill2_cool = cool(row->skill2_cool);
      return;
    }
    if (can_boss_skill2) {
      castBossSkill(true, row->skill2_id, row->skill2_level);
      restart(effect(eff_golem_fallrock, "golem_fallrock", body));
      can_boss_skill2 = false;
      // Makes bossComplete send the boss to Stop instead of Idle when this animation ends, and
      // Stop casts skill 3. The skill 3 cool-down set below is the length of that Stop.
      can_boss_skill3 = true;
      inf_boss_skill2_cool = cool(row->skill2_cool);
      inf_boss_skill3_cool = cool(row->skill3_cool);
    } else if (name == "hit") {
      ++atkCount;
      sound(strong ? "attack1_s" : "attack1");
      playAttackEffect(1);
      eachInReach([this](DUnit* t) { return isCarRangeIn(t); },
                  [this](DUnit& t) { strikeTarget(t); });
    }
    if (!destroyed) restartAttackCool(*this);
    return;
  }
  if (type == 1 && state == US::ChargeEnd) {
    if (name == "hit" && row) {
      ++atkCount;
      sound("attack1_s");
      playAttackEffect(2);
      const float push = row->knockback_range;
      eachInReach([this](DUnit* t) { return isCarRangeIn(t); },
                  [this, push](DUnit& t) {
                    // The same steps as strikeTarget, with the push placed between the strike and
                    // the EndAtk traits.
                    DAtkResult r = t.attackBy(this, nullptr);
                    t.checkKnockback(push, 3, knockbackType::Always);
                    checkTrait(DTrait::CheckType::EndAtk, &r);
                    toolLog(r, false);
                  });
    }
    if (!destroyed) restartAttackCool(*this);
    return;
  }
  if (type == 2 && state == US::Attack) {
    if (name != "hit") return;
    ++atkCount;
    // The push moves every enemy within sub_range but deals no strike, and it leaves attackCool as
    // it was.
    if (can_boss_skill2) {
      can_boss_skill2 = false;
      sound("attack1_s");
      restart(effect(eff_gangsi_push, "gangsi_push", body));
      const float push = row ? row->knockback_range : 0.0f;
      eachInReach([this](DUnit* t) { return isRangeInKnockback(t); },
                  [push](DUnit& t) { t.checkKnockback(push, 3, knockbackType::Always); });
      inf_boss_skill2_cool = row ? cool(row->skill2_cool) : 0.0f;
      return;
    }
    sound("magic_s");
    // The plain attack strikes nobody here; it adds a shot made from this boss to its side's list.
    if (ally) ally->shotList.emplace_back(this);
    restartAttackCool(*this);
    return;
  }
  if (type == 2 && state == US::RageAttack) {
    if (name == "hit") {
      ++atkCount;
      sound("attack_up_s");
      playAttackEffect(2);
      // Rage strikes only the head of the opposing lane, and reach is not tested again at the
      // moment of the hit.
      if (DUnit* t = o ? o->headUnit.get() : nullptr) strikeTarget(*t);
    }
    if (!destroyed) restartAttackCool(*this);
  }
}

void DUnit::bossComplete(int track) {
  const int type = model ? model->boss_type : 0;
  // A boss marked dead goes to Die at the next completion of any track. Once it is there, further
  // completions change nothing, since the setter ignores a repeated state.
  if (isDie) {
    setStateInfBoss(US::Die, type);
    return;
  }
  if (type == 1) {
    // The track test matters because the idle loop on track 1 also completes during an attack and
    // would cut the strike short. The charge states play on track 1 alone, so they are told by
    // state.
    if (track == 2 && state == US::Attack) {
      const bool stop = can_boss_skill3;
      can_boss_skill3 = false;
      setStateInfBoss(stop ? US::Stop : US::Idle, type);
    } else if (track == 2 && state == US::Knockback) {
      setStateInfBoss(US::Idle, type);
    } else if (state == US::ChargeReady) {
      setStateInfBoss(US::ChargeRun, type);
    } else if (state == US::ChargeEnd) {
      inf_boss_phase = 2;
      setStateInfBoss(US::Idle, type);
    }
    return;
  }
  if (type != 2 || track != 2) return;
  if (state == US::Attack)
    setStateInfBoss(US::Idle, type);
  else if (state == US::Knockback)
    setStateInfBoss(inf_boss_phase == 3 ? US::RageIdle : US::Idle, type);
  else if (state == US::RageAttack)
    setStateInfBoss(US::RageIdle, type);
}

void DUnit::checkBossThresholds() {
  // Avoids a division by zero for a unit without HP.
  if (maxHp <= 0) return;
  const int type = model ? model->boss_type : 0;
  const float share = hp / maxHp;
  if (type == 1) {
    // One threshold per HP change, however far the HP fell.
    const bool due = (cnt_charge_remain == 3 && share < 0.25f) ||
                     (cnt_charge_remain == 2 && share < 0.1f) ||
                     (cnt_charge_remain == 1 && share < 0.05f);
    if (!due) return;
    // In phase 2, a fall from 1000 to 40 HP gives a share of 0.04, below all three limits, yet the
    // count only goes from 3 to 2; the next two HP changes at that level take it to 1 and 0.
    --cnt_charge_remain;
    setStateInfBoss(US::ChargeReady, type);
  } else if (type == 2 && share < 0.3f && cnt_rage_remain == 1) {
    show(eff_gangsi_aura, false);
    show(eff_gangsi_aura_rage, true);
    inf_boss_phase = 3;
    // Rage starts once: the count is now 0 and only phase 1 sets it back, which a boss in phase 3
    // does not return to. The limit is strict, so 300 of 1000 HP is not yet rage and 299 is.
    cnt_rage_remain = 0;
    setStateInfBoss(US::RageIdle, type);
  }
}
