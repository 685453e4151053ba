#pragma once
// Registers the scene components of the options and side popups, the shared
// widgets and the title minigame, and points scene control's unload hook at
// the hover-frame list.

class PeripheryModule {
public:
  static void install();
};
