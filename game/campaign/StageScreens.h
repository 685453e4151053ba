#pragma once
// The campaign's screens: the stage page, its cells and map markers, the
// instant-clear popups and the event stage page with its popups. install()
// registers their component types and fills the battle's slot through which
// a refused start releases the stage page's start lock.

class StageScreens {
public:
  static void install();
  // Empties the screens' class-wide state and slots (tests).
  static void reset();
};
