#pragma once
// The relation scene's screens: registers the page, list entry, sort panel,
// room widgets, gift panel and level-up popup components, and fills the
// shell's back-key slot of the relation scene.

class RelationScreens {
public:
  static void install();
  static void reset();
};
