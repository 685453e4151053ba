#pragma once
// The growth screens' install call ("growth/screens"): the lord page, its
// slot and popups, the research page, its cell and the adjutant screen, the
// home page's buff bar and the buff list popup, and the relation scene's
// page and popups, with the shell's slots they fill.

class GrowthScreens {
public:
  static void install();
  // Drops what the relation screens keep between scenes (tests, a return to
  // the title).
  static void reset();
};
