/*
 * Hands out one shared hooks object, created on first use.
 */
#include "cards/CollectionScreenHooks.h"

CollectionScreenHooks& CollectionScreenHooks::get() {
  static CollectionScreenHooks hooks;
  return hooks;
}
