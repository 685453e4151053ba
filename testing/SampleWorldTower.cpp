/*
 * Plays the tower's server side for tests: a run is joined for keys, fought floor by floor, and
 * ends in a win, a defeat or a reset. A floor takes two requests: start() hands out a battle key
 * and end() accepts a win only with that key, then moves cur_seq on. The handlers share m_state
 * and m_battleKey under m_mutex and return an empty string to refuse. Callbacks for the player
 * text, cards and payments are called outside that lock. The wrapper in install() reports the
 * state through onChanged after an accepted request, and kept() and restore() turn it into plain
 * numbers and back.
 */
#include "testing/SampleWorldTower.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>
#include <tuple>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

constexpr long long kDay = 24 * 60 * 60;
constexpr int kStatusNone = 0;
constexpr int kStatusIn = 2;
constexpr int kStatusDefeat = 3;
constexpr int kStatusWin = 4;
// The NPC buffs each offer holds: the row and the value offered.
constexpr std::pair<int, double> kOffer[] = { { 2, 0.1 }, { 7, 100 }, { 3, 0.1 } };

// A number as the records write it: whole numbers without a point.
std::string decimal(double v) {
  // Default stream format writes 0.1 as "0.1" and 100.0 as "100", where std::to_string would give
  // "100.000000".
  std::ostringstream out;
  out << v;
  return out.str();
}

std::optional<int> param(const StandInRequest& r, const char* name) {
  const auto v = r.param(name);
  // At most nine characters, so the largest value, 999999999, fits an int. Signs get through, so
  // callers check the range themselves.
  if (!v || v->empty() || v->size() > 9) return std::nullopt;
  try {
    std::size_t used = 0;
    const int n = std::stoi(*v, &used);
    // stoi stops at the first character it cannot use; comparing the length refuses "12a" instead
    // of reading it as 12.
    return used == v->size() ? std::optional(n) : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The battle money the end reports: a decimal number, cut to a whole one.
std::optional<int> moneyParam(const StandInRequest& r) {
  // "1234.7" becomes 1234. The upper limit matches the one restore() sets for kept money, so an
  // accepted amount can also be loaded again.
  const auto v = r.param("money");
  if (!v || v->empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const double money = std::stod(*v, &used);
    if (used != v->size() || money < 0 || money > 1e9) return std::nullopt;
    return static_cast<int>(money);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void SampleTower::install(StandInServer& server, std::function<std::string()> player,
                          std::function<long long()> now, std::function<std::string()> deckCards,
                          Adjust adjust, Grant grant) {
  m_player = std::move(player);
  m_deckCards = std::move(deckCards);
  m_adjust = std::move(adjust);
  m_grant = std::move(grant);
  {
    std::lock_guard lock(m_mutex);
    // The time is a day after the install. It is not among the kept values, so restore() carries
    // it over from here.
    m_state.init_at = now() + kDay;
  }
  // Every answer but a refusal may have changed the state: it is kept.
  auto rule = [this, &server](const char* action,
                              std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [this, f = std::move(f)](const StandInRequest& r) {
      const std::string body = f(r);
      // Two forms of refusal exist: an empty body, and a finished refusal text such as
      // bossReward() returns. Neither reports a change. The handler has released m_mutex by now,
      // which changed() needs.
      if (body.empty()) return std::optional(StandInAnswer::xml(refusalXml()));
      if (body.find("<message type=\"3\">") == std::string::npos) changed();
      return std::optional(StandInAnswer::xml(body));
    });
  };
  rule("tower/doTowerJoinNew", [this](const StandInRequest& r) { return join(r); });
  rule("tower/doTowerStart", [this](const StandInRequest& r) { return start(r); });
  rule("tower/doTowerEnd", [this](const StandInRequest& r) { return end(r); });
  rule("tower/doTowerInit", [this](const StandInRequest& r) { return giveUp(r); });
  rule("tower/doTowerJoin", [this](const StandInRequest& r) {
    const auto skip = r.param("isSkip");
    if (skip != "True" && skip != "False") return std::string();
    // This request has no level of its own, so the level of the last run is put in and the rest is
    // left to join(). state() locks and unlocks before join() takes the lock itself.
    StandInRequest joined = r;
    joined.params = { { "lastEnhance", std::to_string(state().last_enhance) },
                      { "initSeq", "False" } };
    return join(joined);
  });
  rule("tower/doTowerReward", [this](const StandInRequest&) { return reward(false); });
  rule("tower/doTowerSetLadder", [this](const StandInRequest&) { return reward(true); });
  rule("tower/doTowerNpc", [this](const StandInRequest& r) { return npc(r); });
  rule("tower/doTowerBossReward", [this](const StandInRequest& r) { return bossReward(r); });
  // Gives the tower record alone; SampleWorld::installSearch sets a rule for the same action that
  // adds the bosses and the expeditions.
  rule("player/PlayerTowerInfo", [this](const StandInRequest&) { return info(); });
}

std::string SampleTower::userDataParts() const {
  std::lock_guard lock(m_mutex);
  return towerXml() + bossesXml();
}

std::string SampleTower::dailyQuest() const {
  std::lock_guard lock(m_mutex);
  // m_floorsCleared counts won floors across runs, since neither join() nor giveUp() resets it.
  // The count shown stops at kQuestFloors, where the state turns from 1 to 2.
  const int count = std::min(m_floorsCleared, kQuestFloors);
  return questRecordXml({ .group = 3,
                          .type = "daily",
                          .idx = 4,
                          .state = count >= kQuestFloors ? 2 : 1,
                          .count = count,
                          .reward = "s0*100",
                          .silver = 50,
                          .exp = 10,
                          .cond = "do_tower",
                          .maxCount = kQuestFloors,
                          .groupReward = "s0*500,c0*5,s0*1000",
                          .qcode = kTowerQuest });
}

SampleTower::State SampleTower::state() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

std::string SampleTower::join(const StandInRequest& r) {
  const auto level = param(r, "lastEnhance");
  const auto initSeq = r.param("initSeq");
  if (!level || *level < 1 || *level > kLevels || (initSeq != "True" && initSeq != "False"))
    return {};
  // Fetched before the lock, as in the other handlers, so that the callback never runs while
  // m_mutex is held.
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  // A join takes the tower row's keys.
  const int keys =
      xml::number(xml::tagValue(xml::masterRow("tower", "towerModel", "id", 1), "req_key"));
  // A run in progress must be given up or finished first; a defeated one may be replaced by a new
  // join, which costs keys again.
  if (m_state.status == kStatusIn || m_state.key_point < keys) return {};
  m_state.status = kStatusIn;
  m_state.last_enhance = *level;
  m_state.key_point -= keys;
  // Only the run starts afresh: last_seq, clear and the boss pieces outlast it. Clearing
  // "rewarded" lets the new run be paid, and clearing the battle key means a floor must be started
  // before it can be ended.
  m_state.cur_seq = 0;
  m_state.money = kStartMoney;
  m_state.select_npc.clear();
  m_state.buf = {};
  m_state.result_type = 0;
  m_state.result_value = 0;
  m_state.rewarded = 0;
  m_battleKey.clear();
  return answerXml(player + towerXml() + bossesXml());
}

std::string SampleTower::start(const StandInRequest& r) {
  const auto seq = param(r, "tower_seq");
  const std::string player = m_player();
  const std::string cards = m_deckCards();
  std::lock_guard lock(m_mutex);
  // Only the floor after the last one won can be started. Defeat is allowed here as well, so a
  // lost floor can be tried again without a new join.
  if ((m_state.status != kStatusIn && m_state.status != kStatusDefeat) || !seq ||
      *seq != m_state.cur_seq + 1 || *seq > kFloors)
    return {};
  m_state.status = kStatusIn;
  // Floor 5 gets "t-5". cur_seq does not move yet; that waits for the win.
  m_battleKey = "t-" + std::to_string(*seq);
  return answerXml("<defenceCrypt><type>4</type><key>" + m_battleKey + "</key></defenceCrypt>" +
                   towerXml() + cards + player);
}

std::string SampleTower::end(const StandInRequest& r) {
  const auto seq = param(r, "tower_seq");
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  // Wins alone are taken here; a loss arrives through giveUp(). A missing parameter is an empty
  // optional, which differs from any value and so is refused too.
  if (m_state.status != kStatusIn || m_battleKey.empty() || !seq || *seq != m_state.cur_seq + 1 ||
      param(r, "result") != 1 || r.param("last_key") != m_battleKey)
    return {};
  // The castle's money at the end is what the next floor starts with.
  const auto money = moneyParam(r);
  if (!money) return {};
  // Cleared only once the money has been read, so a bad amount leaves the floor open for another
  // end request. After this, a repeat of the same request finds no key and is refused.
  m_battleKey.clear();
  m_state.money = *money;
  m_state.cur_seq = *seq;
  m_state.last_seq = std::max(m_state.last_seq, *seq);
  ++m_floorsCleared;
  // Writes the offer as "2*0.1,7*100,3*0.1". The last floor makes none, as there is no next floor
  // to use a buff on.
  if (*seq % kNpcEvery == 0 && *seq < kFloors) {
    m_state.select_npc.clear();
    for (const auto& [id, value] : kOffer)
      m_state.select_npc +=
          (m_state.select_npc.empty() ? "" : ",") + std::to_string(id) + "*" + decimal(value);
  }
  if (*seq == kBossFloor) {
    // One win on the boss floor turns the first missing piece, so "11000000" becomes "11100000".
    // With no "0" left nothing changes.
    const auto missing = m_state.boss_pieces.find('0');
    if (missing != std::string::npos) m_state.boss_pieces[missing] = '1';
  }
  if (*seq == kFloors) {
    // The win is not paid yet: status stays kStatusWin until reward() closes the run. "clear"
    // holds the highest level won and never drops after an easier run.
    m_state.status = kStatusWin;
    m_state.clear = std::max(m_state.clear, m_state.last_enhance);
  }
  return answerXml(towerXml() + "<reward_item_list></reward_item_list>" + player);
}

std::string SampleTower::giveUp(const StandInRequest& r) {
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  // Sent after a lost floor: the run stays on that floor, defeated.
  if (r.param("quest") && !m_battleKey.empty() && m_state.status == kStatusIn) {
    // cur_seq and the money stay, so start() can offer the same floor again. The battle key is
    // dropped, so the lost battle cannot be reported as won afterwards.
    m_battleKey.clear();
    m_state.status = kStatusDefeat;
    return answerXml(towerXml() + player);
  }
  // In the other cases the run is over. Its buffs remain in the record until the next join()
  // resets them.
  m_state.status = kStatusNone;
  m_state.cur_seq = 0;
  m_state.money = 0;
  m_state.select_npc.clear();
  m_battleKey.clear();
  return answerXml(towerXml() + player);
}

std::pair<long long, long long> SampleTower::runReward(int level) {
  const std::string difficulty = xml::masterRow("tower", "towerEnhanceNum", "id", level);
  // A rate that is missing or unreadable counts as 1.0, which pays the floor's plain amount.
  const auto rate = [&difficulty](const char* field) {
    const std::string text = xml::tagValue(difficulty, field);
    try {
      return text.empty() ? 1.0 : std::stod(text);
    } catch (const std::exception&) {
      return 1.0;
    }
  };
  long long silver = 0;
  long long medals = 0;
  for (int seq = 1; seq <= kFloors; ++seq) {
    const std::string floor = xml::masterRow("tower", "towerInfoModel", "seq", seq);
    // The fraction is cut off floor by floor, not from the sum: two floors of 15 silver at a rate
    // of 1.5 give 22 + 22 = 44, not 45.
    silver +=
        static_cast<long long>(xml::number(xml::tagValue(floor, "silver")) * rate("reward0_rate"));
    medals +=
        static_cast<long long>(xml::number(xml::tagValue(floor, "medal")) * rate("reward1_rate"));
  }
  return { silver, medals };
}

std::string SampleTower::reward(bool ladder) {
  bool pays = false;
  int level = 1;
  {
    std::lock_guard lock(m_mutex);
    if (m_state.status != kStatusWin || (!ladder && m_state.rewarded != 0)) return {};
    // Both actions pay a run that is still unpaid. The ladder action may also close one that has
    // been paid already, and then adds nothing.
    pays = m_state.rewarded == 0;
    level = m_state.last_enhance;
  }
  if (pays) {
    const auto [silver, medals] = runReward(level);
    m_adjust("silver", silver);
    m_adjust("tower_medal", medals);
  }
  // Read after the adjustments, so the answer can carry the new silver and medals.
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  m_state.rewarded = 1;
  m_state.status = kStatusNone;
  m_state.cur_seq = 0;
  m_state.select_npc.clear();
  return answerXml(towerXml() + player + (ladder ? std::string() : bossesXml()));
}

std::string SampleTower::npc(const StandInRequest& r) {
  const auto sid = param(r, "sid");
  std::lock_guard lock(m_mutex);
  if (m_state.status != kStatusIn || !sid || m_state.select_npc.empty()) return {};
  std::optional<double> offered;
  std::istringstream entries(m_state.select_npc);
  // Reads back the text that end() wrote. In "2*0.1,7*100,3*0.1" sid 7 finds 100, while a sid
  // outside the offer leaves "offered" empty and is refused.
  for (std::string entry; std::getline(entries, entry, ',');) {
    const auto star = entry.find('*');
    if (star != std::string::npos && entry.substr(0, star) == std::to_string(*sid))
      offered = std::stod(entry.substr(star + 1));
  }
  const std::string row = xml::masterRow("tower", "towerNpcModel", "id", *sid);
  // The range check guards the index below: sid 2 is place 0 and sid 7 is place 5.
  if (!offered || row.empty() || *sid < 2 || *sid > 7) return {};
  double most = 0;
  try {
    most = std::stod(xml::tagValue(row, "max_value"));
  } catch (const std::exception&) {
    return {};
  }
  double& buf = m_state.buf[static_cast<std::size_t>(*sid - 2)];
  // Buffs of one kind add up to the row's max_value: with a cap of 0.15, a second 0.1 brings 0.1
  // to 0.15. result_value still reports the 0.1 offered.
  buf = std::min(buf + *offered, most);
  m_state.result_type = *sid;
  m_state.result_value = *offered;
  // An offer allows one choice; the next one comes from a later floor.
  m_state.select_npc.clear();
  return answerXml(towerXml());
}

std::string SampleTower::bossReward(const StandInRequest& r) {
  const auto boss = param(r, "bossId");
  const int card =
      xml::number(xml::tagValue(xml::masterRow("tower", "tower_boss", "id", kBossId), "card_id"));
  {
    std::lock_guard lock(m_mutex);
    if (!boss || *boss != kBossId || card == 0) return {};
    if (m_state.boss_rewarded != 0 || m_state.boss_pieces.find('0') != std::string::npos)
      return refusalXml(refused::kClaimed);
    // Marked before the lock is released for the grant, so a second request arriving meanwhile is
    // refused instead of granting the card twice.
    m_state.boss_rewarded = 1;
  }
  const std::string record = m_grant(card);
  std::lock_guard lock(m_mutex);
  return answerXml(bossXml() + "<card_list>" + record + "</card_list>");
}

std::string SampleTower::info() {
  std::lock_guard lock(m_mutex);
  return answerXml(towerXml());
}

// Needs m_mutex held, as do bossXml() and bossesXml(). A buff's type is worked out from its place:
// a value of 100 at index 5 is sent as buf6_type 7, and an empty place as type 0.
std::string SampleTower::towerXml() const {
  const State& s = m_state;
  std::string bufs;
  for (std::size_t k = 0; k < s.buf.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    bufs += "<buf" + n + "_type>" + std::to_string(s.buf[k] > 0 ? k + 2 : 0) + "</buf" + n +
            "_type><buf" + n + "_value>" + decimal(s.buf[k]) + "</buf" + n + "_value>";
  }
  return "<player_tower>" + tagXml("status", s.status) + tagXml("last_seq", s.last_seq) +
         tagXml("cur_seq", s.cur_seq) + tagXml("key_point", s.key_point) +
         tagXml("money", s.money) + tagXml("init_at", s.init_at) + tagXml("clear", s.clear) +
         tagXml("last_enhance", s.last_enhance) + "<select_npc>" + s.select_npc + "</select_npc>" +
         bufs + tagXml("result_type", s.result_type) + "<result_value>" + decimal(s.result_value) +
         "</result_value>" + tagXml("reward_chk", s.rewarded) + "</player_tower>";
}

std::string SampleTower::bossXml() const {
  return "<player_tower_boss>" + tagXml("tower_boss_id", kBossId) + "<puzzle_data>" +
         m_state.boss_pieces + "</puzzle_data>" + tagXml("floor", kBossFloor) +
         tagXml("rewarded", m_state.boss_rewarded) + "</player_tower_boss>";
}

std::string SampleTower::bossesXml() const {
  return "<player_tower_boss_list>" + bossXml() + "</player_tower_boss_list>";
}

// Call it without holding m_mutex, which kept() locks.
void SampleTower::changed() {
  if (onChanged) onChanged(kept());
}

std::map<std::string, int> SampleTower::kept() const {
  std::lock_guard lock(m_mutex);
  const State& s = m_state;
  // The leading 1 keeps the zeros at the front of the pieces: "01100000" is stored as 101100000
  // and not as 1100000. The open offer, the last result and the battle key are not written, so a
  // run loaded into a new tower goes on by starting floor cur_seq + 1.
  std::map<std::string, int> out { { "status", s.status },
                                   { "cur_seq", s.cur_seq },
                                   { "last_seq", s.last_seq },
                                   { "clear", s.clear },
                                   { "key_point", s.key_point },
                                   { "money", s.money },
                                   { "last_enhance", s.last_enhance },
                                   { "rewarded", s.rewarded },
                                   { "boss_pieces", std::stoi("1" + s.boss_pieces) },
                                   { "boss_rewarded", s.boss_rewarded } };
  // Buffs in thousandths.
  for (std::size_t k = 0; k < s.buf.size(); ++k)
    out["buf" + std::to_string(k + 1)] = static_cast<int>(std::lround(s.buf[k] * 1000));
  return out;
}

bool SampleTower::restore(const std::map<std::string, int>& kept) {
  // An empty map counts as success and leaves the tower as install() set it.
  if (kept.empty()) return true;
  const auto at = [&kept](const std::string& key) -> std::optional<int> {
    const auto it = kept.find(key);
    return it == kept.end() ? std::nullopt : std::optional<int>(it->second);
  };
  State s;
  // Each row names a key, the field it fills and the highest value allowed. The fields belong to
  // the local State, so a missing or bad value returns false before the live state is touched.
  for (const auto& [name, field, most] :
       { std::tuple<const char*, int*, int> { "status", &s.status, kStatusWin },
         { "cur_seq", &s.cur_seq, kFloors },
         { "last_seq", &s.last_seq, kFloors },
         { "clear", &s.clear, kLevels },
         { "key_point", &s.key_point, 1000 },
         { "money", &s.money, 1000000000 },
         { "last_enhance", &s.last_enhance, kLevels },
         { "rewarded", &s.rewarded, 1 },
         { "boss_rewarded", &s.boss_rewarded, 1 } }) {
    const auto v = at(name);
    if (!v || *v < 0 || *v > most) return false;
    *field = *v;
  }
  const auto pieces = at("boss_pieces");
  const std::string digits = pieces ? std::to_string(*pieces) : std::string();
  // Nine digits are the leading 1 and eight pieces, each "0" or "1"; the search starts at 1 to
  // pass over the marker.
  if (digits.size() != 9 || digits.find_first_not_of("01", 1) != std::string::npos) return false;
  s.boss_pieces = digits.substr(1);
  for (std::size_t k = 0; k < s.buf.size(); ++k) {
    const auto v = at("buf" + std::to_string(k + 1));
    // Buffs are taken more loosely than the rest: one that is missing or out of range stays unset
    // and does not fail the restore. 100 thousandths become 0.1 again.
    if (v && *v > 0 && *v <= 1000000) s.buf[k] = *v / 1000.0;
  }
  std::lock_guard lock(m_mutex);
  // Without this the assignment below would replace the reset time with the default of a new
  // State.
  s.init_at = m_state.init_at;
  m_state = s;
  return true;
}

}  // namespace testkit
