#pragma once
// The battle's exchange with the game server: one start entry point and a
// start request per mode, the end request per mode with the result, the
// battle counters and the start answer's key, and the instant clear of a
// stage. Every request is a foreground one under the loading overlay;
// every answer handler removes the overlay first.

#include <functional>

class Response;

class DefenceLogic {
public:
  // A start request is in flight; further starts are ignored.
  static inline bool isProcNow = false;
  // The coming start repeats the battle just played, from the battle scene.
  static inline bool isRetry = false;
  // Run after an instant clear has been applied (the stage page redraws).
  static inline std::function<void()> callbackInstant;
  static inline int instant_section_id = 0;
  static inline int instant_stage_idx = 0;

  // type is an InterDefence::DefenceType.
  static void defenceStart(int type, int instantUse, int repeatCount);
  static void doTutorialDefence();
  static void doDefence(int instantUse, int repeatCount);
  static void doWar();
  static void doTowerStart();
  static void tutorialDefenceStartLoaded(Response& res);
  static void defenceStartLoaded(Response& res);
  static void warStartLoaded(Response& res);
  static void towerStartLoaded(Response& res);
  // The cash shop's popup "pay", first tab 3.
  static void showApBuyPopup();

  static void defenceEnd(int result);
  static void doDefenceEnd(int result);
  static void doWarEnd(int result);
  static void doTowerEnd(int result);
  static void doTutorialDefenceEnd(int result);
  static void defenceEndLoaded(Response& res);
  static void warEndLoaded(Response& res);
  static void towerClearLoaded(Response& res);
  static void towerEndLoaded(Response& res);
  static void tutorialDefenceEndLoaded(Response& res);

  // Ignored while an instant clear is in flight.
  static void doInstant(int sectionId, int stageType, int stageIdx, int count);
  static void doInstantLoaded(Response& res);
  static bool instantInFlight() { return instantProcNow; }
  // A request that failed on the road never reaches its handler; the main
  // scene's start releases the guard then.
  static void releaseInstantGuard();

  // The way back after a rejected battle result (the error popup's
  // confirmation), then out of the battle scene.
  static void goStageBack();

  static void reset();

private:
  static inline bool instantProcNow = false;
};
