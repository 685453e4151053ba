#pragma once
// The scripted player's hands in a battle: once a battle second, while the
// battle plays, it taps what a player would, at the centre of the control
// through the hit test - the first hand card it can pay (slots Q, W, E, R,
// T), the castle attack when the volley is ready and an enemy stands within
// the castle's range, the upgrade when it shows ready - and traces what it
// tapped; a control something else covers is not tapped, and said so. In a
// tutorial battle it taps the tutorial skip once, and only once 30 s or
// less are left on the clock (the skip's question is answered by the
// scripted player's popup answers). A tutorial lesson that waits for the
// player is answered as it asks. Played by auto play instead, it taps the
// auto face once the battle plays (unless auto play is already on) and
// leaves the cards, the volley and the upgrade to the battle's automatic
// player; a stage without the face (a tutorial stage, or one not cleared
// before) is played by taps.
// It also traces the battle's states (set-up, play, pause, the end and its
// result), its faces (auto play and speed), cut-ins, skill casts and each
// volley with the enemies its striking arrow killed, as they happen, and
// the tutorial's closing fade.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/DefenceMain.h"

class DUnit;
namespace engine {
class Object;
}

class BattlePlayer {
public:
  explicit BattlePlayer(std::function<void(const std::string&)> note);

  // Call once after each frame while the battle scene is loaded.
  void afterFrame();
  // Call when the battle scene is left: the next battle starts afresh (by
  // keys unless told again).
  void battleLeft();
  // The next battle is played by auto play.
  void playByAuto() { m_byAuto = true; }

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
  // Taps the control at its centre; false (and traced) when it is not
  // shown or something else lies over its centre.
  bool tap(engine::Object* control, const std::string& name);
  // A tutorial lesson waiting for its action gets it: a touch, the asked
  // card, the castle attack for the arrow rain, the upgrade.
  void answerLesson();
  void traceState();
  void traceFaces();
  void traceCutIns();
  void traceCasts();
  // A volley fired since the last frame opens a watch of the enemies in
  // its reach; the frame every one of them loses the volley's damage at
  // once is its strike, whose dead are the volley's kills.
  void traceVolley();
  // False when the stage offers no auto face: the battle is then played
  // by keys.
  bool pressAutoFace();

  struct Watched {
    std::weak_ptr<DUnit> unit;
    float hp { 0 };
    bool inReach { false };
  };

  std::function<void(const std::string&)> m_note;
  int m_lastSecond { -1 };
  bool m_skipPressed { false };
  bool m_fadeNoted { false };
  int m_lessonStep { 0 };
  std::optional<DefenceMain::DefenceState> m_state;
  bool m_byAuto { false };
  bool m_autoPressed { false };
  std::string m_faces;
  int m_playerCuts { 0 };
  int m_enemyCuts { 0 };
  bool m_bossCutShown { false };
  int m_casts { 0 };
  // The skill card last pressed, named by the cast that follows.
  int m_pressedSkill { 0 };
  int m_volleys { 0 };
  // The open volley watch: battle time left and the enemies as last seen.
  float m_volleyWatch { 0 };
  float m_volleyDamage { 0 };
  std::vector<Watched> m_enemies;
};
