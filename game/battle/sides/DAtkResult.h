#pragma once
// One attack from the attacker to the target: the numbers that decide it,
// the damage, and the traits that took effect on the way. The attack step
// fills it and calls calcDamage, in which the attacker's AfterAtk traits
// and the target's AfterDmgCalc traits take part.

#include <optional>

#include "battle/BattleList.h"

class DTrait;
class DUnit;

class DAtkResult {
public:
  // Attack minus defence (then the attacker's AfterAtk traits), never below
  // a tenth of the attack (then the target's AfterDmgCalc traits), times
  // (criPower + 1) for a critical hit.
  void calcDamage();
  // Created on first use.
  void addTrait(DTrait* trait);
  const BattleList<DTrait*>* getActiveTraits() const {
    return active_traits ? &*active_traits : nullptr;
  }

  DUnit* atkUnit { nullptr };
  DUnit* targetUnit { nullptr };
  float atk { 0 };
  float def { 0 };
  float hitProb { 0 };
  float criProb { 0 };
  float criPower { 0 };
  float beforeHpRatio { 0 };
  float afterHpRatio { 0 };
  float finalDamage { 0 };
  bool isValid { false };
  bool isHit { false };
  bool isCrit { false };
  bool isTargetDeath { false };
  std::optional<BattleList<DTrait*>> active_traits;
};
