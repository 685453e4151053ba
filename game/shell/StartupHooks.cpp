/*
 * Keeps one hook table in a function-local static, built on first use.
 */
#include "shell/StartupHooks.h"

namespace {
StartupHooks& slots() {
  static StartupHooks hooks;
  return hooks;
}
}  // namespace

StartupHooks& StartupHooks::get() {
  return slots();
}

void StartupHooks::reset() {
  slots() = StartupHooks();
}
