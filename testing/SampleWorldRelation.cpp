// The sample world's relation scene: the relation tutorial's steps, gifts
// given to a character for relation experience, and the main character.
// The state lives in the world's user data (the cards' relation fields) and
// in its kept members (tutorial state, gifts held, main card).

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace testkit {

namespace {

// What the relation answers read of the master data.
struct LevelRow {
  int level { 0 };
  int grade { 0 };
  // The total experience at which the level begins, not the step from the level before:
  // addRelationExp compares it with a card's whole relation_exp.
  int exp { 0 };
};
struct GiftRow {
  int id { 0 };
  // Looked up in a card's good_gift and bad_gift lists, which name groups and not gift ids.
  int group { 0 };
  int exp { 0 };
};

// Gives the text of the first such element anywhere in the XML, at whatever depth. An element with
// others inside does not match, and the tag goes into the pattern as it is, so it must be a plain
// name.
std::string field(const std::string& xml, const std::string& tag) {
  std::smatch m;
  const std::regex element("<" + tag + ">([^<]*)</" + tag + ">");
  return std::regex_search(xml, m, element) ? m[1].str() : std::string();
}

// A whole number of at most nine digits, or none.
std::optional<int> whole(const std::string& text) {
  // The limit keeps std::stoi from throwing, as 999999999 fits an int. A minus sign counts towards
  // the nine characters; a lone "-", a "+" or a space gives none.
  if (text.empty() || text.size() > 9) return std::nullopt;
  const bool negative = text.front() == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(text);
}

// A missing or unreadable number reads as 0, the same as a real 0.
int numberOf(const std::string& xml, const std::string& tag) {
  return whole(field(xml, tag)).value_or(0);
}

// The first whole <tag> element of the text; an empty one when none.
std::string element(const std::string& xml, const std::string& tag) {
  const auto from = xml.find("<" + tag + ">");
  const std::string close = "</" + tag + ">";
  const auto to = from == std::string::npos ? from : xml.find(close, from);
  if (to == std::string::npos) return "<" + tag + ">" + close;
  return xml.substr(from, to + close.size() - from);
}

// The match stops at the first closing tag, and "." does not cross a line break, so a row has to
// stand on one line to be found.
std::vector<std::string> rows(const std::string& xml, const std::string& tag) {
  std::vector<std::string> out;
  const std::regex element("<" + tag + ">.*?</" + tag + ">");
  for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it)
    out.push_back(it->str());
  return out;
}

// The record with <tag> set to the value (added at its end when missing).
std::string withNumber(std::string record, const std::string& tag, long long value) {
  const std::string element = "<" + tag + ">" + std::to_string(value) + "</" + tag + ">";
  const std::regex existing("<" + tag + ">[^<]*</" + tag + ">");
  if (std::regex_search(record, existing))
    return std::regex_replace(record, existing, element, std::regex_constants::format_first_only);
  // The last closing tag is the record's own, so the new element lands inside it:
  // "<card><id>5</id></card>" with main 7 becomes "<card><id>5</id><main>7</main></card>".
  const auto close = record.rfind("</");
  if (close != std::string::npos) record.insert(close, element);
  return record;
}

// Parsed once, on first use, and shared from then on; the gift and card tables below are fetched
// and searched again at each call.
const std::vector<LevelRow>& levelRows() {
  static const std::vector<LevelRow> table = [] {
    std::vector<LevelRow> out;
    const std::string xml = SampleWorld::fixtureText("game/model/Detail/relation.xml");
    for (const std::string& row : rows(xml, "relationLevelNumModelNew"))
      out.push_back({ numberOf(row, "level"), numberOf(row, "grade"), numberOf(row, "exp") });
    return out;
  }();
  return table;
}

std::optional<GiftRow> giftRow(int id) {
  const std::string xml = SampleWorld::fixtureText("game/model/Detail/gift.xml");
  for (const std::string& row : rows(xml, "giftModel"))
    if (numberOf(row, "id") == id)
      return GiftRow { id, numberOf(row, "group_id"), numberOf(row, "exp") };
  return std::nullopt;
}

// An unknown card gives an empty text, whose is_relation reads as 0, so the callers refuse it
// without a check of their own.
std::string cardModel(int id) {
  const std::string xml = SampleWorld::fixtureText("game/model/Detail/card.xml");
  for (const std::string& row : rows(xml, "cardModel"))
    if (numberOf(row, "id") == id) return row;
  return {};
}

// Compares whole entries of a comma list: 12 is in "3,12", while 1 is not. An empty list is one
// empty piece, which is no number and equals no id.
bool listed(const std::string& ids, int id) {
  std::size_t at = 0;
  while (at <= ids.size()) {
    const auto comma = ids.find(',', at);
    const std::string piece = ids.substr(at, comma == std::string::npos ? comma : comma - at);
    if (whole(piece) == id) return true;
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return false;
}

std::optional<StandInAnswer> refusedAnswer() {
  return StandInAnswer::xml(refusalXml());
}

// The first count is what is held now, the second what was held before: giving 3 of 8 sends 5 and
// 8.
std::string giftXml(int id, int count, int before) {
  return "<gift>" + tagXml("gift_id", id) + tagXml("count", count) + tagXml("org_count", before) +
         "</gift>";
}

// The gifts the tutorial's first step hands out: flowers for card 1001.
constexpr int kTutorialGift = 1;
constexpr int kTutorialGiftCount = 5;

}  // namespace

int SampleWorld::relationTutorial() const {
  std::lock_guard lock(m_mutex);
  return m_relationTutorial;
}

// Takes no lock itself while it reads m_userData and fills m_gifts, so it belongs to the setup,
// before requests come in. Ids pass through a number on the way to the key, which gives the same
// spelling that giftNew looks up.
void SampleWorld::addRelationRules() {
  // The gifts the user data starts the player with.
  for (const std::string& gift : rows(element(m_userData, "gift_list"), "gift"))
    m_gifts[std::to_string(numberOf(gift, "gift_id"))] = numberOf(gift, "count");
  m_server.setFallbackRule("card/doGiftNew",
                           [this](const StandInRequest& r) { return giftNew(r); });
  m_server.setFallbackRule("card/doGiftTuto",
                           [this](const StandInRequest& r) { return giftTutorial(r); });
  m_server.setFallbackRule("player/doChangeMain",
                           [this](const StandInRequest& r) { return changeMain(r); });
}

std::string SampleWorld::withRelationTutorial(std::string xml) const {
  return std::regex_replace(
      xml, std::regex("<do_relation>[^<]*</do_relation>"),
      "<do_relation>" + std::to_string(m_relationTutorial) + "</do_relation>");
}

// Lays the kept relation state over a copy of the user data; m_userData itself is not touched. It
// takes no lock, so the caller has to see to that.
std::string SampleWorld::withRelation(std::string xml) const {
  xml = withRelationTutorial(std::move(xml));
  std::string gifts = "<gift_list>";
  for (const auto& [id, count] : m_gifts)
    if (auto n = whole(id)) gifts += giftXml(*n, count, count);
  gifts += "</gift_list>";
  // An existing gift list is replaced whole, so gifts no longer in m_gifts cannot linger;
  // otherwise the list goes in before the end of the result.
  if (const auto at = xml.find("<gift_list>"); at != std::string::npos)
    xml.replace(at, element(xml, "gift_list").size(), gifts);
  else if (const auto end = xml.rfind("</result>"); end != std::string::npos)
    xml.insert(end, gifts);
  // 0 means that no main card was chosen, and the player record then keeps its own.
  if (m_mainCard > 0)
    if (const auto at = xml.find("<player>"); at != std::string::npos) {
      const std::string player = element(xml, "player");
      xml.replace(at, player.size(), withNumber(player, "main", m_mainCard));
    }
  return xml;
}

// Adds experience and works out the level and its bounds anew from the rows of the card's grade.
// With rows starting at 0, 100 and 300, a level 1 card going from 80 to 230 reaches level 2, with
// prev 100 and next 300.
std::string SampleWorld::addRelationExp(std::string card, int exp) const {
  const int grade = std::max(1, numberOf(card, "grade"));
  const int total = numberOf(card, "relation_exp") + exp;
  int level = std::max(1, numberOf(card, "relation_level"));
  int prev = 0;
  int next = -1;
  // Finds the highest level the total reaches, whatever the order of the rows. Starting from the
  // card's own level means that the level never drops.
  for (const LevelRow& row : levelRows())
    if (row.grade == grade && row.exp <= total && row.level >= level) level = row.level;
  for (const LevelRow& row : levelRows()) {
    if (row.grade != grade) continue;
    if (row.level == level) prev = row.exp;
    if (row.level == level + 1) next = row.exp;
  }
  // next stays -1 when there is no higher level. The experience is then raised to the level's
  // start if it lies below, and is not capped.
  card = withNumber(card, "relation_exp", next < 0 ? std::max(total, prev) : total);
  card = withNumber(card, "relation_level", level);
  card = withNumber(card, "relation_prev", prev);
  return withNumber(card, "relation_next", next);
}

std::optional<StandInAnswer> SampleWorld::giftNew(const StandInRequest& request) {
  const auto cardId = whole(request.param("cardId").value_or(""));
  const auto giftId = whole(request.param("giftId").value_or(""));
  const auto cnt = whole(request.param("cnt").value_or(""));
  // A count of -1 stands for all the gifts held; 0 and other negatives are refused.
  if (!cardId || !giftId || !cnt || (*cnt < 1 && *cnt != -1)) return refusedAnswer();
  const std::string model = cardModel(*cardId);
  const auto gift = giftRow(*giftId);
  if (numberOf(model, "is_relation") < 1 || !gift) return refusedAnswer();
  std::lock_guard lock(m_mutex);
  if (!holds(*cardId)) return refusedAnswer();
  const std::string key = std::to_string(*giftId);
  const auto held = m_gifts.find(key);
  const int owned = held == m_gifts.end() ? 0 : held->second;
  const int given = *cnt == -1 ? owned : *cnt;
  // Also catches -1 with none held, where the amount given comes out as 0.
  if (given < 1 || given > owned) return refusedAnswer();
  int exp = gift->exp * given;
  // Three gifts of 15 make 45: 90 for a liked group, 22 for a disliked one, as the halving drops
  // the fraction. A group in both lists ends at 45 again.
  if (listed(field(model, "good_gift"), gift->group)) exp *= 2;
  if (listed(field(model, "bad_gift"), gift->group)) exp /= 2;
  const std::string card = addRelationExp(cardRecord(*cardId), exp);
  putCard(card);
  // A gift used up stays in the map at 0 and is still listed with that count.
  m_gifts[key] = owned - given;
  remember();
  return StandInAnswer::xml(answerXml(withWorn(card) + giftXml(*giftId, owned - given, owned)));
}

std::optional<StandInAnswer> SampleWorld::giftTutorial(const StandInRequest& request) {
  const auto state = whole(request.param("state").value_or(""));
  const int cardId = whole(request.param("id").value_or("")).value_or(0);
  std::lock_guard lock(m_mutex);
  // The step sent must be the one the world is at, so a repeated or skipped step is refused and
  // the first gift cannot be collected twice.
  if (!state || *state != m_relationTutorial || *state >= kRelationTutorialDone)
    return refusedAnswer();
  std::string extra;
  if (*state == 0) {
    const std::string key = std::to_string(kTutorialGift);
    const int before = m_gifts[key];
    m_gifts[key] = before + kTutorialGiftCount;
    extra = "<gift_list>" + giftXml(kTutorialGift, before + kTutorialGiftCount, before) +
            "</gift_list>";
  } else if (*state == 1) {
    // The classic page's tutorial gift: the card one relation level up.
    if (!holds(cardId) || numberOf(cardModel(cardId), "is_relation") < 1) return refusedAnswer();
    std::string card = cardRecord(cardId);
    const int grade = std::max(1, numberOf(card, "grade"));
    const int level = std::max(1, numberOf(card, "relation_level"));
    int need = -1;
    for (const LevelRow& row : levelRows())
      if (row.grade == grade && row.level == level + 1) need = row.exp;
    // Adds just what is missing to the next level's start: with 80 held and 100 needed, 20. At the
    // top level need stays -1 and the card is unchanged, yet the step still counts as done.
    if (need >= 0) card = addRelationExp(card, need - numberOf(card, "relation_exp"));
    putCard(card);
    extra = withWorn(card);
  }
  // The step moves on before the user data is read back for the answer. Steps other than 0 and 1
  // do nothing but this.
  ++m_relationTutorial;
  remember();
  // The player and the whole quest record as they now are: the client
  // takes either whole.
  const std::string user = currentUserData();
  return StandInAnswer::xml(
      answerXml(element(user, "player") + element(user, "player_quest2") + extra));
}

std::optional<StandInAnswer> SampleWorld::changeMain(const StandInRequest& request) {
  const auto cardId = whole(request.param("card_id").value_or(""));
  std::lock_guard lock(m_mutex);
  if (!cardId || !holds(*cardId)) return refusedAnswer();
  // Kept apart from the user data's text; withRelation writes it into the player record as "main".
  m_mainCard = *cardId;
  remember();
  return StandInAnswer::xml(answerXml(element(currentUserData(), "player")));
}

}  // namespace testkit
