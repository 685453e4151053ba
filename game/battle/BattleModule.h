#pragma once
// The battle subsystem's one install call: registers the battle records and
// the records this build decodes for subsystems not built yet, the castle
// parameter table's setter, and fills the shell's and card rules' slots the
// battle owns.

class BattleModule {
public:
  static void install();
  // The battle's stores back to their process defaults (tests).
  static void reset();
};
