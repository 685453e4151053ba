#pragma once
// One attack from the attacker to the target: the numbers that decide it,
// the damage, and the traits that took effect on the way. The attack step
// fills it and calls calcDamage; the traits of the attacker (AfterAtk) and
// of the target (AfterDmgCalc) join the calculation with the combat rules.

#include <optional>

#include "battle/BattleList.h"

class DTrait;
class DUnit;

class DAtkResult {
public:
  // Attack minus defence, never below a tenth of the attack, times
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
