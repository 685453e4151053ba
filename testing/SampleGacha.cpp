/*
 * Serves the gacha actions by turning a request into a catalogue row, a price, a set of picks and
 * an XML answer. The constructor seeds points, mileage and owned cards from the user data, install
 * hands the server one handler per action, and the handlers read the rows through table(). Each
 * handler holds m_mutex from start to end, also while it calls the player, pay, grant and
 * alsoAnswered callbacks. Those callbacks must therefore not call this object's locking methods,
 * since the mutex is not recursive. install sets the callbacks without the lock, so it has to run
 * before requests arrive.
 */
#include "testing/SampleGacha.h"
#include "testing/SampleXml.h"

#include <array>
#include <exception>
#include <sstream>

#include "engine/io/Xml.h"
#include "testing/SampleWorld.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

struct Row {
  int id { 0 };
  // 1 or 2 draws ten cards at once, any other value one.
  int type { 0 };
  // "reward" rows belong to drawReward and are refused by draw; "card" rows also feed mileage
  // track 1; "skill" selects the second card list.
  std::string pool;
  // draw takes "point" from m_point1 and sends "silver" and "cash_item" to the pay callback;
  // another kind is refused unless the draw is free.
  std::string costType;
  int value { 0 };
  // Only 1 lets a row use up m_free1.
  int freeType { 0 };
};

struct Table {
  std::map<int, Row> rows;
  // id -> (card_id, point)
  std::map<int, std::pair<int, int>> heroes;
  // id -> the three steps' thresholds
  std::map<int, std::array<int, 3>> mileage;
};

// A missing or empty element, text that is no number and a number beyond int all read as 0, so a
// gap in the fixture never throws out of here.
int intOf(engine::xml::Node n, const char* name) {
  const std::string text = engine::xml::innerText(engine::xml::firstChild(n, name));
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// Parsed at the first call and kept for the process; the static's initialisation runs once even
// when several server threads arrive together. Rows are keyed by id, so a repeated id keeps the
// last row.
const Table& table() {
  static const Table t = [] {
    Table out;
    const std::string text = SampleWorld::fixtureText("game/model/Detail/gacha.xml");
    const auto doc = engine::xml::Document::parse(text);
    const auto root = doc.root();
    for (auto r : engine::xml::elements(engine::xml::firstChild(root, "gachaModel_list")))
      out.rows[intOf(r, "id")] = {
        intOf(r, "id"),
        intOf(r, "type"),
        engine::xml::innerText(engine::xml::firstChild(r, "pool_type")),
        engine::xml::innerText(engine::xml::firstChild(r, "costType")),
        intOf(r, "value"),
        intOf(r, "free_type"),
      };
    for (auto r : engine::xml::elements(engine::xml::firstChild(root, "heroMileageModel_list")))
      out.heroes[intOf(r, "id")] = { intOf(r, "card_id"), intOf(r, "point") };
    for (auto r : engine::xml::elements(engine::xml::firstChild(root, "gachaMileageModel_list")))
      out.mileage[intOf(r, "id")] = { intOf(r, "mileage1"), intOf(r, "mileage2"),
                                      intOf(r, "mileage3") };
    return out;
  }();
  return t;
}

// The cards each pool draws from.
const std::vector<int>& poolCards(const std::string& pool) {
  // Neither list may be empty, because draw takes a remainder by the list's size. A pool name
  // other than "skill" falls back to the first list.
  static const std::vector<int> army { 1001, 1002, 1003 };
  static const std::vector<int> skill { 2001, 2002 };
  return pool == "skill" ? skill : army;
}

std::string wrap(const std::string& body) {
  return answerXml(body);
}
std::string refusalText() {
  return refusalXml();
}
std::string tag(const char* name, long long value) {
  return tagXml(name, value);
}

// An absent or unreadable parameter becomes 0, which the handlers then look up like any other id.
int paramInt(const StandInRequest& r, const char* name) {
  const auto v = r.param(name);
  try {
    return v ? std::stoi(*v) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::string rewardListXml(const std::vector<DrawnReward>& rewards) {
  if (rewards.empty()) return {};
  std::string xml = "<gacha_reward_list>";
  for (const DrawnReward& r : rewards)
    xml += "<gacha_reward>" + tag("card_id", r.card_id) + "<type>" + r.type + "</type>" +
           tag("id", r.id) + tag("amount", r.amount) + "<gacha_code>" + r.gacha_code +
           "</gacha_code></gacha_reward>";
  return xml + "</gacha_reward_list>";
}

std::string drawListsXml(const std::vector<DrawnCard>& cards,
                         const std::vector<DrawnReward>& rewards) {
  // Each entry opens with card_id, level 1 and grade 1 in this exact order. draw searches for that
  // same text to swap in the full record, so the two must change together.
  std::string xml = "<card_list>";
  for (const DrawnCard& c : cards)
    xml += "<card>" + tag("card_id", c.card_id) + "<level>1</level><grade>1</grade><gacha>" +
           c.gacha + "</gacha></card>";
  return xml + "</card_list>" + rewardListXml(rewards);
}

SampleGacha::SampleGacha() {
  const std::string user = SampleWorld::fixtureText("game/auth/UserData.xml");
  const auto doc = engine::xml::Document::parse(user);
  const auto root = doc.root();
  const auto gacha = engine::xml::firstChild(root, "player_gacha");
  m_point1 = intOf(gacha, "point1");
  m_free1 = intOf(gacha, "free1");
  m_gachaPoint = intOf(gacha, "gacha_point");
  m_heroPoint = intOf(gacha, "hero_point");
  m_nextHero = intOf(gacha, "next_hero");
  for (auto m : engine::xml::elements(engine::xml::firstChild(root, "player_gacha_mileage_list")))
    m_mileage[intOf(m, "mileage_id")] = intOf(m, "point");
  // These ids decide what counts as a duplicate in later draws.
  for (auto c : engine::xml::elements(engine::xml::firstChild(root, "card_list")))
    m_owned.insert(intOf(c, "card_id"));
}

void SampleGacha::install(StandInServer& server, std::function<std::string()> player, Pay pay,
                          Grant grant) {
  m_player = std::move(player);
  m_pay = std::move(pay);
  m_grant = std::move(grant);
  // The handlers keep `this`, so the object must outlive the server's use of them. The server
  // reference is used just while the rules are being set.
  auto rule = [&server](const char* action, std::function<std::string(const StandInRequest&)> f) {
    server.setFallbackRule(action, [f = std::move(f)](const StandInRequest& r) {
      return std::optional<StandInAnswer>(StandInAnswer::xml(f(r)));
    });
  };
  rule("gacha/doGacha", [this](const StandInRequest& r) { return draw(paramInt(r, "id")); });
  rule("gacha/doGachaNew",
       [this](const StandInRequest& r) { return drawReward(paramInt(r, "id")); });
  rule("gacha/doGachaMileage", [this](const StandInRequest& r) {
    return claimMileage(paramInt(r, "id"), paramInt(r, "grade"));
  });
  rule("gacha/GetHeroMileageReward", [this](const StandInRequest&) { return claimHero(); });
}

void SampleGacha::refuseDraws(bool on) {
  std::lock_guard lock(m_mutex);
  m_refused = on;
}

std::vector<int> SampleGacha::draws() const {
  std::lock_guard lock(m_mutex);
  return m_draws;
}

int SampleGacha::heroPoint() const {
  std::lock_guard lock(m_mutex);
  return m_heroPoint;
}

int SampleGacha::nextHero() const {
  std::lock_guard lock(m_mutex);
  return m_nextHero;
}

int SampleGacha::mileagePoint(int mileageId) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_mileage.find(mileageId);
  return it == m_mileage.end() ? 0 : it->second;
}

std::optional<std::string> SampleGacha::spendPoints(int amount) {
  std::lock_guard lock(m_mutex);
  // A negative amount would add points, so it is refused; an amount equal to the balance is
  // allowed and leaves 0.
  if (amount < 0 || m_point1 < amount) return std::nullopt;
  m_point1 -= amount;
  return gachaXml();
}

// Reads the state without locking; the caller must hold m_mutex.
std::string SampleGacha::gachaXml() const {
  return "<player_gacha>" + tag("point1", m_point1) + tag("free1", m_free1) + tag("free2", 0) +
         tag("gacha_point", m_gachaPoint) + tag("hero_point", m_heroPoint) +
         tag("next_hero", m_nextHero) + "</player_gacha>";
}

// Does all refusals before the first pick, so a refused draw neither changes the state nor moves
// the random sequence. The player record is fetched after paying and granting, when the callbacks
// have done their work.
std::string SampleGacha::draw(int id) {
  std::lock_guard lock(m_mutex);
  const auto row = table().rows.find(id);
  if (m_refused || row == table().rows.end() || row->second.pool == "reward") return refusalText();
  const int count = row->second.type == 1 || row->second.type == 2 ? 10 : 1;
  // The row's free draw while one is left; else its price.
  const bool free = row->second.freeType == 1 && m_free1 > 0;
  if (!free) {
    const Row& r = row->second;
    if (r.costType == "point") {
      if (m_point1 < r.value) return refusalXml(refused::kCash);
      m_point1 -= r.value;
    } else if (r.costType == "cash_item" || r.costType == "silver") {
      const char kind = r.costType == "silver" ? 's' : 'g';
      // Without a pay callback the draw goes on unpaid.
      if (const char* lack = m_pay ? m_pay(kind, r.value) : nullptr) return refusalXml(lack);
    } else {
      return refusalText();
    }
  }
  const std::vector<int>& pool = poolCards(row->second.pool);
  // Cards in answer order, each with the positions it stands at.
  std::map<int, std::string> positions;
  // The map sorts by card id, so this list keeps the order of first appearance for the answer.
  std::vector<int> order;
  std::vector<DrawnReward> rewards;
  for (int at = 0; at < count; ++at) {
    const int card = pool[m_pick() % pool.size()];
    if (!positions.count(card)) order.push_back(card);
    std::string& text = positions[card];
    // Picks of 1002, 1001, 1002 give 1002 the text "0_1 2_1" and 1001 the text "1_1", with 1002
    // listed first.
    text += (text.empty() ? "" : " ") + std::to_string(at) + "_1";
    // The insert fails for a card held before or picked earlier in this same draw. In the example
    // above a new 1002 brings no reward at position 0 but one with code "2_1" at position 2.
    if (!m_owned.insert(card).second)
      rewards.push_back({ "Card", 0, 1, std::to_string(at) + "_1", card });
  }
  std::vector<DrawnCard> cards;
  for (int card : order) cards.push_back({ card, positions[card] });
  m_draws.push_back(id);
  m_heroPoint += count;
  // The card mileage counts the card rows' draws.
  if (row->second.pool == "card")
    if (auto it = m_mileage.find(1); it != m_mileage.end()) it->second += count;
  if (free) --m_free1;
  // Each drawn card joins the world's cards (a copy more of one held).
  std::map<int, std::string> held;
  // Grants once per position, so a card drawn twice is granted twice. The record from the last
  // grant is kept, as it already includes the earlier copies.
  for (const auto& [card, at] : positions) {
    std::stringstream places(at);
    for (std::string place; places >> place;)
      if (m_grant) held[card] = m_grant(card);
  }
  const std::string mileage = "<player_gacha_mileage><mileage_id>1</mileage_id>" +
                              tag("point", m_mileage[1]) + "</player_gacha_mileage>";
  std::string list = drawListsXml(cards, rewards);
  for (const auto& [card, record] : held) {
    // The drawn card's list entry is the world's record with its reveal places.
    const std::string entry = "<card>" + tag("card_id", card) + "<level>1</level><grade>1</grade>";
    const auto at = list.find(entry);
    // 7 is the length of "</card>"; a shorter record cannot be a card, and the plain entry then
    // stays.
    if (at == std::string::npos || record.size() < 7) continue;
    // The record goes in without its closing tag, so the gacha element and "</card>" that already
    // follow the entry complete it.
    list.replace(at, entry.size(), record.substr(0, record.size() - 7));
  }
  return wrap(m_player() + gachaXml() + mileage + list +
              (alsoAnswered ? alsoAnswered() : std::string()));
}

std::string SampleGacha::drawReward(int id) {
  std::lock_guard lock(m_mutex);
  const auto row = table().rows.find(id);
  if (m_refused || row == table().rows.end() || row->second.pool != "reward") return refusalText();
  m_draws.push_back(id);
  // One of 500, 1000, 1500 or 2000. It takes a number from the same generator as the card draws,
  // so a reward draw shifts the cards picked after it.
  const int amount = 500 * static_cast<int>(1 + m_pick() % 4);
  return wrap(gachaXml() + m_player() + rewardListXml({ { "Silver", 0, amount, "0_1" } }));
}

std::string SampleGacha::claimMileage(int id, int grade) {
  std::lock_guard lock(m_mutex);
  const auto track = table().mileage.find(id);
  // The insert stands last on purpose: it marks the grade as taken only after the track, the range
  // and the points have passed. A claim made too early can thus be repeated later, while a second
  // claim of a paid grade is refused. Grades 1 to 3 map to thresholds 0 to 2.
  if (track == table().mileage.end() || grade < 1 || grade > 3 ||
      m_mileage[id] < track->second[static_cast<std::size_t>(grade - 1)] ||
      !m_mileageTaken.insert({ id, grade }).second)
    return refusalText();
  return wrap(m_player() + "<player_gacha_mileage>" + tag("mileage_id", id) +
              tag("point", m_mileage[id]) + "</player_gacha_mileage>");
}

std::string SampleGacha::claimHero() {
  std::lock_guard lock(m_mutex);
  const auto hero = table().heroes.find(m_nextHero);
  if (hero == table().heroes.end() || m_heroPoint < hero->second.second) return refusalText();
  m_heroPoint -= hero->second.second;
  // Hero ids are followed in steps of one. When the next id has no row, -1 marks the end, and a
  // further claim finds no hero under it.
  m_nextHero = table().heroes.count(m_nextHero + 1) ? m_nextHero + 1 : -1;
  m_owned.insert(hero->second.first);
  if (m_grant) m_grant(hero->second.first);
  return wrap(m_player() + gachaXml() + drawListsXml({ { hero->second.first, "" } }));
}

}  // namespace testkit
