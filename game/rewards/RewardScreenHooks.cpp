/*
 * Keeps the one shared set of hooks, created on first use.
 */
#include "rewards/RewardScreenHooks.h"

RewardScreenHooks& RewardScreenHooks::get() {
  static RewardScreenHooks hooks;
  return hooks;
}

void RewardScreenHooks::afterQuestUpdate() {
  if (const auto& f = get().onAfterQuestUpdate) f();
}
