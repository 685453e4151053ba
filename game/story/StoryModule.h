#pragma once
// Story scenes and the tutorial: the story scene, the card line books, the
// feature tutorial flags, the tutorial quest popup and the speech overlay.
// One install call fills the earlier subsystems' slots and registers the
// records and components.

class StoryModule {
public:
  static void install();
  // Every store of the subsystem back to its start (tests).
  static void reset();
};
