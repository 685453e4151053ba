// What the sample world keeps of its lobby's events beside the data folder.
//
// The timed presents of the home page: the master table
// "present" gives each present its entries, its claims and the wait between
// two; the world keeps how many claims each present has had and when the
// last was, starting from the user data's present list. A claim pays the
// next entry (silver, dia, a card, or the level-up pieces of the kind the
// player chose) once the wait since the last is over.
//
// The fun event boards: the lucky-bag board's and the kill goals' records
// as the last claim left them, so that a returning player finds them
// claimed.

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace testkit {

namespace {

using xml::blocks;
using xml::recordFields;
using xml::setField;
using xml::tagValue;

// A whole number that fits an int; none for anything else.
std::optional<int> digits(const std::string& text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  for (const char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const long long n = std::stoll(text);
  if (n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(n);
}

struct PresentRow {
  int id { 0 };
  int count { 0 };
  int wait { 0 };
  std::vector<std::string> entries;
};

std::vector<PresentRow> presentRows() {
  std::vector<PresentRow> rows;
  const std::string table = SampleWorld::fixtureText("game/model/Detail/present.xml");
  for (const std::string& row : blocks(table, "presentModel")) {
    PresentRow r;
    r.id = digits(tagValue(row, "id")).value_or(0);
    r.count = digits(tagValue(row, "count")).value_or(0);
    r.wait = digits(tagValue(row, "use_time")).value_or(0);
    const std::string detail = tagValue(row, "detail");
    for (std::size_t from = 0; from <= detail.size();) {
      const auto comma = detail.find(',', from);
      const auto to = comma == std::string::npos ? detail.size() : comma;
      if (to > from) r.entries.push_back(detail.substr(from, to - from));
      from = to + 1;
    }
    if (r.id > 0) rows.push_back(std::move(r));
  }
  return rows;
}

// An entry "<kind><id>*<amount>" ("c1002*1", "s0*500").
struct Entry {
  char kind { 0 };
  int id { 0 };
  int amount { 0 };
};

std::optional<Entry> entryOf(const std::string& text) {
  const auto star = text.find('*');
  if (text.size() < 2 || star == std::string::npos || star < 1) return std::nullopt;
  const auto id = digits(text.substr(1, star - 1));
  const auto amount = digits(text.substr(star + 1));
  if (!id || !amount || *amount < 1) return std::nullopt;
  return Entry { text[0], *id, *amount };
}

// The level-up pieces' kinds, in the order a choice numbers them from 1.
constexpr const char* kPieceKinds[] = {
  "sword", "bow", "spear", "magic", "shield", "horse", "car"
};

// A server constant of the login answer; empty without it.
std::string loginValue(const std::string& key) {
  for (const std::string& v : blocks(SampleWorld::fixtureText("game/auth/Login.xml"), "v"))
    if (tagValue(v, "key") == key) return tagValue(v, "value");
  return {};
}

}  // namespace

void SampleWorld::installPresents(std::int64_t loginTime) {
  m_presentClock = { loginTime, engine::Clock::unixSeconds() };
  // The user data's list: the claims each present has had.
  const std::vector<PresentRow> rows = presentRows();
  for (const std::string& present : blocks(m_userData, "present")) {
    const auto id = digits(tagValue(present, "id"));
    const auto left = digits(tagValue(present, "remaining_count"));
    const auto at = digits(tagValue(present, "reward_at"));
    for (const PresentRow& row : rows)
      if (id && left && at && row.id == *id && *left <= row.count) {
        m_presentClaims[std::to_string(*id)] = row.count - *left;
        m_presentClaimedAt[std::to_string(*id)] = *at;
      }
  }
  m_server.setRule("present/doGetPresent",
                   [this](const StandInRequest& r) { return presentClaim(r); });
}

std::int64_t SampleWorld::presentNow() const {
  return m_presentClock.first + (engine::Clock::unixSeconds() - m_presentClock.second);
}

std::string SampleWorld::presentRecord(int id, int left, int at) {
  return "<present>" + tagXml("id", id) + tagXml("remaining_count", left) +
         tagXml("reward_at", at) + "</present>";
}

// Under the world's lock.
std::string SampleWorld::presentListXml() const {
  std::string list;
  for (const PresentRow& row : presentRows()) {
    const auto taken = m_presentClaims.find(std::to_string(row.id));
    if (taken == m_presentClaims.end()) continue;
    const auto at = m_presentClaimedAt.find(std::to_string(row.id));
    list += presentRecord(row.id, row.count - taken->second,
                          at == m_presentClaimedAt.end() ? 0 : at->second);
  }
  return "<present_list>" + list + "</present_list>";
}

std::optional<StandInAnswer> SampleWorld::presentClaim(const StandInRequest& request) {
  const auto id = request.param("id") ? digits(*request.param("id")) : std::nullopt;
  std::optional<PresentRow> row;
  for (PresentRow& r : presentRows())
    if (id && r.id == *id) row = std::move(r);
  if (!row) return StandInAnswer::xml(refusalXml());
  const std::string key = std::to_string(row->id);
  std::string grants;
  std::string cards;
  int left = 0;
  int now = 0;
  {
    std::lock_guard lock(m_mutex);
    const int taken = m_presentClaims.count(key) ? m_presentClaims[key] : 0;
    now = static_cast<int>(presentNow());
    if (taken >= row->count || taken >= static_cast<int>(row->entries.size()))
      return StandInAnswer::xml(refusalXml(refused::kClaimed));
    if (taken > 0 && now < m_presentClaimedAt[key] + row->wait)
      return StandInAnswer::xml(refusalXml(refused::kClaimed));
    const std::optional<Entry> entry = entryOf(row->entries[static_cast<std::size_t>(taken)]);
    // What the world cannot pay is refused, not claimed for nothing.
    if (!entry ||
        (entry->kind != 's' && entry->kind != 'g' && entry->kind != 'c' && entry->kind != 'L'))
      return StandInAnswer::xml(refusalXml());
    if (entry->kind == 'L') {
      // A choice of level-up pieces: the kind the player chose, as many as
      // the server constant for the entry's amount says.
      const auto select = request.param("select") ? digits(*request.param("select")) : std::nullopt;
      const auto pieces =
          digits(loginValue("ValueLevelUpPieceSelect" + std::to_string(entry->amount) + "Value"));
      if (!select || *select < 1 || *select > 7 || !pieces || *pieces < 1)
        return StandInAnswer::xml(refusalXml());
      const std::string field =
          std::string("levelup_piece_") + kPieceKinds[static_cast<std::size_t>(*select - 1)];
      setPlayerNumber(field, playerNumber(field) + *pieces);
      grants = tagXml(("reward_" + field).c_str(), *pieces);
    } else if (entry->kind == 'c') {
      for (int copy = 0; copy < entry->amount; ++copy) cards += withWorn(grantCard(entry->id));
    } else {
      credit(entry->kind, entry->amount);
      grants = tagXml(entry->kind == 's' ? "reward_silver" : "reward_cash", entry->amount);
    }
    m_presentClaims[key] = taken + 1;
    m_presentClaimedAt[key] = now;
    left = row->count - taken - 1;
    remember();
  }
  return withPlayer(
      answerXml(presentRecord(row->id, left, now) + "<player>@PLAYER@" + grants + "</player>" +
                (cards.empty() ? std::string() : "<card_list>" + cards + "</card_list>")));
}

namespace {

// The fun event records the world keeps, and the board's field that is a
// list of block states ("1,0,0,...") kept as a bit mask.
constexpr const char* kFunRecords[] = { "funevent2", "funevent3" };
constexpr const char* kBlockStates = "block_state";
constexpr int kBlocks = 25;

}  // namespace

// Under the world's lock.
std::map<std::string, int> SampleWorld::funeventFields() const {
  std::map<std::string, int> kept;
  for (const char* record : kFunRecords)
    for (const auto& [tag, text] : recordFields(tagValue(m_userData, record))) {
      const std::string key = std::string(record) + "." + tag;
      if (tag != kBlockStates) {
        if (const auto n = digits(text)) kept[key] = *n;
        continue;
      }
      int mask = 0;
      int block = 0;
      for (std::size_t from = 0; from <= text.size() && block < kBlocks; ++block) {
        const auto comma = text.find(',', from);
        const auto to = comma == std::string::npos ? text.size() : comma;
        if (digits(text.substr(from, to - from)).value_or(0) > 0) mask |= 1 << block;
        from = to + 1;
      }
      kept[key] = mask;
    }
  return kept;
}

// Under the world's lock, once the kept state is read.
void SampleWorld::takeKeptFunevents() {
  for (const char* record : kFunRecords) {
    const std::string open = std::string("<") + record + ">";
    std::string inner = tagValue(m_userData, record);
    if (inner.empty()) continue;
    std::string element = open + inner + "</" + record + ">";
    const std::string from = element;
    for (const auto& [key, value] : m_keptFunevents) {
      const auto dot = key.find('.');
      if (dot == std::string::npos || key.substr(0, dot) != record) continue;
      const std::string tag = key.substr(dot + 1);
      // Only the record's own fields: a kept key it does not have is left out.
      if (element.find("<" + tag + ">") == std::string::npos) continue;
      if (tag != kBlockStates) {
        setField(element, tag, value);
        continue;
      }
      std::string states;
      for (int block = 0; block < kBlocks; ++block)
        states += std::string(block ? "," : "") + ((value >> block) & 1 ? "1" : "0");
      const auto at = element.find("<" + tag + ">") + tag.size() + 2;
      element.replace(at, element.find("</" + tag + ">", at) - at, states);
    }
    m_userData.replace(m_userData.find(from), from.size(), element);
  }
}

}  // namespace testkit
