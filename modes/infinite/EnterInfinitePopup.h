#pragma once
// The infinite floor entry popup "enterinfinite": what the scene root reads
// of it. startType (1 the material dungeon, 2 the level-up dungeon, 0 none)
// and startSeq (the floor's seq, 0 none) keep the dungeon and floor it
// showed last, so that the scene reopens it when a run ends; the lobby's
// back button sets both to 0. The popup itself comes with the infinite
// entry screens.

class EnterInfinitePopup {
public:
  static inline int startType = 0;
  static inline int startSeq = 0;
};
