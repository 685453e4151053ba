#pragma once
// The infinite dungeons' part of the modes install: the "infinite" table
// setters, the login's infinite parts, and the slots the battle, the
// result screen, the auto-repeat popup, the card cost rule and the quests
// reach the infinite store and requests through; the components of the
// infinite scene and the back key's questions to it.

class InfiniteModule {
public:
  static void install();
  static void reset();
};
