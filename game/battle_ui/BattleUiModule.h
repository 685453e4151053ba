#pragma once
// The battle interface's install call: its component types and the battle
// slots it answers (the HUD, bars, cut-ins, camera moves and numbers), and the
// battle's popups (the new-card popup).

class BattleUiModule {
public:
  static void install();
  // Class-wide interface state back to the start of a run (tests).
  static void reset();
};
