/*
 * Keeps one shared set of hooks; reset empties it in place.
 */
#include "purchase/PurchaseHooks.h"

PurchaseHooks& PurchaseHooks::get() {
  static PurchaseHooks hooks;
  return hooks;
}

void PurchaseHooks::reset() {
  get() = PurchaseHooks {};
}
