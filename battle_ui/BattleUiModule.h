#pragma once
// The battle screens' entry into the game: registers their components.

class BattleUiModule {
public:
  static void install();
};
