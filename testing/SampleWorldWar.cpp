/*
 * Answers the sample server's war requests: season info, opponent list, battles, battle log, last
 * season's reward and top players. install() ties each action to a handler that reads the player's
 * record first, then changes or renders the shared state under m_mutex. A battle takes two
 * requests: start() spends a battle point and remembers the target, and end() accepts a result for
 * that target alone and moves points, grade, log and quest count. The player, pay and credit
 * callbacks run with m_mutex free, because the world may hold its own lock while it asks here for
 * the daily quest. Only the clock is read under the lock.
 */
#include "testing/SampleWorldWar.h"

#include <algorithm>
#include <exception>
#include <regex>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

constexpr long long kDay = 24 * 60 * 60;
// Both season numbers go out as text keys; claim() accepts only the previous one.
constexpr int kPrevSeason = 1;
constexpr int kSeason = 2;
// The reward bracket the player reached last season.
constexpr int kPrevBracket = 5;

// The value goes in as given, so text that may hold markup must be escaped by the caller.
std::string tag(const char* name, const std::string& value) {
  return std::string("<") + name + ">" + value + "</" + name + ">";
}

// An int, even a literal 0, lands here rather than in the string overload: a standard conversion
// to long long ranks above building a std::string.
std::string tag(const char* name, long long value) {
  return tagXml(name, value);
}

// Cuts the text of the first element of that name, or gives an empty string when either tag is
// missing. Entities stay as they are, so a name taken from the player's record can go back into
// XML without a second escaping, which would garble it.
std::string field(const std::string& xml, const std::string& name) {
  const std::string open = "<" + name + ">";
  const auto at = xml.find(open);
  if (at == std::string::npos) return {};
  const auto end = xml.find("</" + name + ">", at);
  return end == std::string::npos ? std::string()
                                  : xml.substr(at + open.size(), end - at - open.size());
}

// Gives 0 for empty, non-numeric or out-of-range text, so a record without an id or level still
// renders.
long long number(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// The grade table's next_point column, grade 1 first.
std::vector<int> gradeTable() {
  const std::string xml = SampleWorld::fixtureText("game/model/Detail/war.xml");
  std::vector<int> out;
  const std::regex next("<next_point>(-?[0-9]+)</next_point>");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), next); it != std::sregex_iterator();
       ++it)
    out.push_back(std::stoi((*it)[1]));
  return out;
}

// The key is built from the id, such as "wk 78" for id 78; the constructor replaces the first
// opponent's afterwards.
SampleWar::Opponent opponent(int id, const char* name, int level, int grade, int exp,
                             const char* guild, const char* cards) {
  SampleWar::Opponent o;
  o.id = id;
  o.name = name;
  o.level = level;
  o.grade = grade;
  o.exp = exp;
  o.guild = guild;
  o.warKey = "wk " + std::to_string(id);
  o.cards = cards;
  o.costumes = "1001|1";
  o.grades = "1001|2,1002|1,1003|1,1004|1,1005|1";
  return o;
}

// Attack, defence, hit points and elo derive from the id, so a player shows the same numbers in
// every list: id 78 gives 4086, 1658, 107814 and 1078. The name must arrive escaped. The id has to
// stay the first element, since opponentIds() finds rows by it.
std::string rankRow(int id, const std::string& name, int level, int rank, long long ladder,
                    int grade, int exp, const std::string& guild, const std::string& cards,
                    const std::string& costumes, const std::string& grades) {
  return "<rank_player>" + tag("id", id) + tag("name", name) + tag("level", level) +
         tag("guild_name", guild) + tag("rank", rank) + tag("ladder", ladder) +
         tag("img_main", 1001) + tag("total_atk", 1200 + 37 * id) +
         tag("total_def", 800 + 11 * id) + tag("total_hp", 99'000 + 113 * id) +
         tag("grade", grade) + tag("exp", exp) + tag("card_list", cards) +
         tag("costume_list", costumes) + tag("war_elo", 1000 + id) +
         tag("card_grade_list", grades) + tag("guild_master_locale", "Korean") + "</rank_player>";
}

}  // namespace

SampleWar::SampleWar() : m_nextPoints(gradeTable()) {
  const char* deckA = "1001|1,1002|1,1003|1,,,0|1,1004|1,,1005|1";
  const char* deckB = "1002|1,1001|1,,1004|1,,0|1,,,1005|1,1003|1";
  // Order matters: m_offset and the log's entries are indexes into this pool, and the lists show
  // eight neighbours at a time. Sixteen entries make exactly two such pages.
  m_pool = {
    opponent(kRival, "Rival", 9, 2, 180, "Wolves", deckA),
    opponent(78, "Hana", 8, 2, 120, "", deckB),
    opponent(79, "<color=#ff0000>Red</color>", 7, 1, 60, "Crows", deckA),
    opponent(80, "Mori", 7, 1, 40, "", deckB),
    opponent(81, "Kaede", 6, 1, 20, "Wolves", deckA),
    opponent(82, "Jun", 6, 1, 10, "", deckB),
    opponent(83, "Sora", 5, 1, 5, "", deckA),
    opponent(84, "Tae", 5, 1, 0, "Crows", deckB),
    opponent(85, "Nami", 9, 3, 320, "", deckB),
    opponent(86, "Ren", 8, 2, 200, "Wolves", deckA),
    opponent(87, "Yuki", 8, 2, 160, "", deckA),
    opponent(88, "Aoi", 7, 2, 110, "Crows", deckB),
    opponent(89, "Kai", 7, 1, 90, "", deckA),
    opponent(90, "Rin", 6, 1, 70, "", deckB),
    opponent(91, "Hiro", 6, 1, 30, "Wolves", deckA),
    opponent(92, "Mei", 5, 1, 15, "", deckB),
  };
  // The rival's key needs escaping on its way back.
  m_pool.front().warKey = "wk 77&x";
}

// The handlers registered here capture this object, so it must outlive their use by the server.
// The callbacks are stored first because the starting times below already need the clock.
void SampleWar::install(StandInServer& server, std::function<std::string()> player, Pay pay,
                        std::function<long long()> now, Credit credit) {
  m_player = std::move(player);
  m_pay = std::move(pay);
  m_credit = std::move(credit);
  m_now = std::move(now);
  {
    std::lock_guard lock(m_mutex);
    // The season is one day old at the start, which leaves six days until time2.
    m_seasonStart = m_now() - kDay;
    m_bpAt = m_now() - 600;
    m_refreshAt = m_now() + kFreeRefreshSeconds;
    // A lost defence, a won attack and a row whose side is neither 0 nor 1
    // (a defence to the client).
    m_log = { { 1, 0, 0, m_now() - 300 },
              { 0, 1, 1, m_now() - 3600 },
              { 2, 2, 1, m_now() - 7200 } };
  }
  // Wraps a handler that returns a body: an empty body means refused and becomes the default
  // refusal, while a handler with a specific reason returns its own refusal text.
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      const std::string body = f(r);
      return std::optional(StandInAnswer::xml(body.empty() ? refusalXml() : body));
    });
  };
  rule("war/WarInfo", [this](const StandInRequest&) { return warInfo(); });
  rule("war/doRefreshOppo", [this](const StandInRequest& r) { return refresh(r); });
  rule("war/doWar", [this](const StandInRequest& r) { return start(r); });
  rule("war/doWarEnd", [this](const StandInRequest& r) { return end(r); });
  rule("war/WarRecordList", [this](const StandInRequest&) { return log(); });
  rule("war/doGetWarRankReward", [this](const StandInRequest& r) { return claim(r); });
  rule("war/doOppoTop5", [this](const StandInRequest& r) { return top5(r); });
  rule("war/WarPrevInfo", [this](const StandInRequest&) {
    std::lock_guard lock(m_mutex);
    return answerXml(prevRowXml());
  });
}

// Only sets the flag; unlike claim(), it credits nothing and does not call onPrevClaimed.
void SampleWar::setPrevClaimed(bool claimed) {
  std::lock_guard lock(m_mutex);
  m_prevClaimed = claimed;
}

void SampleWar::endFreeRefreshCountdown() {
  std::lock_guard lock(m_mutex);
  // A minute back, so that no rounding of the client's clock reads a second
  // left.
  m_refreshAt = m_now() - 60;
}

// The phase is independent of the season's times, which warXml() keeps sending unchanged. In
// phases 2 and 4 start() refuses battles.
void SampleWar::setPhase(int phase) {
  std::lock_guard lock(m_mutex);
  m_phase = phase;
}

// The count as of the last refill; points that have come due since then are not yet in it.
int SampleWar::bp() const {
  std::lock_guard lock(m_mutex);
  return m_bp;
}

// Counts paid refreshes only, since the free one leaves the count and so the next price alone.
int SampleWar::refreshCount() const {
  std::lock_guard lock(m_mutex);
  return m_refreshCount;
}

// Counts battles that were ended, won or lost; one that was only started is not in it.
int SampleWar::battleCount() const {
  std::lock_guard lock(m_mutex);
  return m_battles;
}

// Reads the ids back from the rendered list, so they come in the client's order and include the
// player's own id in third place, nine in all.
std::vector<int> SampleWar::opponentIds() const {
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  std::vector<int> ids;
  const std::string xml = opponentsXml(player);
  const std::regex id("<rank_player><id>([0-9]+)</id>");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), id); it != std::sregex_iterator();
       ++it)
    ids.push_back(std::stoi((*it)[1]));
  return ids;
}

std::string SampleWar::dailyQuest() const {
  std::lock_guard lock(m_mutex);
  return questXml();
}

// Adds the points that came due since the last call; no timer runs, so handlers call this before
// they use or show the points. The time moves on by whole intervals rather than to now, which
// keeps the part of an interval already waited. At the maximum it stands still, and start() has to
// reset it. The caller holds the lock.
void SampleWar::refill() {
  const long long now = m_now();
  while (m_bp < kMaxBp && now >= m_bpAt + kBpSeconds) {
    ++m_bp;
    m_bpAt += kBpSeconds;
  }
}

std::string SampleWar::warXml() const {
  const long long t1 = m_seasonStart;
  return "<war>" + tag("key", std::to_string(kSeason)) + tag("state", m_phase) + tag("time1", t1) +
         tag("time2", t1 + 7 * kDay) + tag("time3", t1 + 8 * kDay) + tag("time4", t1 + 14 * kDay) +
         "</war>";
}

std::string SampleWar::rowXml() const {
  // Entry grade - 1 holds the points at which that grade ends, so grade 2 reads the second entry
  // here and the first one for its lower bound below. A grade outside the table gives -1.
  const int next = m_grade >= 1 && static_cast<std::size_t>(m_grade) <= m_nextPoints.size()
                       ? m_nextPoints[static_cast<std::size_t>(m_grade) - 1]
                       : -1;
  // This index has no upper check of its own; it relies on end() raising the grade only while it
  // is below the table's size.
  const int prevGrade = m_grade >= 2 ? m_nextPoints[static_cast<std::size_t>(m_grade) - 2] : 0;
  return "<player_war>" + tag("warkey", std::to_string(kSeason)) + tag("status", 1) +
         tag("grade1", m_grade) + tag("grade2", 1) + tag("point1", m_point) +
         tag("prev_point1", m_prevPoint) + tag("prev_grade_point1", prevGrade) +
         tag("next_grade_point1", next) + tag("point2", 0) + tag("prev_point2", 0) +
         tag("bp", m_bp) + tag("max_bp", kMaxBp) + tag("bp_update_at", m_bpAt) +
         tag("refresh_at", m_refreshAt) + tag("refresh_count", m_refreshCount) + tag("rank", 3) +
         tag("rankpoint", m_honour * 10'000'000'000LL + 345) + tag("reward", 0) +
         tag("reward_id", 0) + tag("newwar", 0) + "</player_war>";
}

// Last season's row is fixed except for the reward flag, which turns from 0 to 1 once the reward
// is claimed.
std::string SampleWar::prevRowXml() const {
  return "<player_war>" + tag("warkey", std::to_string(kPrevSeason)) + tag("status", 2) +
         tag("grade1", 2) + tag("grade2", 3) + tag("point1", 180) + tag("point2", 320) +
         tag("bp", 0) + tag("max_bp", kMaxBp) + tag("rank", 5) +
         tag("rankpoint", 40 * 10'000'000'000LL) + tag("reward", m_prevClaimed ? 1 : 0) +
         tag("reward_id", kPrevBracket) + tag("newwar", 0) + "</player_war>";
}

std::string SampleWar::statXml(const std::string& player) const {
  return "<player_war_stat>" + tag("id", field(player, "id")) + tag("name", field(player, "name")) +
         tag("image", std::string()) + tag("guild_name", std::string()) + tag("best_grade", 3) +
         tag("best_war_key", std::to_string(kPrevSeason)) + tag("sweep", 0) + "</player_war_stat>";
}

std::string SampleWar::cardsXml() const {
  // The season page's two opponent cards: the first two of the current
  // opponents.
  std::string xml = "<player_war_stat_list>";
  // The modulo lets the window wrap at the pool's end; start() and opponentsXml() must use the
  // same formula, or the shown opponents and the ones that can be fought would differ.
  for (std::size_t k = 0; k < 2; ++k) {
    const Opponent& o = m_pool[(m_offset + k) % m_pool.size()];
    xml += "<player_war_stat>" + tag("id", o.id) + tag("name", escapedXml(o.name)) +
           tag("image", std::string()) + tag("guild_name", o.guild) + tag("best_grade", o.grade) +
           tag("best_war_key", std::to_string(kPrevSeason)) + tag("sweep", 0) +
           "</player_war_stat>";
  }
  return xml + "</player_war_stat_list>";
}

std::string SampleWar::opponentsXml(const std::string& player) const {
  const auto row = [](int id, const std::string& name, int level, int rank, int grade, int exp,
                      const std::string& guild, const std::string& cards,
                      const std::string& costumes, const std::string& grades) {
    return rankRow(id, name, level, rank, 0, grade, exp, guild, cards, costumes, grades);
  };
  std::string xml = "<rank_player_list>";
  int rank = 1;
  for (std::size_t k = 0; k < 8; ++k) {
    const Opponent& o = m_pool[(m_offset + k) % m_pool.size()];
    // The player's own row goes in before the third opponent and takes rank 3, so the eight
    // opponents hold ranks 1, 2 and 4 to 9.
    if (rank == 3) {
      xml += row(static_cast<int>(number(field(player, "id"))), field(player, "name"),
                 static_cast<int>(number(field(player, "level"))), rank++, m_grade, m_point, "",
                 "1001|1,1002|1", "", "1001|1,1002|1");
    }
    xml += row(o.id, escapedXml(o.name), o.level, rank++, o.grade, o.exp, o.guild, o.cards,
               o.costumes, o.grades);
  }
  return xml + "</rank_player_list>";
}

std::string SampleWar::questXml() const {
  // Capped so that further battles leave the quest at 3 of 3: two battles give count 2 and state
  // 1, three or more give count 3 and state 2.
  const int count = std::min(m_battles, 3);
  return questRecordXml({ .group = 3,
                          .type = "daily",
                          .idx = 3,
                          .state = count >= 3 ? 2 : 1,
                          .count = count,
                          .reward = "s0*100",
                          .silver = 50,
                          .exp = 10,
                          .cond = "do_battle",
                          .maxCount = 3,
                          .groupReward = "s0*500,c0*5,s0*1000",
                          .qcode = kBattleQuest });
}

// The player's record is fetched before the lock is taken, and the refill comes before the row is
// rendered so that its points and their time are current.
std::string SampleWar::warInfo() {
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  refill();
  return answerXml(warXml() + "<player_war_list>" + prevRowXml() + rowXml() + "</player_war_list>" +
                   statXml(player) + cardsXml() + opponentsXml(player) + player);
}

// Checks the cost, takes the payment, then changes the list, so a refused or unpaid request leaves
// the opponents as they were.
std::string SampleWar::refresh(const StandInRequest& r) {
  long long price = 0;
  bool free = false;
  {
    std::lock_guard lock(m_mutex);
    free = m_now() >= m_refreshAt;
    // Each paid refresh raises the next price by one base price, up to ten times the base: after
    // two paid ones the third costs three times the base.
    price = static_cast<long long>(xml::serverValue("ValueRefreshWar").value_or(kRefreshPrice)) *
            std::min(m_refreshCount + 1, 10);
  }
  // The client sends the paid price in either case; the free one costs
  // nothing and sets the next free time.
  if (numberParam(r, "cost") != std::optional(price)) return {};
  // The world's player is paid outside this lock: the world takes its own
  // lock first when it asks for the daily quest.
  if (!free)
    if (const char* lack = m_pay('g', price)) return refusalXml(lack);
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  if (free)
    m_refreshAt = m_now() + kFreeRefreshSeconds;
  else
    ++m_refreshCount;
  // A step of eight through sixteen entries swaps the two halves of the pool, so a second refresh
  // brings the first eight back.
  m_offset = (m_offset + 8) % m_pool.size();
  refill();
  return answerXml(warXml() + rowXml() + statXml(player) + cardsXml() + opponentsXml(player) +
                   player);
}

// Refuses a missing target, the player's own id (which is in the list too), a target outside the
// current eight, no battle point left, and phases 2 and 4. The refill comes first so that a point
// just come due can be spent. Starting again before the end spends another point and replaces the
// target.
std::string SampleWar::start(const StandInRequest& r) {
  const long long self = number(field(m_player(), "id"));
  std::lock_guard lock(m_mutex);
  const auto target = numberParam(r, "target_id");
  refill();
  if (!target || *target == self || m_bp < 1 || m_phase == 2 || m_phase == 4) return {};
  const std::vector<int> ids = [this] {
    std::vector<int> out;
    for (std::size_t k = 0; k < 8; ++k) out.push_back(m_pool[(m_offset + k) % m_pool.size()].id);
    return out;
  }();
  const auto it = std::find(ids.begin(), ids.end(), static_cast<int>(*target));
  if (it == ids.end()) return {};
  const Opponent& o =
      m_pool[(m_offset + static_cast<std::size_t>(it - ids.begin())) % m_pool.size()];
  // While the points are full the recovery time stands still and may lie far back. Without this
  // reset the next refill would hand the spent point straight back.
  if (m_bp == kMaxBp) m_bpAt = m_now();
  --m_bp;
  m_target = o.id;
  std::string xml = SampleWorld::fixtureText("game/war/doWar.xml");
  const auto from = xml.find("<warOppo>");
  const auto to = xml.find("</warOppo>");
  if (from == std::string::npos || to == std::string::npos) return {};
  // The 10 is the length of the closing tag, so the whole element is replaced, both tags included,
  // and the rest of the fixture's answer stays.
  xml.replace(from, to + 10 - from,
              "<warOppo>" + tag("id", o.id) + tag("name", escapedXml(o.name)) +
                  tag("level", o.level) + tag("char_main", 1001) +
                  tag("war_key", escapedXml(o.warKey)) + tag("type", 1) + "</warOppo>");
  return xml;
}

// m_target is 0 when no battle is under way and is cleared here, so each start can be ended once;
// a repeated request is refused.
std::string SampleWar::end(const StandInRequest& r) {
  const std::string player = m_player();
  std::lock_guard lock(m_mutex);
  const auto target = numberParam(r, "target_id");
  const auto result = numberParam(r, "result");
  if (m_target == 0 || target != std::optional<long long>(m_target) || !result) return {};
  // The log keeps the pool index, not the id, and the newest battle goes in front, the order log()
  // counts on.
  for (std::size_t k = 0; k < m_pool.size(); ++k)
    if (m_pool[k].id == m_target)
      m_log.insert(m_log.begin(), Battle { k, 1, *result == 1 ? 1 : 0, m_now() });
  m_target = 0;
  ++m_battles;
  m_prevPoint = m_point;
  // A win adds 20 points and one honour; any other result takes 10 points but stops at 0, so 5
  // points become 0. Honour is not taken back.
  if (*result == 1) {
    m_point += 20;
    ++m_honour;
  } else {
    m_point = std::max(0, m_point - 10);
  }
  // A loop, since one win may pass more than one threshold. It stops at the table's last grade or
  // at a negative entry, which marks a grade without a next one. Nothing lowers the grade after a
  // loss.
  while (m_grade >= 1 && static_cast<std::size_t>(m_grade) < m_nextPoints.size() &&
         m_nextPoints[static_cast<std::size_t>(m_grade) - 1] >= 0 &&
         m_point >= m_nextPoints[static_cast<std::size_t>(m_grade) - 1])
    ++m_grade;
  refill();
  return answerXml(player + rowXml() + opponentsXml(player) + "<quest2_list>" + questXml() +
                   "</quest2_list>");
}

// The premium currency of a reward bracket in the war table.
static long long bracketCash(int id) {
  const std::string xml = SampleWorld::fixtureText("game/model/Detail/war.xml");
  const std::regex row("<war_reward><id>" + std::to_string(id) + "</id>.*?<dia>([0-9]+)</dia>");
  std::smatch m;
  return std::regex_search(xml, m, row) ? std::stoll(m[1]) : 0;
}

std::string SampleWar::claim(const StandInRequest& r) {
  if (r.param("war_key") != std::optional<std::string>(std::to_string(kPrevSeason))) return {};
  long long cash = 0;
  {
    std::lock_guard lock(m_mutex);
    if (m_prevClaimed) return {};
    // Set in the same locked step as the check and before the credit, so two requests at once
    // cannot both be paid.
    m_prevClaimed = true;
    cash = bracketCash(kPrevBracket);
  }
  // Credited outside this lock: the world takes its own first.
  if (m_credit) m_credit('g', cash);
  if (onPrevClaimed) onPrevClaimed();
  // Read after the credit so that the answer carries the record as it is then; the amount is added
  // inside the record, before its last closing tag.
  std::string player = m_player();
  const auto close = player.rfind("</player>");
  if (close != std::string::npos) player.insert(close, tag("reward_cash", cash));
  std::lock_guard lock(m_mutex);
  return answerXml(prevRowXml() + player);
}

// Ids count down from the log's size, so the newest row has the highest and a battle keeps its id
// as newer ones go in front: three rows are 3, 2, 1, and after another battle 4, 3, 2, 1.
std::string SampleWar::log() const {
  std::lock_guard lock(m_mutex);
  std::string xml = "<war_record_list>";
  int id = static_cast<int>(m_log.size());
  for (const Battle& b : m_log) {
    const Opponent& o = m_pool[b.opponent];
    xml += "<war_record>" + tag("id", id--) + tag("oppo_id", o.id) +
           tag("oppo_player_name", escapedXml(o.name)) + tag("oppo_player_image", std::string()) +
           tag("oppo_guild_name", o.guild) + tag("oppo_grade", o.grade) +
           tag("oppo_best_grade", o.grade + 1) + tag("is_attack", b.attack) + tag("is_win", b.win) +
           tag("record_at", b.at) + tag("oppo_exp", o.exp) +
           tag("guild_master_locale", std::string(o.guild.empty() ? "" : "Korean")) +
           "</war_record>";
  }
  return answerXml(xml + "</war_record_list>");
}

std::string SampleWar::top5(const StandInRequest& r) const {
  const auto type = numberParam(r, "type");
  if (!type || *type < 1 || *type > 3) return {};
  std::lock_guard lock(m_mutex);
  // Four players, out of rank order, with no fourth place: each type a
  // different four of the pool's best.
  const int ranks[] = { 3, 1, 5, 2 };
  std::string xml = "<rank_player_list>";
  for (std::size_t k = 0; k < 4; ++k) {
    // Type 1 takes pool entries 0 to 3, type 2 entries 4 to 7 and type 3 entries 8 to 11. For type
    // 2 and k = 1 this is entry 5, sent with rank 1 and a ladder value of 50 times ten billion;
    // rank 5 gets 10 times.
    const Opponent& o = m_pool[(static_cast<std::size_t>(*type - 1) * 4 + k) % m_pool.size()];
    const int rank = ranks[k];
    xml += rankRow(o.id, escapedXml(o.name), o.level, rank, (60 - 10 * rank) * 10'000'000'000LL,
                   o.grade, o.exp, o.guild, o.cards, o.costumes, o.grades);
  }
  return answerXml(xml + "</rank_player_list>");
}

}  // namespace testkit
