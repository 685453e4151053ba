#pragma once
// The battle test tool's one install call: its screen types, the battle's
// log and wave-count hooks.

class ToolsModule {
public:
  static void install();
  static void reset();
  // The PvP layout of the test scene (isPvp set) in place of the defence
  // layout, under the same scene name.
  static void usePvpLayout();
};
