#pragma once
// The expeditions' part of modes/'s install call (owner "modes/expedition"):
// the "newSearch" table setters, the login's "player_search_new", the
// record's refresh, and what the focus handling, home badge, card lists
// and the older record read of the expedition stores; the expedition
// components' scene types.

class ExpeditionModule {
public:
  static void install();
  static void reset();
};
