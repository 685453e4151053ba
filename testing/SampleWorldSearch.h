#pragma once
// The sample world's expeditions: the player's five slots. At the world's
// start slot 1 is searching (map 3, two stars, card 1004, ending
// kSearchEndSeconds after the login time), slot 2 is complete (map 5, card
// 1002) and slots 3 to 5 are idle on maps 7, 9 and 11 of one, two and three
// stars, so that the sample cards qualify for each. The actions answer
// "player_search_new" as the state now is:
// "search/doStartSearchNew" starts an idle slot (mapId 1 to 5) with held
// cards away on no other slot for timeIdx 1 to 3 (2, 4 or 6 hours, as the
// page's choices read; the two busy slots of the start hold 2 hours);
// "search/doCancelSearchNew" makes a searching slot idle again;
// "search/doCompleteSearchNew" ends a searching slot at once for
// finishPrice() dia (its time left in "ValueSearchTimeIndex" steps, at least
// one, doubled for three or four stars and tripled for five, as the page
// shows it); "search/doCheckCompleteSearch" ends the searching slots
// whose end has passed on the world's clock (one slot with mapId, else
// all); "search/doRefreshArea" draws new maps for the idle slots for
// refreshPrice() dia (10 times the refreshes made plus one, at most 50);
// "search/doGetSearchRewardNew" collects a complete slot: its map's reward
// kind (the number of cards sent) pays the silver and one gift of that
// reward text, answered with "gift_list" and "single_string", and the slot
// is idle on a new map. A request the state forbids is refused (code 3).
// The world's clock is its own plus what a test moved it on by; the kept
// state holds the clock it was kept at ("clock"), and a restore goes on from
// there: a slot's end lies as far ahead of the new run's clock as it lay
// ahead of the kept one.
//
// The state is guarded; the server's threads and the test's read it. What
// the world keeps of the player holds it (kept()/restore()).

#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

class StandInServer;
struct StandInRequest;

class SampleSearch {
public:
  static constexpr int kSlots = 5;
  static constexpr int kMaps = 14;
  static int finishPrice(long long secondsLeft, int level);
  static int refreshPrice(int refreshCount);

  struct Slot {
    int map_id { 1 };
    int level { 1 };
    int status { 0 };
    int time { 0 };
    long long end_at { 0 };
    std::array<int, 4> army {};
  };
  struct State {
    std::array<Slot, kSlots> slots {};
    int refresh_count { 0 };
  };

  // A price paid by the world: the refusal's key when the player has too
  // little (nothing taken), else null.
  using Pay = std::function<const char*(char kind, long long amount)>;
  using Credit = std::function<void(char kind, long long amount)>;
  // One gift more: its "gift" record (count and org_count).
  using GiveGift = std::function<std::string(int giftId, int count)>;

  void install(StandInServer& server, std::function<std::string()> player,
               std::function<long long()> now, long long loginTime, Pay pay, Credit credit,
               GiveGift gift, std::function<bool(int cardId)> holds);

  // "player_search_new" as the state now is.
  std::string recordXml() const;
  State state() const;
  // Moves the world's clock on (tests).
  void advanceClock(long long seconds);
  long long now() const;

  // The state as the world keeps it, and back (false, nothing changed, when
  // it does not hold together).
  std::map<std::string, int> kept() const;
  bool restore(const std::map<std::string, int>& kept);
  // Called after every change, outside the lock.
  std::function<void(const std::map<std::string, int>&)> onChanged;

private:
  std::string start(const StandInRequest& r);
  std::string cancel(const StandInRequest& r);
  std::string finish(const StandInRequest& r);
  std::string check(const StandInRequest& r);
  std::string refresh();
  std::string collect(const StandInRequest& r);
  void changed();
  std::string recordLocked() const;
  // The next map for a slot made idle (maps 1 to kMaps in turn).
  void nextMap(Slot& slot);

  mutable std::mutex m_mutex;
  State m_state;
  long long m_clockOffset { 0 };
  int m_nextMap { 12 };
  std::function<std::string()> m_player;
  std::function<long long()> m_now;
  Pay m_pay;
  Credit m_credit;
  GiveGift m_gift;
  std::function<bool(int)> m_holds;
};

}  // namespace testkit
