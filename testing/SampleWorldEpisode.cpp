// The sample world's classic relation page and card episodes: the gifts a
// card's relation step asks for, a word said to a character, and an episode
// opened with vigor. The cards' relation levels live in the world's cards;
// the vigor spent and the episodes opened are kept with the player.

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace testkit {

namespace {

// Text of the first element written exactly as <tag>, with no attributes and no child elements. An
// absent element and an empty one both give an empty string. The tag goes into the pattern
// unescaped, so it must be a plain name.
std::string valueOf(const std::string& xml, const std::string& tag) {
  std::smatch m;
  const std::regex element("<" + tag + ">([^<]*)</" + tag + ">");
  return std::regex_search(xml, m, element) ? m[1].str() : std::string();
}

// A whole number of at most nine digits, or none.
std::optional<int> wholeNumber(const std::string& text) {
  // The sign is set aside only for the digit check; the conversion below reads the whole text.
  // "-12" gives -12, while "-", "+5" and " 5" give none.
  const bool negative = !text.empty() && text.front() == '-';
  const std::string digits = negative ? text.substr(1) : text;
  // Nine digits at most keep the value within a 32-bit int (999999999 is below 2147483647), so
  // std::stoi cannot throw here. The unsigned char parameter matters because std::isdigit is
  // undefined for negative char values.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(text);
}

// Absent, empty and malformed values all read as 0, so callers cannot tell them from a real 0.
int numberIn(const std::string& xml, const std::string& tag) {
  return wholeNumber(valueOf(xml, tag)).value_or(0);
}

// The lazy match ends each element at the nearest closing tag, so an element must not contain
// another of the same tag. The dot does not match a line break, so an element has to sit on one
// line to be found.
std::vector<std::string> elements(const std::string& xml, const std::string& tag) {
  std::vector<std::string> out;
  const std::regex element("<" + tag + ">.*?</" + tag + ">");
  for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it)
    out.push_back(it->str());
  return out;
}

// Replaces the first such element, or adds one just before the record's last closing tag, which
// keeps it inside the outer element. A record without a closing tag comes back unchanged when the
// element is absent.
std::string setNumber(std::string record, const std::string& tag, long long value) {
  const std::string element = "<" + tag + ">" + std::to_string(value) + "</" + tag + ">";
  const std::regex existing("<" + tag + ">[^<]*</" + tag + ">");
  if (std::regex_search(record, existing))
    return std::regex_replace(record, existing, element, std::regex_constants::format_first_only);
  if (const auto close = record.rfind("</"); close != std::string::npos)
    record.insert(close, element);
  return record;
}

// The master row of a table whose <key> is the value; empty when none.
std::string masterRow(const char* table, const char* row, const char* key, int value) {
  const std::string xml =
      SampleWorld::fixtureText(std::string("game/model/Detail/") + table + ".xml");
  for (const std::string& r : elements(xml, row))
    if (numberIn(r, key) == value) return r;
  return {};
}

// The gifts a relation step asks for, "3*2,5*1"; none for a malformed one.
std::optional<std::vector<std::pair<int, int>>> required(const std::string& reqData) {
  std::vector<std::pair<int, int>> out;
  // An empty text is a valid step asking for nothing, which differs from the none given for a
  // malformed one.
  if (reqData.empty()) return out;
  std::size_t at = 0;
  // The bound includes the end of the text so that a trailing comma is still examined: "3*2,"
  // leaves an empty last piece, which has no star and makes the whole text malformed.
  while (at <= reqData.size()) {
    const auto comma = reqData.find(',', at);
    const std::string piece =
        reqData.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const auto star = piece.find('*');
    if (star == std::string::npos) return std::nullopt;
    const auto id = wholeNumber(piece.substr(0, star));
    const auto count = wholeNumber(piece.substr(star + 1));
    if (!id || !count || *count < 0) return std::nullopt;
    out.emplace_back(*id, *count);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

// The relation step of an army type at a level.
std::string relationStep(const std::string& type, int level) {
  const std::string xml = SampleWorld::fixtureText("game/model/Detail/relation.xml");
  for (const std::string& r : elements(xml, "relationModel"))
    if (valueOf(r, "type") == type && numberIn(r, "level") == level) return r;
  return {};
}

// The experience a grade's relation level starts at; none past the last.
std::optional<int> levelStart(int grade, int level) {
  const std::string xml = SampleWorld::fixtureText("game/model/Detail/relation.xml");
  for (const std::string& r : elements(xml, "relationLevelNumModelNew"))
    if (numberIn(r, "grade") == grade && numberIn(r, "level") == level) return numberIn(r, "exp");
  return std::nullopt;
}

// The first player element with its tags, or an empty one when either tag is missing, so answers
// can always include it. The 9 is the length of "</player>".
std::string playerIn(const std::string& xml) {
  const auto from = xml.find("<player>");
  const auto to = xml.find("</player>");
  if (from == std::string::npos || to == std::string::npos) return "<player></player>";
  return xml.substr(from, to + 9 - from);
}

std::optional<StandInAnswer> refusedEpisodeAnswer() {
  return StandInAnswer::xml(refusalXml());
}

std::string giftRecord(int id, int count, int before) {
  return "<gift>" + tagXml("gift_id", id) + tagXml("count", count) + tagXml("org_count", before) +
         "</gift>";
}

std::string episodeRecord(int id) {
  return "<episode>" + tagXml("player_id", 2001) + tagXml("episode_id", id) + tagXml("clear", 1) +
         "</episode>";
}

}  // namespace

void SampleWorld::addEpisodeRules() {
  m_server.setFallbackRule("card/doGift",
                           [this](const StandInRequest& r) { return classicGift(r); });
  m_server.setFallbackRule("card/doSay", [this](const StandInRequest& r) { return say(r); });
  m_server.setFallbackRule("card/doOpenEpisode",
                           [this](const StandInRequest& r) { return openEpisode(r); });
}

// Adds to what is already held; a gift not yet known starts from 0.
void SampleWorld::holdGifts(int giftId, int count) {
  std::lock_guard lock(m_mutex);
  m_gifts[std::to_string(giftId)] += count;
  remember();
}

std::set<int> SampleWorld::openedEpisodes() const {
  std::lock_guard lock(m_mutex);
  return m_openedEpisodes;
}

// Overlays the vigor spent and the opened episodes on user data. It takes no lock itself, though
// it reads state that other methods guard with the mutex. Vigor is subtracted from the value in
// the xml, so passing a result through again would charge it twice.
std::string SampleWorld::withEpisodes(std::string xml) const {
  if (m_vigorSpent > 0)
    if (const auto at = xml.find("<player>"); at != std::string::npos) {
      const auto end = xml.find("</player>", at);
      if (end != std::string::npos) {
        const std::string player = xml.substr(at, end + 9 - at);
        // Never below zero: 10 in the data with 12 spent shows 0.
        const int vigor = std::max(0, numberIn(player, "vigor") - m_vigorSpent);
        xml.replace(at, player.size(), setNumber(player, "vigor", vigor));
      }
    }
  if (m_openedEpisodes.empty()) return xml;
  std::string opened;
  for (int id : m_openedEpisodes) opened += episodeRecord(id);
  const auto at = xml.find("<episode_list>");
  const auto end = at == std::string::npos ? at : xml.find("</episode_list>", at);
  if (end == std::string::npos) return xml;
  const std::string close = "</episode_list>";
  const std::string list = xml.substr(at, end + close.size() - at);
  std::string kept = "<episode_list>";
  // Records for opened episodes are dropped here and added anew below, so no id appears twice.
  // With 7 opened and 5 and 7 listed, 5 stays and 7 is replaced by its cleared record.
  for (const std::string& e : elements(list, "episode"))
    if (!m_openedEpisodes.count(numberIn(e, "episode_id"))) kept += e;
  kept += opened + close;
  xml.replace(at, list.size(), kept);
  return xml;
}

// The gifts of the card's relation step spent, the card one level up.
std::optional<StandInAnswer> SampleWorld::classicGift(const StandInRequest& request) {
  const auto cardId = wholeNumber(request.param("id").value_or(""));
  if (!cardId) return refusedEpisodeAnswer();
  const std::string model = masterRow("card", "cardModel", "id", *cardId);
  const std::string army = masterRow("army", "armyModel", "card_id", *cardId);
  if (numberIn(model, "is_relation") < 1 || army.empty()) return refusedEpisodeAnswer();
  std::lock_guard lock(m_mutex);
  if (!holds(*cardId)) return refusedEpisodeAnswer();
  std::string card = cardRecord(*cardId);
  const int level = numberIn(card, "relation_level");
  const std::string step = relationStep(valueOf(army, "type"), level);
  // A missing step is refused, while a step with empty req_data passes and costs nothing.
  const auto gifts = step.empty() ? std::nullopt : required(valueOf(step, "req_data"));
  if (!gifts) return refusedEpisodeAnswer();
  // All gifts are checked before any is taken, so a refusal leaves the holdings untouched.
  for (const auto& [id, count] : *gifts) {
    const auto held = m_gifts.find(std::to_string(id));
    if ((held == m_gifts.end() ? 0 : held->second) < count) return refusedEpisodeAnswer();
  }
  std::string giftList = "<gift_list>";
  for (const auto& [id, count] : *gifts) {
    int& held = m_gifts[std::to_string(id)];
    // The record is built before the subtraction because it needs both counts: holding 5 and
    // spending 2 reports count 3 and org_count 5.
    giftList += giftRecord(id, held - count, held);
    held -= count;
  }
  giftList += "</gift_list>";
  const int grade = std::max(1, numberIn(card, "grade"));
  // From level 1, prev is the start of level 2 and next that of level 3. Without a row for the new
  // level, prev falls back to the card's present experience; without one for the level after, next
  // is -1.
  const int prev = levelStart(grade, level + 1).value_or(numberIn(card, "relation_exp"));
  card = setNumber(card, "relation_level", level + 1);
  // Experience is raised to the new level's start but never lowered: 50 with a start of 100
  // becomes 100, and 130 stays 130.
  card = setNumber(card, "relation_exp", std::max(prev, numberIn(card, "relation_exp")));
  card = setNumber(card, "relation_prev", prev);
  card = setNumber(card, "relation_next", levelStart(grade, level + 2).value_or(-1));
  putCard(card);
  remember();
  return StandInAnswer::xml(answerXml(playerIn(currentUserData()) + withWorn(card) + giftList));
}

// Changes nothing. The missing id is tested first, since the holds check dereferences it.
std::optional<StandInAnswer> SampleWorld::say(const StandInRequest& request) {
  const auto cardId = wholeNumber(request.param("id").value_or(""));
  std::lock_guard lock(m_mutex);
  if (!cardId || !holds(*cardId)) return refusedEpisodeAnswer();
  return StandInAnswer::xml(answerXml(playerIn(currentUserData())));
}

// Once per episode: its character held at the level it needs and its vigor
// paid; the story is played (status 1).
std::optional<StandInAnswer> SampleWorld::openEpisode(const StandInRequest& request) {
  const auto id = wholeNumber(request.param("eid").value_or(""));
  if (!id) return refusedEpisodeAnswer();
  const std::string row = SampleWorld::fixtureText("game/model/Detail/script.xml");
  std::string episode;
  for (const std::string& r : elements(row, "episodeModel"))
    if (numberIn(r, "id") == *id) episode = r;
  if (episode.empty()) return refusedEpisodeAnswer();
  const int cardId = numberIn(episode, "card_id");
  const int price = numberIn(episode, "use_point");
  std::lock_guard lock(m_mutex);
  // An episode already opened is refused, so vigor cannot be charged twice for it. This check and
  // the changes below share one lock, so two requests for the same episode cannot both pass.
  if (m_openedEpisodes.count(*id) || !holds(cardId) ||
      numberIn(cardRecord(cardId), "relation_level") < numberIn(episode, "req_level"))
    return refusedEpisodeAnswer();
  if (numberIn(playerIn(currentUserData()), "vigor") < price) return refusedEpisodeAnswer();
  m_vigorSpent += price;
  m_openedEpisodes.insert(*id);
  remember();
  // Card 12 and episode 34 give "EP_12_34". It goes into an <episode> element holding plain text,
  // unlike the episode record sent beside it.
  const std::string story = "EP_" + std::to_string(cardId) + "_" + std::to_string(*id);
  return StandInAnswer::xml(answerXml(playerIn(currentUserData()) + episodeRecord(*id) +
                                      "<episode_result>" + tagXml("id", *id) + tagXml("status", 1) +
                                      "<episode>" + story + "</episode></episode_result>"));
}

}  // namespace testkit
