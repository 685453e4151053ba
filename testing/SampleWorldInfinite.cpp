/*
 * Answers the "infinite/" requests from one mutex-guarded state: the floors cleared, the run in
 * progress, the lock and refresh of the buff group, and the claimed rewards. install() reads the
 * floor rows and binds the handlers, so it comes before any request. A run goes through start()
 * and end() once per wave and closes with exit(), which pays what the waves earned. Handlers that
 * charge or pay check the state under the lock, release it for the m_change and m_player
 * callbacks, then lock again to write the answer. An empty string from a handler means refusal.
 */
#include "testing/SampleWorldInfinite.h"

#include <algorithm>
#include <optional>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

constexpr long long kDay = 24 * 60 * 60;
// Floors up to 999 form the material range and those above it the level-up range; each range has
// its own key field and its own progress.
constexpr int kMaterialTop = 999;
// The level-up range counts from here: 1000 itself is not playable, 1001 is its first floor.
constexpr int kLevelUpBase = 1000;
// The refresh price stops growing at this many steps.
constexpr int kRefreshSteps = 8;
// Points are kept small in the code and scaled when written: 420 becomes 4200000000, beyond 32
// bits, hence the long long.
constexpr long long kPointFactor = 10000000LL;

// Empty when the parameter is missing, not a number or outside plus or minus one million, so the
// narrowing cast cannot overflow. An empty optional equals no int, which lets callers refuse it
// with a plain comparison such as wave != run.wave.
std::optional<int> param(const StandInRequest& r, const char* name) {
  const auto n = numberParam(r, name);
  if (!n || *n < -1000000 || *n > 1000000) return std::nullopt;
  return static_cast<int>(*n);
}

// Zero and negative numbers count as material too; the lookup in floor() is what rejects a number
// without a row.
bool material(int seq) {
  return seq <= kMaterialTop;
}

const char* keyField(int seq) {
  return material(seq) ? "infinite_key" : "lvup_inf_key";
}

std::string silverXml(int amount) {
  return "<reward_item><type>Silver</type><id>0</id>" + tagXml("amount", amount) + "</reward_item>";
}

}  // namespace

// The callbacks are stored first because refresh_at below already needs m_now. The rules capture
// this object, so it must outlive the server's use of them.
void SampleInfinite::install(StandInServer& server, std::function<std::string()> player,
                             Change change, std::function<long long()> now,
                             std::function<std::string()> deckCards) {
  m_player = std::move(player);
  m_change = std::move(change);
  m_now = std::move(now);
  m_deckCards = std::move(deckCards);
  {
    std::lock_guard lock(m_mutex);
    m_state.refresh_at = m_now() + kDay;
    for (const std::string& row : xml::blocks(
             SampleWorld::fixtureText("game/model/Detail/infinite.xml"), "infiniteInfoModel")) {
      Floor f;
      f.seq = xml::number(xml::tagValue(row, "seq"));
      f.use_key = xml::number(xml::tagValue(row, "use_key"));
      f.wave = xml::number(xml::tagValue(row, "wave"));
      f.map_time = xml::number(xml::tagValue(row, "map_time"));
      // Keyed by seq: should two rows share one, the later replaces the earlier.
      m_floors[f.seq] = f;
    }
  }
  // Wraps a handler for the server and turns its empty body into the refusal answer, so handlers
  // need only return {} to refuse.
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      const std::string body = f(r);
      return std::optional(StandInAnswer::xml(body.empty() ? refusalXml() : body));
    });
  };
  rule("infinite/doInfiniteStart", [this](const StandInRequest& r) { return start(r); });
  rule("infinite/doInfiniteEnd", [this](const StandInRequest& r) { return end(r); });
  rule("infinite/doExit", [this](const StandInRequest& r) { return exit(r); });
  rule("infinite/doInfiniteInstant", [this](const StandInRequest& r) { return instant(r); });
  rule("infinite/doRefreshBufGroup", [this](const StandInRequest&) { return refresh(); });
  rule("infinite/doUnlock", [this](const StandInRequest&) { return unlock(); });
  rule("infinite/doGetRankReward", [this](const StandInRequest& r) { return rankReward(r); });
  rule("infinite/doGetPointReward", [this](const StandInRequest& r) { return pointReward(r); });
  rule("infinite/doJoin", [this](const StandInRequest&) {
    const std::string p = m_player();
    std::lock_guard lock(m_mutex);
    return answerXml(p + stateXml());
  });
  rule("infinite/doInfinitemain", [this](const StandInRequest&) {
    std::lock_guard lock(m_mutex);
    return answerXml(periodsXml(false) +
                     "<rank_item_list><rank_item><id>1</id><rank>1</rank><name>Sample</name>"
                     "<value>3001200000000</value></rank_item></rank_item_list>");
  });
  rule("infinite/doPrevInfo", [this](const StandInRequest&) {
    std::lock_guard lock(m_mutex);
    return answerXml(periodsXml(true));
  });
}

// Adds the state and the cleared floors just before the last closing result tag; text without that
// tag comes back unchanged.
std::string SampleInfinite::patchUserData(std::string xml) const {
  std::lock_guard lock(m_mutex);
  std::string parts = stateXml() + "<infinite_list>";
  for (const auto& [seq, time] : m_state.clears) parts += clearXml(seq);
  parts += "</infinite_list>";
  if (const auto end = xml.rfind("</result>"); end != std::string::npos) xml.insert(end, parts);
  return xml;
}

SampleInfinite::State SampleInfinite::state() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

// Takes no lock itself; the handlers call it with the lock held. Null for a floor without a row
// and for 1000, even if the rows contain it.
const SampleInfinite::Floor* SampleInfinite::floor(int seq) const {
  const auto it = m_floors.find(seq);
  return it == m_floors.end() || seq == kLevelUpBase ? nullptr : &it->second;
}

// A floor is open up to one past the highest cleared in its range: with last_seq 4, floors up to
// 5. A last_lvup_seq below 1000 counts as 1000, so 1001 is open from the beginning. Needs the lock
// held.
bool SampleInfinite::open(int seq) const {
  if (material(seq)) return seq <= m_state.last_seq + 1;
  return seq <= std::max(m_state.last_lvup_seq, kLevelUpBase) + 1;
}

// Begins a floor (is_first "1") or the next wave of the running one (is_first absent); any other
// is_first is refused. Only the first wave costs keys.
std::string SampleInfinite::start(const StandInRequest& r) {
  const auto seq = param(r, "inf_seq");
  const auto first = r.param("is_first");
  if (!seq || (first && first != "1")) return {};
  int cost = 0;
  {
    std::lock_guard lock(m_mutex);
    const Floor* f = floor(*seq);
    if (!f || !open(*seq)) return {};
    if (!first) {
      // The next wave needs the same floor, the last wave reported and won, and waves left: on a
      // floor of 3 waves, it may follow wave 1 or 2 but not 3.
      const Run& run = m_state.run;
      if (run.floor != *seq || !run.ended || !run.won || run.wave >= f->wave) return {};
    }
    cost = first ? f->use_key : 0;
  }
  // Paid before the run is touched, so a refused payment leaves the earlier run as it was.
  if (cost > 0 && !m_change(keyField(*seq), -cost)) return {};
  const std::string p = m_player();
  const std::string cards = m_deckCards();
  std::lock_guard lock(m_mutex);
  Run& run = m_state.run;
  // A first start replaces whatever run was there, and silver earned in it but not collected
  // through exit() is gone. The wave starts at 0 and the increment below makes it 1.
  if (first) run = Run { *seq, 0, false, false, 0, {} };
  ++run.wave;
  run.ended = false;
  // Each wave gets a new key, which end() demands back as last_key. The counter runs on across
  // runs, so an earlier wave's key does not match.
  run.key = "i-" + std::to_string(++m_keyCount);
  return answerXml("<defenceCrypt><type>5</type><key>" + run.key + "</key></defenceCrypt>" +
                   stateXml() + cards + p);
}

// Reports the result of the wave start() opened. Silver won is only added to the run here; exit()
// pays it out.
std::string SampleInfinite::end(const StandInRequest& r) {
  const auto seq = param(r, "inf_seq");
  const auto result = param(r, "result");
  const auto wave = param(r, "numWave");
  const auto remain = param(r, "remainTime");
  std::string rewards;
  std::string clear;
  {
    std::lock_guard lock(m_mutex);
    Run& run = m_state.run;
    const Floor* f = seq ? floor(*seq) : nullptr;
    // The test of f comes first because it also covers a missing inf_seq, which the next test
    // dereferences. The wave must be the current one, still unreported, and the result exactly 0
    // or 1.
    if (!f || run.floor != *seq || run.ended || run.key.empty() || r.param("last_key") != run.key ||
        wave != run.wave || !remain || *remain < 0 || (result != 0 && result != 1))
      return {};
    run.ended = true;
    run.won = result == 1;
    // With the key gone, sending the same report again is refused and cannot earn twice.
    run.key.clear();
    if (run.won) {
      run.earned += kWaveSilver;
      rewards = silverXml(kWaveSilver);
      if (run.wave >= f->wave) {
        // Time used, not time left: a map_time of 300 with 120 remaining gives 180. A remainder
        // above map_time gives 0.
        const int time = std::max(0, f->map_time - *remain);
        // emplace leaves an existing entry alone, so a repeated clear keeps the shorter of the two
        // times.
        auto [at, added] = m_state.clears.emplace(*seq, time);
        if (!added) at->second = std::min(at->second, time);
        if (material(*seq))
          m_state.last_seq = std::max(m_state.last_seq, *seq);
        else
          m_state.last_lvup_seq = std::max(m_state.last_lvup_seq, *seq);
        clear = clearXml(*seq);
      }
    }
  }
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  return answerXml(p + stateXml() + clear + "<reward_item_list>" + rewards + "</reward_item_list>");
}

// Closes the run, paying its silver for getReward 1 and forfeiting it for 0. numWave may lie below
// the current wave but not above it; isLose, when sent, must be "1" and come with getReward 1.
std::string SampleInfinite::exit(const StandInRequest& r) {
  const auto seq = param(r, "inf_seq");
  const auto getReward = param(r, "getReward");
  const auto wave = param(r, "numWave");
  const auto lose = r.param("isLose");
  int pay = 0;
  {
    std::lock_guard lock(m_mutex);
    Run& run = m_state.run;
    if (!seq || run.floor != *seq || !wave || *wave < 1 || *wave > run.wave ||
        (getReward != 0 && getReward != 1) || (lose && (lose != "1" || getReward != 1)))
      return {};
    // Read before the reset below, which wipes the earned silver. The reset also clears the floor,
    // without which instant() would keep refusing.
    pay = getReward == 1 ? run.earned : 0;
    run = Run {};
  }
  if (pay > 0) m_change("silver", pay);
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  return answerXml(p + stateXml());
}

// Clears a floor again without playing it, once or five times: only one already cleared, and only
// while no run is open. A use_key of 2 with count 5 costs 10 keys. The silver is kWaveSilver per
// count, whatever the floor's number of waves, and is paid at once.
std::string SampleInfinite::instant(const StandInRequest& r) {
  const auto seq = param(r, "inf_seq");
  const auto count = param(r, "count");
  int cost = 0;
  {
    std::lock_guard lock(m_mutex);
    const Floor* f = seq ? floor(*seq) : nullptr;
    if (!f || !m_state.clears.count(*seq) || (count != 1 && count != 5) || m_state.run.floor != 0)
      return {};
    cost = f->use_key * *count;
  }
  if (!m_change(keyField(*seq), -cost)) return {};
  m_change("silver", kWaveSilver * *count);
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  return answerXml(p + stateXml() + "<reward_item_list>" + silverXml(kWaveSilver * *count) +
                   "</reward_item_list>");
}

std::string SampleInfinite::refresh() {
  int price = 0;
  {
    std::lock_guard lock(m_mutex);
    // The first refresh costs one kRefreshCashValue, the second two, the eighth and all later ones
    // eight.
    price = std::min(m_state.buf_refresh_count + 1, kRefreshSteps) * kRefreshCashValue;
  }
  if (!m_change("cash", -price)) return {};
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  // Counted only after the payment went through, so a refused one does not raise the next price.
  ++m_state.buf_refresh_count;
  m_state.refresh_at = m_now() + kDay;
  return answerXml(p + stateXml());
}

std::string SampleInfinite::unlock() {
  {
    std::lock_guard lock(m_mutex);
    // Once unlocked, a repeat is refused before cash is asked for.
    if (m_state.is_lock != 1) return {};
  }
  if (!m_change("cash", -kUnlockCash)) return {};
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  m_state.is_lock = 0;
  return answerXml(p + stateXml());
}

// Pays the guild's rank reward for the previous week (type 1, key w-1) or month (type 2, key m-1),
// once each. The type must fit the key; past that check it is known to hold a value.
std::string SampleInfinite::rankReward(const StandInRequest& r) {
  const auto type = param(r, "type");
  const auto key = r.param("inf_key");
  int rank = 0;
  {
    std::lock_guard lock(m_mutex);
    if (type == 1 && key == "w-1" && !m_state.weekClaimed)
      rank = kPrevWeekGuildRank;
    else if (type == 2 && key == "m-1" && !m_state.monthClaimed)
      rank = kPrevMonthGuildRank;
    else
      return {};
  }
  int whetstone = 0;
  int silver = 0;
  for (const std::string& row : xml::blocks(
           SampleWorld::fixtureText("game/model/Detail/infinite.xml"), "infiniteRewardModel")) {
    if (xml::number(xml::tagValue(row, "type")) != *type) continue;
    // Both ends of the rank range are inclusive. If several rows match, the last one counts; if
    // none does, nothing is paid but the claim is still used up.
    if (rank < xml::number(xml::tagValue(row, "rank_start")) ||
        rank > xml::number(xml::tagValue(row, "rank_End")))
      continue;
    whetstone = xml::number(xml::tagValue(row, "whetstone"));
    silver = xml::number(xml::tagValue(row, "silver"));
  }
  if (whetstone > 0) m_change("whetstone", whetstone);
  if (silver > 0) m_change("silver", silver);
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  (*type == 1 ? m_state.weekClaimed : m_state.monthClaimed) = true;
  return answerXml(p + periodsXml(true));
}

// Pays one step of the week's point rewards. Steps are claimed in order, each exactly one after
// the last claimed.
std::string SampleInfinite::pointReward(const StandInRequest& r) {
  const auto id = param(r, "con_id");
  int need = 0;
  int grant = 0;
  for (const std::string& row :
       xml::blocks(SampleWorld::fixtureText("game/model/Detail/infinite.xml"),
                   "infinitePointRewardModel")) {
    const int step = xml::number(xml::tagValue(row, "id"));
    if (!id || step > *id) continue;
    // The threshold adds up the need_point of this step and all below it: with 100 and 200 for
    // steps 1 and 2, step 2 needs 300.
    need += xml::number(xml::tagValue(row, "need_point"));
    if (step == *id) grant = xml::number(xml::tagValue(row, "reward_point"));
  }
  {
    std::lock_guard lock(m_mutex);
    // A grant of 0 means con_id was missing or named no paying step, and testing it first keeps
    // the dereference of id valid. The threshold is compared with the unscaled week points.
    if (grant == 0 || need > kWeekPoints || *id != m_state.point_reward + 1) return {};
    // Marked as claimed under the same lock as the check, before the payout, so a second request
    // for this step is refused.
    m_state.point_reward = *id;
  }
  m_change("whetstone", grant);
  const std::string p = m_player();
  std::lock_guard lock(m_mutex);
  return answerXml(p + periodsXml(false));
}

// Reads the state without locking, as clearXml() and periodsXml() do; callers hold the lock.
std::string SampleInfinite::stateXml() const {
  const State& s = m_state;
  // Once refresh_at has passed, the remaining time stays at 0 instead of going negative.
  const long long remain = std::max(0LL, s.refresh_at - m_now());
  return "<player_infinite>" + tagXml("playerId", 2001) + tagXml("status", 0) +
         tagXml("buf_group_id", s.buf_group_id) + tagXml("buf1", 1) + tagXml("buf2", 2) +
         tagXml("buf3", 3) + tagXml("is_lock", s.is_lock) + tagXml("cur_seq", s.run.floor) +
         tagXml("last_seq", s.last_seq) + tagXml("cur_lvup_seq", 0) +
         tagXml("last_lvup_seq", s.last_lvup_seq) + tagXml("refresh_at", s.refresh_at) +
         tagXml("refresh_remain", remain) + tagXml("refresh_cash", kUnlockCash) +
         tagXml("buf_refresh_count", s.buf_refresh_count) + tagXml("rank", 0) +
         tagXml("ladder", 0) + "</player_infinite>";
}

std::string SampleInfinite::clearXml(int seq) const {
  const auto it = m_state.clears.find(seq);
  return "<infinite>" + tagXml("playerId", 2001) + tagXml("seq", seq) + tagXml("count", 1) +
         tagXml("clear_time", it == m_state.clears.end() ? 0 : it->second) +
         tagXml("clear_at", m_now()) + "</infinite>";
}

// The previous periods carry the keys w-1 and m-1, which rankReward() accepts, and their claimed
// flags; the current ones carry w-2 and m-2 and the last point step claimed.
std::string SampleInfinite::periodsXml(bool previous) const {
  const State& s = m_state;
  if (previous)
    return "<inf_guild_week><guild_id>1</guild_id><inf_key>w-1</inf_key>" +
           tagXml("point", 420 * kPointFactor) + tagXml("rank", kPrevWeekGuildRank) +
           "<name>Sample Guild</name></inf_guild_week>"
           "<inf_guild_month><guild_id>1</guild_id><inf_key>m-1</inf_key>" +
           tagXml("point", 1800 * kPointFactor) + tagXml("rank", kPrevMonthGuildRank) +
           "<name>Sample Guild</name></inf_guild_month>"
           "<inf_player_week><inf_key>w-1</inf_key>" +
           tagXml("point", 120 * kPointFactor) + tagXml("get_reward", s.weekClaimed ? 1 : 0) +
           "</inf_player_week><inf_player_month><inf_key>m-1</inf_key>" +
           tagXml("point", 640 * kPointFactor) + tagXml("get_reward", s.monthClaimed ? 1 : 0) +
           "</inf_player_month>";
  return "<inf_guild_week><guild_id>1</guild_id><inf_key>w-2</inf_key>" +
         tagXml("point", 90 * kPointFactor) +
         "<rank>5</rank><name>Sample Guild</name><rank_item_list><rank_item><id>1</id>"
         "<rank>1</rank><name>Sample Guild</name><value>900000000</value></rank_item>"
         "</rank_item_list></inf_guild_week>"
         "<inf_guild_month><guild_id>1</guild_id><inf_key>m-2</inf_key>" +
         tagXml("point", 300 * kPointFactor) +
         "<rank>9</rank><name>Sample Guild</name></inf_guild_month>"
         "<inf_player_week><inf_key>w-2</inf_key>" +
         tagXml("point", kWeekPoints * kPointFactor) + tagXml("get_reward", 0) +
         tagXml("point_reward", s.point_reward) +
         "</inf_player_week><inf_player_month><inf_key>m-2</inf_key>" +
         tagXml("point", 500 * kPointFactor) + tagXml("get_reward", 0) + "</inf_player_month>";
}

}  // namespace testkit
