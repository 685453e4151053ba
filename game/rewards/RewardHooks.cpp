/*
 * Holds the single set of slots, built empty on first use, which owners fill and readers share.
 */
#include "rewards/RewardHooks.h"

RewardHooks& RewardHooks::get() {
  static RewardHooks hooks;
  return hooks;
}
