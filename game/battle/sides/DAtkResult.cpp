/*
 * Settles the damage of one attack, letting the traits of both units adjust it midway.
 */
#include "battle/sides/DAtkResult.h"

#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"

void DAtkResult::calcDamage() {
  finalDamage = atk - def;
  if (atkUnit) atkUnit->checkTrait(DTrait::CheckType::AfterAtk, this);
  // Without traits, atk 100 against def 95 gives 5, raised to 10; a critical hit with criPower 0.5
  // makes it 15.
  const float floor = atk * 0.1f;
  if (finalDamage < floor) finalDamage = floor;
  if (targetUnit) targetUnit->checkTrait(DTrait::CheckType::AfterDmgCalc, this);
  if (isCrit) finalDamage *= criPower + 1;
}

void DAtkResult::addTrait(DTrait* trait) {
  if (!active_traits) active_traits.emplace();
  active_traits->push_back(trait);
}
