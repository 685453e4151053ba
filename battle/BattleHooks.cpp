/*
 * Returns one shared set of hooks, created on the first call.
 */
#include "battle/BattleHooks.h"

BattleHooks& BattleHooks::get() {
  static BattleHooks hooks;
  return hooks;
}
