/*
 * Answers the test server's search actions from slots held in memory and ties them to the sample
 * world. A handler reads its parameters, checks and changes a slot under m_mutex, and returns an
 * empty string to refuse, which the wrapper in install turns into the refusal answer. A slot goes
 * from idle to searching to complete and back to idle, and the status checks in the handlers keep
 * that order. The callbacks for payment, gifts, held cards and the player text run with the slot
 * lock released, because the world's own take another lock. After a change, changed() hands a flat
 * copy of the state to the world, and restore() can load such a copy later.
 */
#include "testing/SampleWorldSearch.h"

#include <algorithm>
#include <set>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

// The values of Slot::status, also sent as "map1_status" and so on. Anything but idle means the
// slot's cards are away, and restore() relies on kComplete being the highest.
constexpr int kIdle = 0;
constexpr int kSearching = 1;
constexpr int kComplete = 2;
// The durations the page's three choices read.
constexpr int kHours[] = { 2, 4, 6 };

// The request's "mapId" is the slot number from 1 to 5, not the map on that slot, so callers
// subtract one to index the slots.
std::optional<int> slotParam(const StandInRequest& r) {
  const auto n = numberParam(r, "mapId");
  if (!n || *n < 1 || *n > SampleSearch::kSlots) return std::nullopt;
  return static_cast<int>(*n);
}

// "1001,0,0,0": four card ids (0 an empty place), at least one card.
std::optional<std::array<int, 4>> armyParam(const StandInRequest& r) {
  const auto v = r.param("data");
  if (!v) return std::nullopt;
  std::array<int, 4> army {};
  std::size_t at = 0;
  int cards = 0;
  // For "1001,0,0,0" (10 characters) the pieces start at 0, 5, 7 and 9. The last finds no comma,
  // so its end is the size and "at" becomes 11, one past it. A list that is too short reaches that
  // point early and is refused by the first check in the loop.
  for (int& place : army) {
    if (at > v->size()) return std::nullopt;
    const std::size_t comma = std::min(v->find(',', at), v->size());
    const std::string piece = v->substr(at, comma - at);
    // An empty place must be written as a plain "0"; any other text that reads as 0 refuses the
    // whole list.
    if (piece != "0" && xml::number(piece) == 0) return std::nullopt;
    place = xml::number(piece);
    cards += place > 0;
    at = comma + 1;
  }
  // After four pieces "at" must lie beyond the text. In "1,2,3,4,5" it is 8 with a size of 9, so a
  // fifth entry is refused, and a trailing comma fails the same way.
  if (at <= v->size() || cards == 0) return std::nullopt;
  return army;
}

// The map's reward text of a kind ("r3*1 s*150%1"): the gift id after the
// type letter and the silver between the second word's "*" and "%".
struct Reward {
  int giftId { 0 };
  int silver { 0 };
};

// Finds the row by map id and reads its "reward1", "reward2" and so on, by kind. From "r3*1
// s*150%1" come gift 3 and silver 150. An unknown map or a text of another shape gives nullopt, on
// which collect() refuses before paying.
std::optional<Reward> mapReward(int mapId, int kind) {
  const std::string table = SampleWorld::fixtureText("game/model/Detail/newSearch.xml");
  for (const std::string& row : xml::blocks(table, "newSearchModel")) {
    if (xml::number(xml::tagValue(row, "id")) != mapId) continue;
    const std::string text = xml::tagValue(row, "reward" + std::to_string(kind));
    const auto blank = text.find(' ');
    if (text.size() < 2 || blank == std::string::npos) return std::nullopt;
    // The nearer of star and blank ends the id, so "r3 s*150%1", where the first star belongs to
    // the second word, still gives 3.
    const std::string first = text.substr(1, std::min(text.find('*'), blank) - 1);
    const std::string second = text.substr(blank + 1);
    const auto star = second.find('*');
    if (star == std::string::npos) return std::nullopt;
    const std::string silver = second.substr(star + 1, second.find('%') - star - 1);
    return Reward { xml::number(first), xml::number(silver) };
  }
  return std::nullopt;
}

// Puts the tag inside the player record, before its last closing tag; a text without that tag
// comes back unchanged.
std::string withRewardSilver(std::string player, int silver) {
  const auto end = player.rfind("</player>");
  if (end != std::string::npos) player.insert(end, tagXml("reward_silver", silver));
  return player;
}

}  // namespace

// Stores the callbacks before setting the rules, since the handlers call them without testing for
// empty ones. The rules hold a pointer to this object, so it must live as long as the server can
// answer with them.
void SampleSearch::install(StandInServer& server, std::function<std::string()> player,
                           std::function<long long()> now, long long loginTime, Pay pay,
                           Credit credit, GiveGift gift, std::function<bool(int)> holds) {
  m_player = std::move(player);
  m_now = std::move(now);
  m_pay = std::move(pay);
  m_credit = std::move(credit);
  m_gift = std::move(gift);
  m_holds = std::move(holds);
  {
    std::lock_guard lock(m_mutex);
    Slot& one = m_state.slots[0];
    one = { 3, 2, kSearching, 2, loginTime + SampleWorld::kSearchEndSeconds, { 1004, 0, 0, 0 } };
    Slot& two = m_state.slots[1];
    two = { 5, 1, kComplete, 2, loginTime - 60, { 1002, 0, 0, 0 } };
    for (int i = 2; i < kSlots; ++i)
      m_state.slots[static_cast<std::size_t>(i)] = { 3 + 2 * i, i - 1 };
  }
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      const std::string body = f(r);
      return std::optional(StandInAnswer::xml(body.empty() ? refusalXml() : body));
    });
  };
  rule("search/doStartSearchNew", [this](const StandInRequest& r) { return start(r); });
  rule("search/doCancelSearchNew", [this](const StandInRequest& r) { return cancel(r); });
  rule("search/doCompleteSearchNew", [this](const StandInRequest& r) { return finish(r); });
  rule("search/doCheckCompleteSearch", [this](const StandInRequest& r) { return check(r); });
  rule("search/doRefreshArea", [this](const StandInRequest&) { return refresh(); });
  rule("search/doGetSearchRewardNew", [this](const StandInRequest& r) { return collect(r); });
}

std::string SampleSearch::recordXml() const {
  std::lock_guard lock(m_mutex);
  return recordLocked();
}

// The caller must hold m_mutex: the mutex is not recursive, so calling recordXml() from a locked
// block would hang. The first slot at the start gives "3*2" for its map and level and "1004,0,0,0"
// for its army.
std::string SampleSearch::recordLocked() const {
  std::string xml = "<player_search_new>";
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = m_state.slots[static_cast<std::size_t>(i)];
    const std::string n = "map" + std::to_string(i + 1);
    std::string army;
    for (int card : s.army) army += (army.empty() ? "" : ",") + std::to_string(card);
    xml += "<" + n + ">" + std::to_string(s.map_id) + "*" + std::to_string(s.level) + "</" + n +
           ">" + tagXml((n + "_status").c_str(), s.status) + "<" + n + "_army_data>" + army + "</" +
           n + "_army_data>" + tagXml((n + "_time").c_str(), s.time) +
           tagXml((n + "_end_at").c_str(), s.end_at);
  }
  return xml + tagXml("refresh_count", m_state.refresh_count) + "</player_search_new>";
}

SampleSearch::State SampleSearch::state() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

int SampleSearch::finishPrice(long long secondsLeft, int level) {
  if (secondsLeft <= 0) return 0;
  // The floor of 1 prevents a division by zero, and a missing server value also counts as 1.
  const long long step = std::max(1, xml::serverValue("ValueSearchTimeIndex").value_or(1));
  // With steps of 60 seconds, 7200 seconds left at level 3 give 120 * 2 = 240. With 30 seconds
  // left the division gives 0, which is raised to 1 and doubled to 2.
  const long long base = std::max(1LL, secondsLeft / step);
  const int multiplier = level == 3 || level == 4 ? 2 : level == 5 ? 3 : 1;
  return static_cast<int>(std::min(base * multiplier, 1000000000LL));
}

int SampleSearch::refreshPrice(int refreshCount) {
  return std::min(refreshCount + 1, 5) * 10;
}

// Only the clock moves here: a slot whose end is now past stays searching until a check or finish
// request completes it.
void SampleSearch::advanceClock(long long seconds) {
  std::lock_guard lock(m_mutex);
  m_clockOffset += seconds;
}

long long SampleSearch::now() const {
  std::lock_guard lock(m_mutex);
  return m_now() + m_clockOffset;
}

// Needs m_mutex held. Map 12 gets level 1 + 12 % 5 = 3; after map 14 the counter becomes 14 % 14 +
// 1 = 1. Slots draw from one shared counter, so slots refreshed together get different maps.
void SampleSearch::nextMap(Slot& slot) {
  slot.map_id = m_nextMap;
  slot.level = 1 + m_nextMap % 5;
  m_nextMap = m_nextMap % kMaps + 1;
}

// Must be called with m_mutex free, as kept() locks it.
void SampleSearch::changed() {
  if (onChanged) onChanged(kept());
}

std::string SampleSearch::start(const StandInRequest& r) {
  const auto idx = slotParam(r);
  const auto army = armyParam(r);
  const auto timeIdx = numberParam(r, "timeIdx");
  if (!idx || !army || !timeIdx || *timeIdx < 1 || *timeIdx > 3) return {};
  // Asked before m_mutex is taken, because the world's callback locks the world's mutex.
  for (int card : *army)
    if (card > 0 && !m_holds(card)) return {};
  {
    std::lock_guard lock(m_mutex);
    Slot& s = m_state.slots[static_cast<std::size_t>(*idx - 1)];
    if (s.status != kIdle) return {};
    std::set<int> away;
    // Complete slots count too: their cards come home only when the reward is collected.
    for (const Slot& other : m_state.slots)
      if (other.status != kIdle) away.insert(other.army.begin(), other.army.end());
    // The set also holds the 0 of other armies' empty places, so zeros must be skipped or nearly
    // every army would clash.
    for (int card : *army)
      if (card > 0 && away.contains(card)) return {};
    s.status = kSearching;
    s.army = *army;
    s.time = kHours[*timeIdx - 1];
    // For timeIdx 2 the slot runs 4 hours, so its end is the shifted clock plus 14400 seconds.
    s.end_at = m_now() + m_clockOffset + s.time * 3600LL;
  }
  changed();
  return answerXml(recordXml());
}

// Map and level stay, so the same map can be started again. A complete slot is refused, which
// keeps its reward from being dropped.
std::string SampleSearch::cancel(const StandInRequest& r) {
  const auto idx = slotParam(r);
  if (!idx) return {};
  {
    std::lock_guard lock(m_mutex);
    Slot& s = m_state.slots[static_cast<std::size_t>(*idx - 1)];
    if (s.status != kSearching) return {};
    s.status = kIdle;
    s.army = {};
    s.time = 0;
    s.end_at = 0;
  }
  changed();
  return answerXml(recordXml());
}

std::string SampleSearch::finish(const StandInRequest& r) {
  const auto idx = slotParam(r);
  if (!idx) return {};
  int price = 0;
  {
    std::lock_guard lock(m_mutex);
    const Slot& s = m_state.slots[static_cast<std::size_t>(*idx - 1)];
    if (s.status != kSearching) return {};
    price = finishPrice(s.end_at - (m_now() + m_clockOffset), s.level);
  }
  // A null from m_pay means paid. On a refusal the slot has not been touched, so the search goes
  // on running.
  if (const char* lack = m_pay('g', price)) return refusalXml(lack);
  {
    std::lock_guard lock(m_mutex);
    Slot& s = m_state.slots[static_cast<std::size_t>(*idx - 1)];
    if (s.status != kSearching) return {};
    s.status = kComplete;
    // The end is pulled back to now, so that the record shows no time left on a complete slot.
    s.end_at = m_now() + m_clockOffset;
  }
  changed();
  return answerXml(m_player() + recordXml());
}

std::string SampleSearch::check(const StandInRequest& r) {
  const auto idx = slotParam(r);
  // A "mapId" that is present but invalid is refused; without this it would look like a request
  // for all slots.
  if (r.param("mapId") && !idx) return {};
  bool ended = false;
  {
    std::lock_guard lock(m_mutex);
    const long long at = m_now() + m_clockOffset;
    for (int i = 0; i < kSlots; ++i) {
      Slot& s = m_state.slots[static_cast<std::size_t>(i)];
      if (idx && *idx != i + 1) continue;
      // A named slot must be searching, while the check of all slots just passes over the others.
      // A search that has not ended yet is no refusal: the answer is the unchanged record.
      if (idx && s.status != kSearching) return {};
      if (s.status == kSearching && s.end_at <= at) {
        s.status = kComplete;
        ended = true;
      }
    }
  }
  if (ended) changed();
  return answerXml(recordXml());
}

std::string SampleSearch::refresh() {
  int price = 0;
  {
    std::lock_guard lock(m_mutex);
    price = refreshPrice(m_state.refresh_count);
  }
  if (const char* lack = m_pay('g', price)) return refusalXml(lack);
  {
    std::lock_guard lock(m_mutex);
    // Busy slots keep their maps. On the starting state, slots 3 to 5 get maps 12, 13 and 14 with
    // levels 3, 4 and 5, and the counter wraps to 1.
    for (Slot& s : m_state.slots)
      if (s.status == kIdle) nextMap(s);
    ++m_state.refresh_count;
  }
  changed();
  return answerXml(m_player() + recordXml());
}

std::string SampleSearch::collect(const StandInRequest& r) {
  const auto idx = slotParam(r);
  if (!idx) return {};
  std::optional<Reward> reward;
  {
    std::lock_guard lock(m_mutex);
    const Slot& s = m_state.slots[static_cast<std::size_t>(*idx - 1)];
    if (s.status != kComplete) return {};
    const int cards =
        static_cast<int>(std::count_if(s.army.begin(), s.army.end(), [](int c) { return c > 0; }));
    // The number of cards picks the reward column: an army of "1002,0,0,0" reads "reward1".
    reward = mapReward(s.map_id, std::clamp(cards, 1, 5));
  }
  // Returns before anything is credited, so the slot stays complete.
  if (!reward) return {};
  m_credit('s', reward->silver);
  const std::string gift = m_gift(reward->giftId, 1);
  {
    std::lock_guard lock(m_mutex);
    Slot& s = m_state.slots[static_cast<std::size_t>(*idx - 1)];
    s.status = kIdle;
    s.army = {};
    s.time = 0;
    s.end_at = 0;
    nextMap(s);
  }
  changed();
  // With silver 150 and gift 3 this is "s0*150,r3*1". The player text below is fetched after the
  // credit, so it can show the new silver.
  const std::string texts =
      "s0*" + std::to_string(reward->silver) + ",r" + std::to_string(reward->giftId) + "*1";
  return answerXml(withRewardSilver(m_player(), reward->silver) + recordXml() + "<gift_list>" +
                   gift + "</gift_list><single_string><value1>" + texts +
                   "</value1><value2>1,2</value2></single_string>");
}

// Flattens the state to named numbers, such as "map1", "end1" and "army1_1" for the first card of
// slot 1. "clock" is the shifted time of this copy, which restore() needs to move the ends.
std::map<std::string, int> SampleSearch::kept() const {
  std::lock_guard lock(m_mutex);
  std::map<std::string, int> out;
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = m_state.slots[static_cast<std::size_t>(i)];
    const std::string n = std::to_string(i + 1);
    out["map" + n] = s.map_id;
    out["level" + n] = s.level;
    out["status" + n] = s.status;
    out["time" + n] = s.time;
    out["end" + n] = static_cast<int>(s.end_at);
    for (std::size_t c = 0; c < s.army.size(); ++c)
      out["army" + n + "_" + std::to_string(c + 1)] = s.army[c];
  }
  out["refresh_count"] = m_state.refresh_count;
  out["next_map"] = m_nextMap;
  out["clock"] = static_cast<int>(m_now() + m_clockOffset);
  return out;
}

bool SampleSearch::restore(const std::map<std::string, int>& kept) {
  // Nothing kept is a valid start: the state set by install() stays.
  if (kept.empty()) return true;
  const auto at = [&kept](const std::string& key) -> std::optional<int> {
    const auto it = kept.find(key);
    if (it == kept.end()) return std::nullopt;
    return it->second;
  };
  // Built aside, so that a missing or out-of-range value can return false with the live state
  // untouched. Army places alone may be missing; they become 0.
  State s;
  for (int i = 0; i < kSlots; ++i) {
    const std::string n = std::to_string(i + 1);
    Slot& slot = s.slots[static_cast<std::size_t>(i)];
    const auto map = at("map" + n), level = at("level" + n), status = at("status" + n),
               time = at("time" + n), end = at("end" + n);
    if (!map || !level || !status || !time || !end || *map < 1 || *map > kMaps || *level < 1 ||
        *level > 5 || *status > kComplete)
      return false;
    slot = { *map, *level, *status, *time, *end, {} };
    for (std::size_t c = 0; c < slot.army.size(); ++c)
      slot.army[c] = at("army" + n + "_" + std::to_string(c + 1)).value_or(0);
  }
  const auto refreshes = at("refresh_count");
  const auto next = at("next_map");
  if (!refreshes || !next || *next < 1 || *next > kMaps) return false;
  s.refresh_count = *refreshes;
  // Say the kept clock is 1000 and a slot ends at 4600. If the clock now reads 5000, the end moves
  // by 4000 to 8600, again 3600 ahead. An end of 0 means no search and is not moved; without a
  // kept clock the ends stay as they were.
  std::lock_guard lock(m_mutex);
  // The clock goes on from the kept one: the ends move with it.
  if (const auto clock = at("clock"))
    for (Slot& slot : s.slots)
      if (slot.end_at > 0) slot.end_at += m_now() + m_clockOffset - *clock;
  m_state = s;
  m_nextMap = *next;
  return true;
}

}  // namespace testkit

namespace testkit {

void SampleWorld::installSearch(std::function<std::string()> player, std::function<long long()> now,
                                SampleSearch::Pay pay, SampleSearch::Credit credit) {
  auto gift = [this](int giftId, int count) {
    std::lock_guard lock(m_mutex);
    // A gift not held before is created at 0. With 2 held and 1 given, the record says count 3 and
    // org_count 2.
    int& held = m_gifts[std::to_string(giftId)];
    const int before = held;
    held += count;
    remember();
    return "<gift>" + tagXml("gift_id", giftId) + tagXml("count", held) +
           tagXml("org_count", before) + "</gift>";
  };
  auto holdsCard = [this](int cardId) {
    std::lock_guard lock(m_mutex);
    return holds(cardId);
  };
  // Read before the call below: "now" is moved from there, and the order in which arguments are
  // evaluated is not fixed.
  const long long loginTime = now();
  m_search.install(m_server, std::move(player), std::move(now), loginTime, std::move(pay),
                   std::move(credit), gift, holdsCard);
  // Runs after the search has released its own lock, so the two mutexes are not nested here.
  m_search.onChanged = [this](const std::map<std::string, int>& kept) {
    std::lock_guard lock(m_mutex);
    m_keptSearch = kept;
    remember();
  };
  // The level refresh the client sends on its return to the foreground
  // carries the expedition record beside the tower's.
  m_server.setFallbackRule("player/PlayerTowerInfo", [this](const StandInRequest&) {
    return std::optional(
        StandInAnswer::xml(answerXml(m_tower.userDataParts() + m_search.recordXml())));
  });
}

// Replaces the expedition record in the user data or, if there is none, adds it before the last
// "</result>". A text with neither is returned as it is.
std::string SampleWorld::withSearch(std::string userData) const {
  const std::string record = m_search.recordXml();
  const auto at = userData.find("<player_search_new>");
  if (at != std::string::npos) {
    const auto end = userData.find("</player_search_new>", at);
    // 20 is the length of "</player_search_new>", so the old closing tag goes too.
    userData.replace(at, end + 20 - at, record);
  } else if (const auto end = userData.rfind("</result>"); end != std::string::npos) {
    userData.insert(end, record);
  }
  return userData;
}

}  // namespace testkit
