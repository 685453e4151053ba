#pragma once
// The battle clock: the sum of the engine's scaled frame times over the
// frames spent in play. Buffs, conditions and units measure durations
// against it. The frame driver that advances it lands with the battle
// runs; until then only tests move it.

class DefenceStage {
public:
  static inline float t = 0;
  // The battle's speed factor: the engine's time scale while it plays.
  static inline float timeScale = 1;
  static inline bool isAuto = false;
  // An auto-repeat run: running while isAutoRepeat and the count is below
  // the count asked for.
  static inline bool isAutoRepeat = false;
  static inline bool isAutoRepeatCancelLose = false;
  static inline int autoRepeatCount = 0;
  static inline int autoRepeatMaxCount = 0;

  static bool isRepeatRunning() { return isAutoRepeat && autoRepeatCount < autoRepeatMaxCount; }

  static float getTime() { return t; }
  // Back to 0 (tests).
  static void reset() {
    t = 0;
    timeScale = 1;
    isAuto = false;
    isAutoRepeat = false;
    isAutoRepeatCancelLose = false;
    autoRepeatCount = 0;
    autoRepeatMaxCount = 0;
  }
};
