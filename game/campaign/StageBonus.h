#pragma once
// The dungeon bonus events of the lobby as the stage detail and the
// instant-clear result read them. Each list is walked in order keeping the
// latest end time read so far; an entry counts while that end time is at
// least a second away, so an ended entry counts beside a running one.

#include <utility>

#include "campaign/StageScreenHooks.h"

class StageBonus {
public:
  // The sum of the running entries' value1 (0 without a list), and whether
  // one of them is a doubling ("1").
  static std::pair<float, bool> of(StageScreenHooks::Bonus list);
  static bool doubled(StageScreenHooks::Bonus list) { return of(list).second; }
};
