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
// "tower/doTowerInit" (a give-up or a lost floor) ends the run;
// "player/PlayerTowerInfo" answers the state. The daily "do_tower" quest
// (kTowerQuest) counts the floors cleared, up to kQuestFloors. Bad requests are refused
// (code 3). The state is guarded; the server's threads and the test's read
// it.

#include <functional>
#include <mutex>
#include <string>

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

  struct State {
    int status { 0 };
    int cur_seq { 0 };
    int last_seq { 0 };
    int clear { 0 };
    int key_point { kKeys };
    int money { kStartMoney };
    int last_enhance { 1 };
    long long init_at { 0 };
  };

  // `player`: the current "player" record; `now`: the world's clock;
  // `deckCards`: the current deck's card records, which a floor's start
  // hands the battle.
  void install(StandInServer& server, std::function<std::string()> player,
               std::function<long long()> now, std::function<std::string()> deckCards);

  // The user data's tower parts: "player_tower" and the met bosses.
  std::string userDataParts() const;
  // The daily "do_tower" quest as the quest list carries it.
  std::string dailyQuest() const;
  State state() const;

private:
  std::string join(const StandInRequest& r);
  std::string start(const StandInRequest& r);
  std::string end(const StandInRequest& r);
  std::string giveUp();
  std::string info();
  // The records of the state, each holding the lock.
  std::string towerXml() const;
  std::string bossesXml() const;

  mutable std::mutex m_mutex;
  State m_state;
  // The key the floor battle under way ends with; empty when none.
  std::string m_battleKey;
  // Floors cleared since the world started, for the daily quest.
  int m_floorsCleared { 0 };
  std::function<std::string()> m_player;
  std::function<std::string()> m_deckCards;
};

}  // namespace testkit
