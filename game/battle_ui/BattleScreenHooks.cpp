/*
 * Holds the one shared hook table, created on first use.
 */
#include "battle_ui/BattleScreenHooks.h"

BattleScreenHooks& BattleScreenHooks::get() {
  static BattleScreenHooks hooks;
  return hooks;
}
