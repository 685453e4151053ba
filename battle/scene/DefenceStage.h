#pragma once
// The battle clock: the sum of the engine's scaled frame times over the
// frames spent in play. Buffs, conditions and units measure durations
// against it. The frame driver that advances it lands with the battle
// runs; until then only tests move it.

class DefenceStage {
public:
  static inline float t = 0;

  static float getTime() { return t; }
  // Back to 0 (tests).
  static void reset() { t = 0; }
};
