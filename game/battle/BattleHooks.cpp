/*
 * Holds the single shared instance of each hook set, built on first use.
 */
#include "battle/BattleHooks.h"

BattleHooks& BattleHooks::get() {
  static BattleHooks hooks;
  return hooks;
}

BattleUiHooks& BattleUiHooks::get() {
  static BattleUiHooks hooks;
  return hooks;
}
