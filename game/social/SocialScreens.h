#pragma once
// The PvP war screens: the grade emblem and popups, the player and
// opponent panels and the battle room. Registers their components and
// fills the slots whose bodies are these screens.

class SocialScreens {
public:
  static void install();
  static void reset();
};
