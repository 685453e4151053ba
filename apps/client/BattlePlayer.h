#pragma once
// The scripted player's hands in a battle: once a battle second, while the
// battle plays, it presses the keys a player would - the first hand slot
// whose card it can pay (Q, W, E, R, T), S when the castle's volley is ready
// and an enemy stands within the castle's range, D when the upgrade shows
// ready - and traces what it pressed. In a tutorial battle it presses the
// tutorial skip once, and only once 30 s or less are left on the clock (the
// skip's question is answered by the scripted player's popup answers).
// A tutorial lesson that waits for the player is answered as it asks.
// It also traces the battle's states (set-up, play, pause, the end and its
// result) as they change, and the tutorial's closing fade.

#include <functional>
#include <optional>
#include <string>

#include "battle/DefenceMain.h"

class BattlePlayer {
public:
  explicit BattlePlayer(std::function<void(const std::string&)> note);

  // Call once after each frame while the battle scene is loaded.
  void afterFrame();
  // Call when the battle scene is left: the next battle starts afresh.
  void battleLeft();

  // Seconds left on the clock at which a tutorial battle is skipped.
  static constexpr float kSkipAt = 30.0f;

private:
  // The first slot holding a card the player's side can pay and the hand
  // lets go; none without one.
  static std::optional<int> payableSlot();
  static bool volleyReady();
  // The x of the nearest enemy within the castle's range; none without.
  static std::optional<float> enemyInRange();
  static bool upgradeShownReady();
  void pressOnce();
  // A tutorial lesson waiting for its action gets it: a touch, the asked
  // card's slot key, S for the arrow rain, D for the upgrade.
  void answerLesson();
  void traceState();

  std::function<void(const std::string&)> m_note;
  int m_lastSecond { -1 };
  bool m_skipPressed { false };
  bool m_fadeNoted { false };
  int m_lessonStep { 0 };
  std::optional<DefenceMain::DefenceState> m_state;
};
