#pragma once
// The lord, research, timed-buff and relation subsystem's one install call:
// registers its records, the master-table setters of "lord", "research",
// "buf", "gift", "relation" and "script", the login's relation and line
// preparation, its parts of the user data, and the research and relation
// lookups the card rules and quests read.

class GrowthModule {
public:
  static void install();
  // Every store of the subsystem back to empty (tests).
  static void reset();
};
