#pragma once
// The growth screens' install call ("growth/screens"): the relation scene's
// page and popups, with the shell's slots they fill.

class GrowthScreens {
public:
  static void install();
  static void reset();
};
