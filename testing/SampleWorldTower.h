#pragma once
// The sample world's tower: the player's tower state, not joined at first
// (difficulty 1 last played, kKeys keys, kStartMoney battle money, the
// next reset a day after the world's start) and one met boss (boss 1 on
// the boss floor kBossFloor, pieces 1 and 3 collected). "tower/doTowerJoinNew"
// joins at a difficulty of the table (1 to 3) for one key, from the bottom;
// "tower/doTowerStart" starts the next floor (tower_seq = floors cleared + 1)
// and hands out the battle's key; "tower/doTowerEnd" with that key and
// result 1 clears the floor (the top one clears the difficulty) and keeps
// the castle's money for the next;
// "tower/doTowerInit" from the page gives the run up; sent after a lost
// floor (with its quest parameter, while that floor's battle is under way)
// it leaves the run defeated on that floor, which "tower/doTowerStart"
// fights again. "tower/doTowerJoin" (the older join) joins at the last
// difficulty played. Every kNpcEvery floors cleared the run offers three NPC
// buffs; "tower/doTowerNpc" takes one of them (its buff raised by the value
// offered, at most the row's max_value). A cleared tower (status 4) holds
// its reward: "tower/doTowerReward" pays it (every floor's silver and
// medals at the difficulty's rates, each floor cut to a whole number) and
// leaves the tower; "tower/doTowerSetLadder" leaves it too, paying the
// reward when it was not collected. Each clear of the boss floor collects
// one piece of its boss more; "tower/doTowerBossReward" grants the boss's
// card once every piece is held. "player/PlayerTowerInfo" answers the
// state. The state is kept with the player (kept()/restore()). The daily "do_tower" quest
// (kTowerQuest) counts the floors cleared, up to kQuestFloors. Bad requests are refused
// (code 3). The state is guarded; the server's threads and the test's read
// it.

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace testkit {

class StandInServer;
struct StandInRequest;

class SampleTower {
public:
  static constexpr int kFloors = 20;
  static constexpr int kBossFloor = 5;
  static constexpr int kKeys = 5;
  static constexpr int kStartMoney = 80;
  static constexpr int kLevels = 3;
  static constexpr int kTowerQuest = 304;
  static constexpr int kQuestFloors = 3;
  static constexpr int kNpcEvery = 5;
  static constexpr int kBossId = 1;

  struct State {
    int status { 0 };
    int cur_seq { 0 };
    int last_seq { 0 };
    int clear { 0 };
    int key_point { kKeys };
    int money { kStartMoney };
    int last_enhance { 1 };
    long long init_at { 0 };
    // The NPC offer ("id*value" joined by ","), the buffs taken (1 to 6),
    // the last NPC taken and its value.
    std::string select_npc;
    std::array<double, 6> buf {};
    int result_type { 0 };
    double result_value { 0 };
    // The cleared run's reward was paid.
    int rewarded { 0 };
    // The boss's pieces held (a digit each) and its reward taken.
    std::string boss_pieces { "10100000" };
    int boss_rewarded { 0 };
  };

  // Pays or takes a player number ("silver", "tower_medal"); false when too
  // little is held.
  using Adjust = std::function<bool(const std::string& field, long long delta)>;
  // Grants a card: its record after.
  using Grant = std::function<std::string(int cardId)>;

  // `player`: the current "player" record; `now`: the world's clock;
  // `deckCards`: the current deck's card records, which a floor's start
  // hands the battle.
  void install(StandInServer& server, std::function<std::string()> player,
               std::function<long long()> now, std::function<std::string()> deckCards,
               Adjust adjust, Grant grant);

  // The state as the world keeps it, and back (false, nothing changed, when
  // it does not hold together).
  std::map<std::string, int> kept() const;
  bool restore(const std::map<std::string, int>& kept);
  // Called after every change, outside the lock.
  std::function<void(const std::map<std::string, int>&)> onChanged;
  // The cleared run's reward at a difficulty: silver and medals.
  static std::pair<long long, long long> runReward(int level);

  // The user data's tower parts: "player_tower" and the met bosses.
  std::string userDataParts() const;
  // The daily "do_tower" quest as the quest list carries it.
  std::string dailyQuest() const;
  State state() const;

private:
  std::string join(const StandInRequest& r);
  std::string start(const StandInRequest& r);
  std::string end(const StandInRequest& r);
  std::string giveUp(const StandInRequest& r);
  std::string info();
  std::string reward(bool ladder);
  std::string npc(const StandInRequest& r);
  std::string bossReward(const StandInRequest& r);
  void changed();
  // The records of the state, each holding the lock.
  std::string towerXml() const;
  std::string bossesXml() const;
  std::string bossXml() const;

  mutable std::mutex m_mutex;
  State m_state;
  // The key the floor battle under way ends with; empty when none.
  std::string m_battleKey;
  // Floors cleared since the world started, for the daily quest.
  int m_floorsCleared { 0 };
  std::function<std::string()> m_player;
  std::function<std::string()> m_deckCards;
  Adjust m_adjust;
  Grant m_grant;
};

}  // namespace testkit
