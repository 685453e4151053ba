#pragma once
// A battle's account, line by line, for replays to be compared byte for
// byte: each card played, enemy made, death, castle volley and upgrade as it
// happens, every lane object's card id, HP and x each 10 s of battle time,
// and the end; every skill cast (card, script, PvP trigger or slot, boss,
// combination), the PvP skill uses by what fired them, and the infinite
// bosses' charges, stuns, rages and stops. Times are the battle time (DefenceStage::t) and numbers
// are the engine's float text, so one seed gives one log on any machine and under any wall clock.
// Off unless started; the calls then cost a test.
//
//   t=12.5 card L 1001 lv=1
//   t=20 lane R 2003 hp=87.5 x=14.25
//   t=31.2 boss R 700 stop hp=420 x=12
//   t=31.2 cast R 5103 lv=1

#include <string>
#include <string_view>

class DefenceCard;
class DUnit;

class BattleLog {
public:
  // Empties the log and starts recording.
  static void start();
  // Stops recording; the text stays.
  static void stop();
  static bool enabled() { return on; }
  static const std::string& text() { return lines; }

  // A hand or script card played for a side (army or skill).
  static void cardPlayed(bool isLeft, const DefenceCard& card);
  static void enemyMade(const DUnit& unit);
  static void death(const DUnit& unit);
  static void castleShot(bool isLeft, int arrows);
  static void upgrade(bool isLeft, int level, int cost);
  // A skill cast for a side: the skill row's id and the level its effects
  // take; a combination's cast names the combination.
  static void cast(bool isLeft, int skillId, int level, int combinationId);
  // A PvP skill card used: by its trigger's type ("time", "allyKill",
  // "enemyKill", "hp") or by the player's skill slot ("slot").
  static void pvpSkill(bool isLeft, int cardId, std::string_view by);
  // An infinite boss going from one state into one the log names (stop,
  // charge, charge end, charge stun, and rage when it comes from outside
  // the rage states); other changes write nothing.
  static void bossState(const DUnit& boss, int from, int to);
  // After each frame of play: the lane every 10 s of battle time.
  static void frame();
  static void end(int result);

private:
  static void line(const std::string& event);
  static void lane();

  static inline bool on = false;
  static inline std::string lines;
  static inline float nextLane = 0;
};
