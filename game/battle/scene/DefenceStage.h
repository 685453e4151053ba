#pragma once
// The battle scene's frame driver: while the battle plays it advances the
// battle clock, counts the spawn script's 0.1 s ticks, feeds due enemies to
// the controller and lets the controller run one frame. It also holds the
// automatic player's moves, which the controller's clock calls once a
// second while automatic play is on. Buffs, conditions and units measure
// durations against `t`.

#include "battle/scene/DeltaCount.h"
#include "engine/core/Component.h"

class DefenceCard;

class DefenceStage : public engine::Component {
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
  // The hand slot the automatic player chose and could not pay yet; -1:
  // none. Playing any card clears it.
  static inline int realIdx = -1;

  // The last tick count the spawn script was asked at, and the ticks so far.
  float s = -1;
  float genTime = 0;
  DeltaCount time { 0.1f };

  static void registerType();

  static bool isRepeatRunning() { return isAutoRepeat && autoRepeatCount < autoRepeatMaxCount; }
  static float getTime() { return t; }

  void start() override;
  void update() override;
  // One frame of play with the engine's scaled frame time.
  void procPlay(float dt);

  // The player's hand slot, in Play or TutorialPause and while no scripted
  // camera move owns the camera.
  static void useCard(int idx);
  static void doUpgrade();
  // The player's castle volley: Range x 3 arrows started within 0.2 s, then
  // the cool-down; nothing while it cools down.
  static void doCastleAttack();

  // What the hand's keys (Q to T) and the castle's keys (S, D) do, and the
  // taps on the hand's cards and the castle buttons with them: nothing in a
  // war, nothing while the button's cover is shown.
  static void pressHand(int idx);
  static void pressCastleAttack();
  static void pressUpgrade();

  // The pause popup on or off (battle_ui's pause menu).
  static void togglePause();

  // --- The automatic player ---
  static bool checkAutoSkillCond(const DefenceCard& card);
  static void useCardAuto();
  static void doUpgradeAuto();
  static void doCastleAttackAuto();

private:
  // The keys of a frame in Play or TutorialPause: in a war only P and
  // Escape act.
  void keys();

public:
  // Back to the process defaults (tests).
  static void reset() {
    t = 0;
    timeScale = 1;
    isAuto = false;
    isAutoRepeat = false;
    isAutoRepeatCancelLose = false;
    autoRepeatCount = 0;
    autoRepeatMaxCount = 0;
    realIdx = -1;
  }
};
