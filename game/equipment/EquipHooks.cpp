/*
 * Hands out one shared set of slots, created empty on first use.
 */
#include "equipment/EquipHooks.h"

EquipHooks& EquipHooks::get() {
  static EquipHooks hooks;
  return hooks;
}
