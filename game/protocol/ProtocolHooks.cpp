/*
 * Keeps a single set of hooks, built on first use; reset replaces it whole.
 */
#include "protocol/ProtocolHooks.h"

namespace {
ProtocolHooks& slots() {
  static ProtocolHooks hooks;
  return hooks;
}
}  // namespace

ProtocolHooks& ProtocolHooks::get() {
  return slots();
}

void ProtocolHooks::reset() {
  slots() = ProtocolHooks();
}
