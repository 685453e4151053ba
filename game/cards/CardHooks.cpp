/*
 * Builds the one shared hook table on its first use.
 */
#include "cards/CardHooks.h"

CardHooks& CardHooks::get() {
  static CardHooks hooks;
  return hooks;
}
