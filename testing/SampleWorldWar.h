#pragma once
// The sample world's PvP war: a season in its first phase (key 2, the
// previous season 1 with an unclaimed reward), the player's row of it
// (grade 2, battle points refilled one every 1,800 seconds of the world's
// clock up to 10, the paid refresh counter), the player's own summary and
// nine opponents, the player among them, kRival first. "war/WarInfo"
// answers that state; "war/doRefreshOppo" takes the price the counter asks
// ("ValueRefreshWar" of the login times the count + 1, at most 10) in dia
// while the countdown to the next free refresh runs ("refresh_at", the
// first kFreeRefreshSeconds after the world's start), and nothing once it
// has passed (the next one then kFreeRefreshSeconds on), and deals the next
// eight opponents of the pool; "war/doWar" starts a
// battle against an opponent of the list (not the player) for one battle
// point; "war/doWarEnd" ends it: a win (result 1) adds 20 points and one
// honour, a loss takes 10 points; the grade follows the grade table of the
// master data; its answer carries the row with its battle points, the
// opponents and the "do_battle" daily quest (kBattleQuest, counted once per
// battle); "war/doOppoTop5" the top five of a type 1 to 3 (four players,
// out of rank order, the fourth place empty); "war/WarPrevInfo" the
// previous season's row. Bad requests are refused (code 3). The state is guarded; the
// server's threads and the test's read it. The world's player is read and
// paid outside this state's lock.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testkit {

class StandInServer;
struct StandInRequest;

class SampleWar {
public:
  static constexpr int kRival = 77;
  static constexpr int kBattleQuest = 303;
  static constexpr int kRefreshPrice = 10;
  static constexpr long long kFreeRefreshSeconds = 3600;
  static constexpr int kMaxBp = 10;
  static constexpr int kBpSeconds = 1800;

  struct Opponent {
    int id { 0 };
    std::string name;
    int level { 1 };
    int grade { 1 };
    int exp { 0 };
    std::string guild;
    // The key the battle's end sends back.
    std::string warKey;
    std::string cards;
    std::string costumes;
    std::string grades;
  };

  SampleWar();
  // Takes a price of a reward-text kind and amount from the world's player:
  // the refusal's text key when it has too little, else null.
  using Pay = std::function<const char*(char kind, long long amount)>;
  // Adds to the player's silver ('s') or cash ('g').
  using Credit = std::function<void(char kind, long long amount)>;
  // `player`: the current "player" record; `now`: the world's clock.
  void install(StandInServer& server, std::function<std::string()> player, Pay pay,
               std::function<long long()> now, Credit credit = {});

  // The season's phase (1 to 4) from now on.
  void setPhase(int phase);
  // Whether last season's reward was claimed (a world kept beside a data
  // folder remembers it); `onPrevClaimed` runs once it is, outside this
  // state's lock.
  void setPrevClaimed(bool claimed);
  std::function<void()> onPrevClaimed;
  // The countdown to the next free refresh has run out: the next refresh
  // is free.
  void endFreeRefreshCountdown();
  int bp() const;
  int refreshCount() const;
  int battleCount() const;
  std::vector<int> opponentIds() const;
  // The "do_battle" daily quest row as the quest list shows it now.
  std::string dailyQuest() const;

private:
  std::string warInfo();
  std::string refresh(const StandInRequest& r);
  std::string start(const StandInRequest& r);
  std::string end(const StandInRequest& r);
  std::string log() const;
  std::string claim(const StandInRequest& r);
  std::string top5(const StandInRequest& r) const;
  // Adds the battle points due by now. Holds the lock.
  void refill();
  // The records of the state, each holding the lock.
  std::string warXml() const;
  std::string rowXml() const;
  std::string prevRowXml() const;
  std::string statXml(const std::string& player) const;
  std::string cardsXml() const;
  std::string opponentsXml(const std::string& player) const;
  std::string questXml() const;

  mutable std::mutex m_mutex;
  std::function<std::string()> m_player;
  Pay m_pay;
  Credit m_credit;
  // The previous season's reward was claimed.
  bool m_prevClaimed { false };
  std::function<long long()> m_now;
  long long m_seasonStart { 0 };
  int m_phase { 1 };
  int m_grade { 2 };
  int m_point { 150 };
  int m_prevPoint { 150 };
  int m_honour { 12 };
  int m_bp { 5 };
  long long m_bpAt { 0 };
  int m_refreshCount { 0 };
  long long m_refreshAt { 0 };
  int m_battles { 0 };
  // The pool's place of the first of the eight others on the list.
  std::size_t m_offset { 0 };
  int m_target { 0 };
  std::vector<Opponent> m_pool;
  // The battle log, newest first: the other player's place in the pool,
  // is_attack and is_win.
  struct Battle {
    std::size_t opponent;
    int attack;
    int win;
    long long at;
  };
  std::vector<Battle> m_log;
  std::vector<int> m_nextPoints;
};

}  // namespace testkit
