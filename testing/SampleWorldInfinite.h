#pragma once
// The sample world's infinite dungeons: the player's state (buff set 1
// shown as buffs 1, 2, 3 with the third slot locked, nothing cleared, the
// refresh a day after the world's start), the runs and the ranking periods
// (last week's and last month's guild entries unclaimed, this week's
// points). The keys and rewards are the world player's fields
// ("infinite_key", "lvup_inf_key", "silver", "whetstone", "cash").
//
// "infinite/doInfiniteStart" with is_first=1 starts a run on an open floor
// (material: up to one past the best cleared; level-up: likewise from
// 1001) for its use_key keys of its dungeon's kind; without is_first it
// starts the next wave of a run whose last wave was won. "infinite/
// doInfiniteEnd" with the run's key, floor and wave ends the wave (a won
// wave earns kWaveSilver, the floor's last one clears it); "infinite/doExit"
// ends the run, paying what the won waves earned when getReward is 1 (a
// loss exit, isLose=1, likewise). "infinite/doInfiniteInstant" clears a
// cleared floor count (1 or 5) times for its keys each; the refresh costs
// min(count + 1, 8) x "ValueRefreshCash" dia, the unlock refresh_cash dia;
// the ranking, point, join, main and previous-period actions answer the
// periods. Bad requests are refused (code 3). The state is guarded; the
// world's player is read and paid outside its lock.

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace testkit {

class StandInServer;
struct StandInRequest;

class SampleInfinite {
public:
  static constexpr int kWaveSilver = 100;
  static constexpr int kRefreshCashValue = 20;
  static constexpr int kUnlockCash = 50;
  static constexpr int kWeekPoints = 300;
  static constexpr int kPrevWeekGuildRank = 3;
  static constexpr int kPrevMonthGuildRank = 12;

  struct Run {
    int floor { 0 };
    int wave { 0 };
    // The wave under way has been answered (won or lost).
    bool ended { false };
    bool won { false };
    int earned { 0 };
    std::string key;
  };

  struct State {
    int buf_group_id { 1 };
    int is_lock { 1 };
    int last_seq { 0 };
    int last_lvup_seq { 0 };
    int buf_refresh_count { 0 };
    long long refresh_at { 0 };
    // Floor -> best clear seconds.
    std::map<int, int> clears;
    Run run;
    int point_reward { 0 };
    bool weekClaimed { false };
    bool monthClaimed { false };
  };

  // Adds delta to a field of the world's player; false (nothing changed)
  // when the field would fall below 0.
  using Change = std::function<bool(const std::string& field, long long delta)>;

  // `player`: the current "player" record; `now`: the world's clock;
  // `deckCards`: the "card_list" of the player's current deck, which a
  // start hands the battle.
  void install(StandInServer& server, std::function<std::string()> player, Change change,
               std::function<long long()> now, std::function<std::string()> deckCards);
  // The user data with "player_infinite" and "infinite_list" added.
  std::string patchUserData(std::string xml) const;
  State state() const;

private:
  struct Floor {
    int seq { 0 };
    int use_key { 0 };
    int wave { 0 };
    int map_time { 0 };
  };

  std::string start(const StandInRequest& r);
  std::string end(const StandInRequest& r);
  std::string exit(const StandInRequest& r);
  std::string instant(const StandInRequest& r);
  std::string refresh();
  std::string unlock();
  std::string rankReward(const StandInRequest& r);
  std::string pointReward(const StandInRequest& r);
  // With the lock held.
  std::string stateXml() const;
  std::string clearXml(int seq) const;
  std::string periodsXml(bool previous) const;
  const Floor* floor(int seq) const;
  bool open(int seq) const;

  mutable std::mutex m_mutex;
  State m_state;
  std::map<int, Floor> m_floors;
  std::function<std::string()> m_player;
  Change m_change;
  std::function<long long()> m_now;
  std::function<std::string()> m_deckCards;
  int m_keyCount { 0 };
};

}  // namespace testkit
