#pragma once
// The classic relation page's component types (the page, its gift slots
// and the vigor read-out the episode popup shares), registered by the
// growth screens' install.

class ClassicRelationScreens {
public:
  static void registerTypes();
  // The page's flags back to their first state (tests).
  static void reset();
};
