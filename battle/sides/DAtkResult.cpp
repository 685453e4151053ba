/*
 * Computes one attack's damage, floor before crit: atk 100, def 95, criPower 0.5 gives 10, then
 * 15.
 */
#include "battle/sides/DAtkResult.h"

void DAtkResult::calcDamage() {
  finalDamage = atk - def;
  const float floor = atk * 0.1f;
  if (finalDamage < floor) finalDamage = floor;
  if (isCrit) finalDamage *= criPower + 1;
}

void DAtkResult::addTrait(DTrait* trait) {
  if (!active_traits) active_traits.emplace();
  active_traits->push_back(trait);
}
