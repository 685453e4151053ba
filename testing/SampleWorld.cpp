/*
 * Answers the game client's server calls from recorded fixture files and a player state held in
 * memory. The constructor binds action names to handlers on m_server; a typical handler checks the
 * request, takes m_mutex, changes m_userData or a claim set, calls remember() and answers with the
 * current player record. m_userData is the fixture's user data edited in place by text search, and
 * currentUserData() lays the kept sets, decks and sub-world parts over a copy of it. The shop,
 * forge, guild and similar parts reach the player through callbacks that take m_mutex themselves.
 * rememberPlayerBeside() loads the kept file and names it, after which remember() rewrites it;
 * keptState() is the table both directions share.
 */
#include "testing/SampleWorld.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/platform/OneStoreBilling.h"
#include "engine/platform/PlayStoreBilling.h"
#include "testing/SampleXml.h"
#include "testing/TestingFolder.h"

namespace testkit {

namespace {

using xml::blocks;
using xml::number;
using xml::readFile;
using xml::recordFields;
using xml::setField;
using xml::tagValue;

// Works one character at a time, so the ampersands it writes itself are not escaped a second time:
// "a<b&c" becomes "a&lt;b&amp;c". The apostrophe passes unchanged, so the result fits element text
// and double-quoted attributes, not single-quoted ones.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The fixture player with its name element filled in.
std::string withName(std::string xml, const std::string& name) {
  // The match is exact and the first one wins. A record whose name is already filled in has no
  // such empty element and comes back unchanged.
  const std::string empty = "<name></name>";
  const auto at = xml.find(empty);
  if (at != std::string::npos)
    xml.replace(at, empty.size(), "<name>" + xmlEscape(name) + "</name>");
  return xml;
}

// Cuts out the first player element with its tags; the 9 is the length of "</player>". Without one
// it still returns an empty element, so callers that insert fields before the closing tag find a
// place to put them.
std::string playerRecord(const std::string& userData) {
  const auto from = userData.find("<player>");
  const auto to = userData.find("</player>");
  if (from == std::string::npos || to == std::string::npos) return "<player></player>";
  return userData.substr(from, to + 9 - from);
}

// Inserts ahead of the first occurrence of the mark. If the mark does not occur the text is
// dropped without a sign, so the caller must know that its document carries it.
void insertBefore(std::string& xml, const std::string& mark, const std::string& text) {
  const auto at = xml.find(mark);
  if (at != std::string::npos) xml.insert(at, text);
}

// The default key stands for a request that makes no sense. Handlers pass another key, such as
// refused::kClaimed, refused::kMaterial or the one pay() returned, when the client should show a
// more exact reason.
StandInAnswer refusal(const char* key = refused::kRequest) {
  return StandInAnswer::xml(refusalXml(key));
}

// A whole number of at most nine digits; none else.
std::optional<int> idNumber(const std::optional<std::string>& text) {
  // Nine digits are the most that fit an int whatever their value: 999999999 is below 2147483647,
  // while ten digits could make std::stoi throw. Signs and spaces are refused too, so the result
  // is zero or more. The unsigned char parameter matters because std::isdigit is undefined for
  // negative char values.
  if (!text || text->empty() || text->size() > 9 ||
      !std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(*text);
}

// chk_reward 1 marks a complete collection whose reward waits, 2 one already taken. withTaken()
// searches for exactly this opening, type first and then idx, so the order of these elements must
// not change without changing it there.
std::string collectionRecord(int idx, int chkReward = 1) {
  return "<collection><type>card</type><idx>" + std::to_string(idx) +
         "</idx><collect_data>11</collect_data><chk_reward>" + std::to_string(chkReward) +
         "</chk_reward></collection>";
}

// A kept name is what "auth/doMake" would accept: not empty, one line, and
// of a size a name field can hold.
constexpr std::size_t kLongestName = 256;

// Used from both sides: makeName() saves at once only a name that passes, and recall() accepts
// only such a name from the kept file. The size is counted in bytes, so 85 letters of three bytes
// each (255) pass and 86 (258) do not.
bool usableName(const std::string& name) {
  return !name.empty() && name.size() <= kLongestName &&
         name.find_first_of("\r\n") == std::string::npos;
}

// tableText() builds a file name from the key, so only letters, digits and underscores may pass. A
// key such as "../x" or "a/b" fails at its first dot or slash, which keeps the lookup inside the
// Detail folder.
bool isTableKey(const std::string& key) {
  if (key.empty() || key.size() > 64) return false;
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// The world's clock as its login answer tells it (the client learns its
// offset to the server from it at every login).
std::int64_t worldLoginTime() {
  // Reads the login fixture at each call. Without a time element the machine's clock stands in.
  // The 6 is the length of "<time>", and the text after it must begin with a number, because
  // std::stoll throws on anything else.
  const std::string login = readFile(SampleWorld::fixtureRoot() / "game" / "auth" / "Login.xml");
  const auto from = login.find("<time>");
  const auto to = login.find("</time>");
  if (from == std::string::npos || to == std::string::npos) return engine::Clock::unixSeconds();
  return std::stoll(login.substr(from + 6, to - from - 6));
}

// The user data with the banquet buff's end a few seconds after the login.
std::string withBanquetEnd(std::string xml) {
  // The fixture carries this bare word where a time belongs, because the value depends on the
  // login fixture. Only the first occurrence is filled in; without one the text passes through
  // unchanged.
  const std::string mark = "BANQUET_BUF_END_AT";
  const auto at = xml.find(mark);
  if (at != std::string::npos)
    xml.replace(at, mark.size(), std::to_string(SampleWorld::banquetBufEnd()));
  return xml;
}

// The player's tutorial once its group is claimed.
void tutorialDone(std::string& userData) {
  // The replaced stretch runs from the opening tag up to, but not including, the closing one, so
  // "<tutorial>0</tutorial>" becomes "<tutorial>1</tutorial>". Doing it twice gives the same text,
  // so recall() may repeat it for a player whose tutorial ended in an earlier run.
  const auto at = userData.find("<tutorial>");
  const auto end = userData.find("</tutorial>");
  if (at != std::string::npos && end != std::string::npos)
    userData.replace(at, end - at, "<tutorial>1");
}

// The kept file is the largest a sample player's state comes to, and more.
constexpr std::uintmax_t kLongestMemory = 1 << 20;

// The records of the user data's collections that were claimed, at 2.
std::string withTaken(std::string xml, const std::set<int>& taken) {
  for (int idx : taken) {
    // The collection's own record: other records have an idx of their own.
    const std::string open = "<collection><type>card</type><idx>" + std::to_string(idx) + "</idx>";
    // The search goes on from at + 1 because the record stays where it was after the change;
    // starting again at the same place would find it forever.
    for (auto at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
      const auto end = xml.find("</collection>", at);
      const auto flag = xml.find("<chk_reward>1</chk_reward>", at);
      // The flag must lie before this record's own closing tag. Without that test a record already
      // at 2 would let the search run on and mark the next collection as taken. The 26 is the
      // length of the flag element.
      if (end != std::string::npos && flag != std::string::npos && flag < end)
        xml.replace(flag, 26, "<chk_reward>2</chk_reward>");
    }
  }
  return xml;
}

// "SECTION-IDX" from whole numbers of at most four digits; none else.
std::optional<std::string> stageName(const std::optional<std::string>& section,
                                     const std::optional<std::string>& idx) {
  // This lambda hides xml::number inside the function: it answers whether a text is a number, not
  // which one. Four digits keep std::stoi far from overflow.
  auto number = [](const std::optional<std::string>& text) {
    return text && !text->empty() && text->size() <= 4 &&
           std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); });
  };
  // The section may be 0, the stage may not: withCleared() writes at position idx - 1, so a stage
  // 0 would point in front of the record.
  if (!number(section) || !number(idx) || std::stoi(*idx) < 1) return std::nullopt;
  // Going through int drops leading zeros, so "01" and "002" give "1-2". A stage therefore has one
  // spelling in the set of cleared stages, however the client wrote its numbers.
  return std::to_string(std::stoi(*section)) + "-" + std::to_string(std::stoi(*idx));
}

// Each section's record of cleared stages with the won stages' digits set.
std::string withCleared(std::string xml, const std::set<std::string>& cleared) {
  // The record is a string of digits, one for each stage of the section, the first digit being
  // stage 1. The set of won stages is laid over whatever the user data already shows, so digits
  // that are set there stay set.
  for (const std::string& stage : cleared) {
    // A kept entry is used only as the name it was kept by.
    const auto dash = stage.find('-');
    // Splits at the first dash and builds the name again from the two halves. An entry such as
    // "1-02" would come back as "1-2", differs from itself and is skipped; this matters because
    // the set may come from a file.
    if (dash == std::string::npos ||
        stageName(stage.substr(0, dash), stage.substr(dash + 1)) != stage)
      continue;
    const int idx = std::stoi(stage.substr(dash + 1));
    const std::string open = "<section_id>" + stage.substr(0, dash) + "</section_id><stage_reward>";
    const auto at = xml.find(open);
    // A section without a record in the user data is passed over. The win stays in the set, it is
    // just not shown in this text.
    if (at == std::string::npos) continue;
    const auto digits = at + open.size();
    const auto end = xml.find('<', digits);
    std::string record = xml.substr(digits, end - digits);
    // A short record grows with zeros first, so the write below stays inside the string. For stage
    // "1-5" on the record "110" the text becomes "11000" and then "11001".
    if (record.size() < static_cast<std::size_t>(idx)) record.resize(idx, '0');
    record[idx - 1] = '1';
    xml.replace(digits, end - digits, record);
  }
  return xml;
}

// The copies a card record holds beyond the card itself.
int copiesOf(const std::string& card) {
  // Below level 2 the whole experience counts as copies; from level 2 on only the part above
  // prev_exp does. A level 1 card with exp 5 has 5 copies, a level 3 card with exp 130 and
  // prev_exp 100 has 30. mix() and synthesis() pay with these copies by lowering exp.
  const int exp = number(tagValue(card, "exp"));
  return number(tagValue(card, "level")) < 2 ? exp : exp - number(tagValue(card, "prev_exp"));
}

// The master row of `tag` whose <key> is `id`; empty when none.
std::string masterRow(const char* table, const char* tag, int id, const char* key = "id") {
  // Reads the table from disk at each call and returns the first match. The second test drops a
  // row that has no such key at all, so that it cannot match on a number read from empty text.
  for (const std::string& row :
       blocks(SampleWorld::fixtureText(std::string("game/model/Detail/") + table + ".xml"), tag))
    if (number(tagValue(row, key)) == id && !tagValue(row, key).empty()) return row;
  return {};
}

// A reward or price text "s0*100" as its kind and amount; none when it is
// not of that form.
std::optional<std::pair<char, long long>> rewardOf(const std::string& text) {
  // For "s0*100" the kind is the first letter, 's', and the amount is what follows the star, 100;
  // the characters between them are not looked at. An amount that idNumber() refuses, an empty one
  // for example, makes the whole text no reward.
  const auto star = text.find('*');
  if (text.size() < 3 || star == std::string::npos) return std::nullopt;
  const std::optional<int> amount = idNumber(text.substr(star + 1));
  if (!amount) return std::nullopt;
  return std::pair<char, long long> { text[0], *amount };
}

// Read anew at each call, so the callers share no cached copy and need no lock for it.
std::string loginText() {
  return readFile(SampleWorld::fixtureRoot() / "game" / "auth" / "Login.xml");
}

// One row of the product catalogue. A ccode of "CASH" marks an offer paid with dia, which diaBuy()
// sells for money; the others go through verify() after a store purchase, and there a type of 2
// adds cash to the player's dia.
struct WorldOffer {
  int type { 0 };
  int cash { 0 };
  int money { 0 };
  std::string ccode;
};

// The offer of a product code among the catalogue's "<iap>" rows.
std::optional<WorldOffer> worldOffer(const std::string& rows, const std::string& code) {
  // The first row with the code wins. offerRows() puts the login's own list ahead of the sale
  // offers, so a sale offer that repeats a login code would not be found here.
  for (const std::string& iap : blocks(rows, "iap"))
    if (tagValue(iap, "code") == code)
      return WorldOffer { number(tagValue(iap, "type")), number(tagValue(iap, "cash")),
                          number(tagValue(iap, "money")), tagValue(iap, "ccode") };
  return std::nullopt;
}

// The map gives the rows in the order of their codes. An empty map still yields the outer element,
// which currentUserData() needs in order to replace the fixture's list with an empty one.
std::string buyListXml(const std::map<std::string, int>& counts) {
  std::string xml = "<player_buy_list>";
  for (const auto& [code, count] : counts)
    xml += "<player_buy><key>" + xmlEscape(code) + "</key><count>" + std::to_string(count) +
           "</count></player_buy>";
  return xml + "</player_buy_list>";
}

// Replaces the first element of that name, tags included, so the new text must bring its own tags.
// An empty text removes the element, and a document without it comes back as it was. The opening
// tag is searched without attributes.
std::string replaceElement(std::string xml, const std::string& tag, const std::string& with) {
  const auto at = xml.find("<" + tag + ">");
  const std::string close = "</" + tag + ">";
  const auto end = xml.find(close, at == std::string::npos ? 0 : at);
  if (at == std::string::npos || end == std::string::npos) return xml;
  xml.replace(at, end + close.size() - at, with);
  return xml;
}

// Wraps the inner text as it is, so player-given parts must have gone through xmlEscape() before
// they get here.
StandInAnswer answerOf(const std::string& inner) {
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + inner +
                            "</result>");
}

}  // namespace

// "model/Detail?key=K" answers the table text of game/model/Detail/K.xml.
std::optional<StandInAnswer> SampleWorld::tableText(const StandInRequest& request) {
  // An absent key, a key of the wrong form and an unknown table all get a plain 404 instead of a
  // game refusal. The form is checked before the path is put together.
  const std::optional<std::string> key = request.param("key");
  if (!key || !isTableKey(*key)) return StandInAnswer::text("no such table", 404);
  const std::filesystem::path file = fixtureRoot() / "game" / "model" / "Detail" / (*key + ".xml");
  if (!std::filesystem::is_regular_file(file)) return StandInAnswer::text("no such table", 404);
  return StandInAnswer::xml(readFile(file));
}

// Two roads lead out of here. Stage 1-1 and 1-2 with type 1 get a text made by stageStartText();
// other starts get the recorded start, with its section and its try record rewritten for what the
// client asked. On both roads withPlayer() puts the player in at the end.
std::optional<StandInAnswer> SampleWorld::stageStart(const StandInRequest& request) const {
  const std::optional<std::string> idx = request.param("idx");
  const std::string sectionId = request.param("section_id").value_or("");
  // The chapter's record goes back as the player has it: a start never
  // takes back a stage the player cleared.
  const std::string section = "<section><section_id>" + sectionId + "</section_id><stage_reward>";
  // Stays unset when the section id is empty or the user data has no record for it; both roads
  // then use "000". The value is the text between the opening tag and the next tag.
  std::optional<std::string> record;
  if (const auto at = m_userData.find(section); !sectionId.empty() && at != std::string::npos) {
    const auto from = at + section.size();
    if (const auto to = m_userData.find('<', from); to != std::string::npos)
      record = m_userData.substr(from, to - from);
  }
  // Comparing the optional parameters with plain text is false when they were not sent, so an
  // incomplete request falls through to the recorded start.
  if (sectionId == "1" && request.param("type") == "1" && (idx == "1" || idx == "2"))
    return withPlayer(stageStartText(*idx == "1" ? 1 : 2, record.value_or("000")));
  // Any other start (another chapter, an event stage) answers the recorded
  // start, whose chapter record is the first chapter's, with the record of
  // the chapter started instead.
  std::string xml = fixtureText("game/defence/doDefence.xml");
  if (xml.empty()) return std::nullopt;
  // A chapter id that is not a plain number names no chapter: no record.
  const bool chapter = number(sectionId) > 0 && std::to_string(number(sectionId)) == sectionId;
  // Without an opening tag both searches end in npos, because the second starts at the first one's
  // result, and the replacement below is skipped.
  const auto open = xml.find("<section>");
  const auto close = xml.find("</section>", open);
  // The 10 is the length of "</section>". For an id such as "01" or "abc" the element is removed,
  // because its number written out again does not equal the text; leaving it would tell the client
  // about the first chapter.
  if (open != std::string::npos && close != std::string::npos)
    xml.replace(open, close + 10 - open,
                chapter ? "<section><section_id>" + sectionId + "</section_id><stage_reward>" +
                              xmlEscape(record.value_or("000")) +
                              "</stage_reward><is_new>0</is_new></section>"
                        : std::string());
  // Its try record is stage 1-3's; it names the stage started.
  const std::string tried = "<stage><section_id>1</section_id><stage_idx>3</stage_idx>";
  // The record is renamed only when both the chapter and the stage are usable numbers. Otherwise
  // the recorded one for stage 1-3 is left in place.
  if (const auto at = xml.find(tried);
      chapter && at != std::string::npos && idx && number(*idx) > 0)
    xml.replace(at, tried.size(),
                "<stage><section_id>" + sectionId + "</section_id><stage_idx>" +
                    std::to_string(number(*idx)) + "</stage_idx>");
  return withPlayer(std::move(xml));
}

// Expects stage 1 or 2. Both are served from the fixture of stage 1-1 by changing the key, the
// stage number and the chapter's record in its text.
std::string SampleWorld::stageStartText(int stage, const std::string& stageReward) {
  // One deck for both; each stage has its own key and stage record.
  std::string xml = fixtureText("game/defence/doDefence-1-1.xml");
  const std::string idx = std::to_string(stage);
  // In each of the two marks one particular '1' becomes the stage number. For "k-1-1" the search
  // starts at position 4, so the last digit changes and stage 2 gives "k-1-2"; in the other mark
  // the first '1' is already the right one. For stage 1 both replacements change nothing.
  for (const std::string from : { "k-1-1", "<stage_idx>1</stage_idx>" }) {
    std::string to = from;
    to.replace(to.find('1', from[0] == 'k' ? 4 : 0), 1, idx);
    if (const auto at = xml.find(from); at != std::string::npos) xml.replace(at, from.size(), to);
  }
  const std::string reward = "<stage_reward>000</stage_reward>";
  // The blank record of the fixture gives way to the one handed in. It comes from stored user
  // data, so it is escaped before it goes back into markup.
  if (const auto at = xml.find(reward); at != std::string::npos)
    xml.replace(at, reward.size(), "<stage_reward>" + xmlEscape(stageReward) + "</stage_reward>");
  return xml;
}

// Result 1 is a win and pays the grants in its recorded answer. Result 2 is a loss, which gets its
// own recorded answer and pays nothing. Any other value, or none, is refused.
std::optional<StandInAnswer> SampleWorld::stageEnd(const StandInRequest& request) {
  const std::optional<std::string> result = request.param("result");
  if (result == "1") return grantedAnswer("defence/doDefenceEnd");
  if (result == "2") return recordedAnswer("defence/doDefenceEnd-lose");
  return refusal();
}

// Counted from the time in the login fixture and not from the machine's clock, because the client
// sets its own clock by that login answer. mailSoonGoneAt() uses the same base.
std::int64_t SampleWorld::banquetBufEnd() {
  return worldLoginTime() + kBanquetBufSeconds;
}

std::int64_t SampleWorld::mailSoonGoneAt() {
  return worldLoginTime() + kMailSoonGoneSeconds;
}

std::filesystem::path SampleWorld::fixtureRoot() {
  return testingFolder() / "fixtures" / "server";
}

// Callers here take an empty text to mean that there is no such fixture, and answer with a refusal
// or with no answer of their own.
std::string SampleWorld::fixtureText(const std::filesystem::path& relative) {
  return readFile(fixtureRoot() / relative);
}

std::filesystem::path SampleWorld::bundleFolder() {
  return fixtureRoot() / "titlebundles";
}

// Order matters in a few places: the user data must be loaded before anything reads the player,
// and the forge gets its clock before it is installed. setFallbackRule() is used where a test may
// put its own answer in front, setRule() where the world answers itself.
SampleWorld::SampleWorld() : m_server(StandInServer::Options { fixtureRoot(), "/game/" }) {
  m_userData = readFile(fixtureRoot() / "game" / "auth" / "UserData.xml");
  // Puts the fixture's cards back through putCard(), so that each one has the next level's price
  // and top-level mark from levelled() before the first answer goes out. The loop walks records
  // cut out beforehand, which lets putCard() rewrite m_userData meanwhile.
  for (const std::string& card : blocks(tagValue(m_userData, "card_list"), "card")) putCard(card);
  m_server.mount("/bundles", bundleFolder());
  installGrowth();
  m_server.setRule("auth/doMake", [this](const StandInRequest& r) { return makeName(r); });
  m_server.setRule("auth/UserData", [this](const StandInRequest& r) { return userData(r); });
  m_server.setRule("model/Detail", [](const StandInRequest& r) { return tableText(r); });
  m_server.setRule("player/doDeploy", [this](const StandInRequest& r) { return deploy(r); });
  m_server.setRule("player/ChangeDeck", [this](const StandInRequest& r) { return changeDeck(r); });
  m_server.setFallbackRule("card/doLevelup",
                           [this](const StandInRequest& r) { return cardLevelup(r); });
  m_server.setFallbackRule("card/doGradeUp",
                           [this](const StandInRequest& r) { return cardGradeUp(r); });
  m_server.setFallbackRule("card/doAwake",
                           [this](const StandInRequest& r) { return cardAwake(r); });
  m_server.setRule("card/doReleaseOne", [this](const StandInRequest& r) { return releaseOne(r); });
  m_server.setRule("card/doReleaseAll", [this](const StandInRequest& r) { return releaseAll(r); });
  // The synthesis tutorial's state 0 grants its materials and starts it.
  // A synthesis sent during it (with its recipe) is answered as any other.
  m_server.setRule("card/doSynthesisTuto", [this](const StandInRequest& r) {
    if (r.param("state") == std::optional<std::string>("0")) return synthesisTutorialStart();
    if (r.param("id")) return synthesis(r, "card/doSynthesis");
    return recordedAnswer("card/doSynthesisTuto");
  });
  m_server.setFallbackRule("card/doSynthesis", [this](const StandInRequest& r) {
    return synthesis(r, "card/doSynthesis");
  });
  m_server.setFallbackRule("card/doMix", [this](const StandInRequest& r) { return mix(r, false); });
  m_server.setFallbackRule("card/doMixScroll",
                           [this](const StandInRequest& r) { return mix(r, true); });
  m_server.setFallbackRule("collection/doPuzzleComplete",
                           [this](const StandInRequest& r) { return puzzleClaim(r); });
  // The trait actions do not agree on the name of their card parameter, "cardId" in one and
  // "card_id" in the others, so the name travels together with the action.
  struct Trait {
    const char* action;
    const char* idParam;
  };
  // The pair is captured by value because the loop variable is gone by the time a request arrives.
  // Its pointers lead to string literals, which live as long as the program.
  for (const Trait trait :
       { Trait { "card/doTraitLevelup", "cardId" }, Trait { "trait/doTraitInit", "card_id" },
         Trait { "trait/doTraitNormal", "card_id" }, Trait { "trait/doTraitRelease", "card_id" } })
    m_server.setFallbackRule(trait.action, [this, trait](const StandInRequest& r) {
      return traitAction(trait.action, trait.idParam, r);
    });
  // The recorded answers of actions the world does not walk itself carry
  // the current player under their recorded fields.
  for (const char* action : { "card/DoGetCard", "card/doExpup", "card/doSellSkill",
                              "card/doReinforce", "defence/doDefenceInstant" })
    m_server.setFallbackRule(
        action, [this, action](const StandInRequest&) { return recordedAnswer(action); });
  addRelationRules();
  addEpisodeRules();
  // Automatic deployment is refused whatever the request holds, so a deck changes through the
  // deploy and release actions alone.
  m_server.setRule("card/doDeployAuto",
                   [](const StandInRequest&) { return std::optional<StandInAnswer>(refusal()); });
  m_server.setFallbackRule("card/CollectionCheck",
                           [this](const StandInRequest& r) { return collectionCheck(r); });
  m_server.setFallbackRule("card/getCollectionReward",
                           [this](const StandInRequest& r) { return collectionReward(r); });
  m_server.setFallbackRule("quest2/Quest2List",
                           [this](const StandInRequest&) { return questList(); });
  // The tutorial's step claim walks its progress; any other claim is kept:
  // the next list answers the quest as taken.
  m_server.setRule("quest2/doComplete", [this](const StandInRequest& r) {
    // The order decides who owns a claim. The hero line is asked first and its answer, if it gives
    // one, is final; then come the tutorial's third and first steps by their codes, and what is
    // left goes to questClaim().
    if (auto hero = heroAnswer("quest2/doComplete", r)) return hero;
    if (r.param("qcode") == std::to_string(kTutorialStep3)) return stepThreeClaim();
    return r.param("qcode") == std::to_string(kTutorialStep1) ? tutorialClaim(r, false)
                                                              : questClaim(r);
  });
  m_server.setRule("quest2/doCompleteGroup", [this](const StandInRequest& r) {
    // The same order for group claims. Group "1" is the tutorial's, the number tutorialQuest()
    // writes into its records; the other groups get the recorded answer with its grants paid.
    if (auto hero = heroAnswer("quest2/doCompleteGroup", r)) return hero;
    return r.param("group_id") == "1" ? tutorialClaim(r, true)
                                      : grantedAnswer("quest2/doCompleteGroup");
  });
  m_server.setRule("quest2/doRefreshWeeklyQuest", [this](const StandInRequest&) {
    return grantedAnswer("quest2/doRefreshWeeklyQuest");
  });
  // Behind the answers tests set: stage 1-1's own start, and an end answer
  // that follows the result sent.
  m_server.setFallbackRule("defence/doDefence",
                           [this](const StandInRequest& r) { return stageStart(r); });
  m_server.setFallbackRule("defence/doDefenceEnd",
                           [this](const StandInRequest& r) { return stageEndKept(r); });
  // The lobby's answers that carry the current player with their grants.
  for (const char* action : { "player/doAttendanceGetLast", "mail/doSendMail" })
    m_server.setRule(action,
                     [this, action](const StandInRequest&) { return grantedAnswer(action); });
  // A day claim answers the track it names: the regular one's day 3, the
  // event one's day 2.
  m_server.setRule("player/doAttendanceGet", [this](const StandInRequest& r) {
    return attendanceAnswer(r.param("type") == std::optional<std::string>("2")
                                ? "player/doAttendanceGet-2"
                                : "player/doAttendanceGet");
  });
  // The record and the day list remember the claims made here.
  for (const char* action : { "player/doAttendance", "player/doAttendanceDataOnly" })
    m_server.setRule(action,
                     [this, action](const StandInRequest&) { return attendanceAnswer(action); });
  installPresents(worldLoginTime());
  m_server.setRule("player/GetAttendanceRelayReward",
                   [this](const StandInRequest& r) { return relayClaim(r); });
  m_server.setRule("mail/MailList", [this](const StandInRequest& r) { return mailList(r); });
  m_server.setRule("mail/dpGetRewardOne", [this](const StandInRequest& r) { return mailClaim(r); });
  m_server.setRule("mail/doRewardAll", [this](const StandInRequest&) { return mailClaimAll(); });
  m_server.setRule("mail/doDelOne", [this](const StandInRequest& r) { return mailDelete(r); });
  for (const char* action : { "doExchangeTicket", "doEventStart", "doSelectResult", "doEventWin",
                              "doEventDraw", "doEventRetry", "doEventLoseEnd", "doGetLastReward" })
    m_server.setRule(std::string("funevent/") + action,
                     [this, action](const StandInRequest& r) { return funeventAction(action, r); });
  m_server.setRule("funevent2/doReward", [this](const StandInRequest& r) { return boardClaim(r); });
  m_server.setRule("funevent3/doGetDailyRewardFun3",
                   [this](const StandInRequest& r) { return killGoalClaim(true, r); });
  m_server.setRule("funevent3/doGetLastRewardFun3",
                   [this](const StandInRequest& r) { return killGoalClaim(false, r); });
  // The equipment state answers under its own lock and reads the player and
  // cards under the world's; the world never waits for it while holding its own.
  auto currentPlayer = [this] {
    // Takes the world's lock itself, so the parts that receive this function call it while that
    // lock is free. They get a copy of the player record, which stays valid after the lock is
    // released.
    std::lock_guard lock(m_mutex);
    return playerRecord(currentUserData());
  };
  // The world's clock reads its login time when it answers a login, as the
  // login answer tells the client, and runs on from there (from the world's
  // start until a first login). Run from the world's start alone, it stood
  // ahead of the client's by the time the client took to log in, so a
  // production finished "a moment ago" could still be running for it.
  auto loginAnsweredAt = std::make_shared<std::atomic<std::int64_t>>(engine::Clock::unixSeconds());
  // The rule and the clock below both outlive this constructor, hence the shared pointer, and run
  // on different threads, hence the atomic. The moment is noted on every login, also when
  // saleLogin() has no answer of its own to give.
  m_server.setRule("auth/Login", [this, loginAnsweredAt](const StandInRequest&) {
    loginAnsweredAt->store(engine::Clock::unixSeconds());
    return saleLogin();
  });
  // The fixture's login time plus the real seconds since the last login. With a login time of 1000
  // and a login answered at machine second 5000, the world reads 1030 at machine second 5030.
  // loginTime is read once, when the lambda is made.
  const auto worldNow = [loginAnsweredAt, loginTime = worldLoginTime()] {
    return static_cast<long long>(loginTime +
                                  (engine::Clock::unixSeconds() - loginAnsweredAt->load()));
  };
  m_equipment.setClock(worldNow);
  // Takes the lock and searches m_userData directly, with the same pattern as cardRecord(). The
  // match points into m_userData, so its text is copied out by m.str() before the lock goes.
  auto heldCard = [this](int cardId) {
    std::lock_guard lock(m_mutex);
    std::smatch m;
    const std::regex record("<card><card_id>" + std::to_string(cardId) + "</card_id>.*?</card>");
    return std::regex_search(m_userData, m, record) ? m.str() : std::string();
  };
  m_equipment.install(m_server, currentPlayer, heldCard);
  // The gacha's and the shop's prices and cards are the world's: paid from
  // its player, granted into its cards.
  auto payFromWorld = [this](char kind, long long amount) -> const char* {
    // The check and the charge happen under one lock, so two purchases at the same moment cannot
    // both spend the same silver. The file is written only when something was paid.
    std::lock_guard lock(m_mutex);
    const char* lack = this->pay(kind, amount);
    if (!lack) remember();
    return lack;
  };
  // The forge's prices, paid under the forge's lock.
  m_equipment.pay = payFromWorld;
  auto grantIntoWorld = [this](int cardId) {
    std::lock_guard lock(m_mutex);
    // withWorn() adds the equipment fields to the returned text alone. The stored card does not
    // get them here, because the forge's state is their source.
    const std::string card = withWorn(grantCard(cardId));
    remember();
    return card;
  };
  m_gacha.install(m_server, currentPlayer, payFromWorld, grantIntoWorld);
  m_shop.install(m_server, currentPlayer, heldCard, payFromWorld, grantIntoWorld);
  // The world keeps its own copy of what the boutique reports, so remember() can write it without
  // asking the shop. Card ids become text because the kept map has text keys;
  // rememberPlayerBeside() turns them back with idNumber().
  m_shop.onCostumes = [this](const std::set<int>& owned, const std::map<int, int>& worn) {
    std::lock_guard lock(m_mutex);
    m_costumes = owned;
    m_costumesWorn.clear();
    for (const auto& [card, costume] : worn) m_costumesWorn[std::to_string(card)] = costume;
    remember();
  };
  auto creditIntoWorld = [this](char kind, long long amount) {
    std::lock_guard lock(m_mutex);
    credit(kind, amount);
    remember();
  };
  m_war.install(m_server, currentPlayer, payFromWorld, worldNow, creditIntoWorld);
  m_war.onPrevClaimed = [this] {
    std::lock_guard lock(m_mutex);
    m_warRewardClaimed = 1;
    remember();
  };
  // A negative delta charges, a positive one pays. With 30 held and a delta of -50 it returns
  // false and changes nothing. The cap of 999999999 keeps the value inside the int that
  // playerNumber() returns.
  auto adjustPlayer = [this](const std::string& field, long long delta) {
    std::lock_guard lock(m_mutex);
    const long long held = playerNumber(field);
    if (held + delta < 0) return false;
    setPlayerNumber(field, std::min<long long>(held + delta, 999999999));
    remember();
    return true;
  };
  m_tower.install(
      m_server, currentPlayer, worldNow,
      [this] {
        std::lock_guard lock(m_mutex);
        return deckCardsXml();
      },
      adjustPlayer, grantIntoWorld);
  // As with the costumes, the tower hands over its state after a change and the world stores a
  // copy. That copy goes into the file and comes back through m_tower.restore().
  m_tower.onChanged = [this](const std::map<std::string, int>& kept) {
    std::lock_guard lock(m_mutex);
    m_keptTower = kept;
    remember();
  };
  m_rank.install(m_server, currentPlayer);
  m_guild.install(m_server, currentPlayer, payFromWorld, worldNow);
  // The guild's point prices are not paid from the player record: this passes them on to the
  // gacha, which holds the points.
  m_guild.spendPoints = [this](int points) { return m_gacha.spendPoints(points); };
  installSearch(currentPlayer, worldNow, payFromWorld, creditIntoWorld);
  m_guild.onChanged = [this](const SampleGuild::Kept& kept) {
    std::lock_guard lock(m_mutex);
    m_keptGuildName = kept.name;
    m_keptGuild = kept.fields;
    m_keptGuildTexts = kept.texts;
    remember();
  };
  m_infinite.install(m_server, currentPlayer, adjustPlayer, worldNow, [this] {
    std::lock_guard lock(m_mutex);
    return deckCardsXml();
  });
  // Takes a first copy of the forge's state before any change is reported. withWorn() and
  // remember() read this copy under the world's lock, which spares them the forge's own lock.
  m_equipmentState = m_equipment.state();
  m_equipment.onChanged = [this](const SampleEquipment::State& state) {
    std::lock_guard lock(m_mutex);
    m_equipmentState = state;
    remember();
  };
  const std::string player = playerRecord(m_userData);
  // From here on dia lives in m_cash, not in m_userData. playerNumber() and setPlayerNumber() know
  // the exception, and currentUserData() writes the figure back into the text it returns.
  m_cash = number(tagValue(player, "cash"));
  // The fixture's purchases are the starting counts. Counts from the kept file are laid over them
  // later by recall(), code by code.
  for (const std::string& buy : blocks(tagValue(m_userData, "player_buy_list"), "player_buy"))
    m_buyCounts[tagValue(buy, "key")] = number(tagValue(buy, "count"));
  m_server.setFallbackRule("iap/GetIapList", [this](const StandInRequest&) {
    return std::optional<StandInAnswer>(answerOf("<iap_list>" + offerRows() + "</iap_list>"));
  });
  m_server.setFallbackRule("iap/doCheckPlayerRestrict",
                           [this](const StandInRequest&) { return restrictCheck(); });
  // A refresh puts the verdict back to "procPay", whatever setPayVerdict() had stored, and answers
  // an empty result. The next restrict check then reports that word.
  m_server.setFallbackRule("iap/doRefreshPlayerIapRestrict",
                           [this](const StandInRequest&) -> std::optional<StandInAnswer> {
                             std::lock_guard lock(m_mutex);
                             m_payVerdict = "procPay";
                             return answerOf("");
                           });
  m_server.setFallbackRule("iap/doIap",
                           [this](const StandInRequest& r) { return playVerification(r); });
  m_server.setFallbackRule("iap/doOneStoreIap",
                           [this](const StandInRequest& r) { return oneStoreVerification(r); });
  m_server.setFallbackRule("iap/doBuy", [this](const StandInRequest& r) { return diaBuy(r); });
  // The stock of limited packs starts from the login fixture. It is not among the entries of
  // keptState(), so each new world starts with the fixture's full stock again.
  for (const std::string& pack : blocks(tagValue(loginText(), "event_pack_list"), "event_pack"))
    m_eventPacks[tagValue(pack, "key")] = { number(tagValue(pack, "id")),
                                            number(tagValue(pack, "remain")) };
  m_server.setFallbackRule("iap/doBuyEventPack",
                           [this](const StandInRequest& r) { return eventPackBuy(r); });
  addCatalogueRules();
  // The hero line again goes first. One fixed quest is refused, so that a client can be shown that
  // case; for the rest this rule gives no answer of its own.
  m_server.setRule("quest2/checkReady",
                   [this](const StandInRequest& r) -> std::optional<StandInAnswer> {
                     if (auto hero = heroAnswer("quest2/checkReady", r)) return hero;
                     if (r.param("qcode") == std::to_string(kRefusedReachQuest)) return refusal();
                     return std::nullopt;
                   });
}

// The rules on the server hold this object's address, so the server must be stopped before the
// members go. After an earlier stop() the call does nothing.
SampleWorld::~SampleWorld() {
  stop();
}

bool SampleWorld::start() {
  return m_server.start();
}

// The early return makes a second call harmless and keeps it from writing the file again. The
// server is stopped first, so the state saved below is the one play ended with.
void SampleWorld::stop() {
  if (!m_server.running()) return;
  m_server.stop();
  // The world's clock as it stopped: the next run goes on from there.
  const auto search = m_search.kept();
  std::lock_guard lock(m_mutex);
  m_keptSearch = search;
  remember();
}

std::optional<std::string> SampleWorld::playerName() const {
  std::lock_guard lock(m_mutex);
  return m_name;
}

// Changes the state in memory without writing the file; payPlayer() and levelPlayer() do the same.
// The next action that calls remember() carries the change along.
void SampleWorld::holdCard(const std::string& record) {
  std::lock_guard lock(m_mutex);
  putCard(record);
}

// credit() ignores amounts of zero or less, so either value can be 0 to pay just the other.
void SampleWorld::payPlayer(long long silver, long long dia) {
  std::lock_guard lock(m_mutex);
  credit('s', silver);
  credit('g', dia);
}

void SampleWorld::levelPlayer(int level) {
  std::lock_guard lock(m_mutex);
  setPlayerNumber("level", level);
}

// For "/data/world" and for "/data/world/" the result is "/data/world.sample-player". A trailing
// slash leaves an empty file name after normalising, so one step up is taken first. The file lies
// beside the folder, so emptying the folder does not remove it.
std::filesystem::path SampleWorld::memoryFileFor(const std::filesystem::path& dataFolder) {
  std::filesystem::path folder = dataFolder.lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  return folder.parent_path() / (folder.filename().string() + ".sample-player");
}

// Runs in two stages. Under the world's lock the file is read into the members and the parts that
// answer without their own lock in play are restored; then the boutique, the guilds and the forge
// are restored with the world's lock released. A part that refuses its state is reported and the
// others carry on.
void SampleWorld::rememberPlayerBeside(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = memoryFileFor(dataFolder);
  std::error_code ec;
  std::string text;
  // No file, an oversized one or a failed size query all leave the text empty. recall() then finds
  // neither JSON nor a usable name, and the fixture's player stays as it is.
  if (std::filesystem::is_regular_file(file, ec) &&
      std::filesystem::file_size(file, ec) <= kLongestMemory && !ec)
    text = readFile(file);
  SampleEquipment::State equipment;
  SampleGuild::Kept guild;
  std::set<int> costumes;
  std::map<int, int> worn;
  {
    // The file name is set before the text is read, so the first change afterwards is already
    // saved. The locals filled in this block carry the state to the restores below, which run
    // without this lock.
    std::lock_guard lock(m_mutex);
    m_memoryFile = file;
    recall(text);
    applyGrowth();
    m_war.setPrevClaimed(m_warRewardClaimed == 1);
    equipment = m_equipmentState;
    if (!m_search.restore(m_keptSearch))
      std::fprintf(stderr, "[sample world] the kept expedition does not hold together; left out\n");
    if (!m_tower.restore(m_keptTower))
      std::fprintf(stderr, "[sample world] the kept tower does not hold together; left out\n");
    guild = { m_keptGuildName, m_keptGuild, m_keptGuildTexts };
    costumes = m_costumes;
    for (const auto& [card, costume] : m_costumesWorn)
      if (const auto id = idNumber(card)) worn[*id] = costume;
  }
  // The boutique and the guilds answer under their own locks, and read the
  // player through the world's.
  if (!m_shop.restoreCostumes(costumes, worn)) {
    std::fprintf(stderr, "[sample world] the kept costumes do not hold together; left out\n");
    std::lock_guard lock(m_mutex);
    // The world's copy must be emptied as well. Otherwise the next remember() would write the
    // refused costumes back to the file and they would be refused again at each start.
    m_costumes.clear();
    m_costumesWorn.clear();
  }
  if (!m_guild.restore(guild)) {
    std::fprintf(stderr, "[sample world] the kept guild does not hold together; left out\n");
    std::lock_guard lock(m_mutex);
    // Cleared for the same reason as the costumes, and also because currentUserData() takes the
    // guild's name and id from these members and would still show a guild that the guild part
    // refused.
    m_keptGuildName.reset();
    m_keptGuild.clear();
    m_keptGuildTexts.clear();
  }
  // The forge answers under its own lock, which is never taken under the
  // world's.
  if (m_equipment.restore(equipment)) return;
  std::fprintf(stderr, "[sample world] the kept equipment does not hold together; left out\n");
  // A refused state is replaced by the one the forge is really in, so equipment shown on cards
  // matches what the forge will answer. This block must stay last, because a successful restore
  // returns above it.
  equipment = m_equipment.state();
  std::lock_guard lock(m_mutex);
  m_equipmentState = equipment;
}

// The guild part judges the state first. Only one it accepts is copied into the world and written,
// so the file and the guild cannot drift apart here.
bool SampleWorld::keepGuild(const SampleGuild::Kept& kept) {
  if (!m_guild.restore(kept)) return false;
  std::lock_guard lock(m_mutex);
  m_keptGuildName = kept.name;
  m_keptGuild = kept.fields;
  m_keptGuildTexts = kept.texts;
  remember();
  return true;
}

// One row for each kept member: the entry name in the file, the member's address and, for some,
// the smallest and largest value allowed. remember() and recall() choose the format by the type
// behind the pointer, so a new member of a known type needs just a row. Renaming an entry makes
// older files lose that value.
std::vector<SampleWorld::Kept> SampleWorld::keptState() {
  return { { "name", &m_name },
           { "checked_collections", &m_checkedCollections },
           { "taken_collections", &m_takenCollections },
           { "cleared_stages", &m_clearedStages },
           { "claimed_quests", &m_claimedQuests },
           { "claimed_mail", &m_claimedMail },
           { "deleted_mail", &m_deletedMail },
           { "tutorial", &m_tutorial, 0, 2 },
           { "claimed_attendance", &m_claimedAttendance, 1, 2 },
           { "claimed_relay", &m_claimedRelay, 1, 3 },
           { "present_claims", &m_presentClaims, 0, 1000 },
           { "present_claimed_at", &m_presentClaimedAt },
           { "funevents", &m_keptFunevents },
           { "equipment", &m_equipmentState },
           { "cash", &m_cash },
           { "buy_counts", &m_buyCounts },
           { "granted_orders", &m_grantedOrders },
           { "taken_puzzles", &m_takenPuzzles },
           { "cards", &m_keptCards },
           { "growth", &m_growth },
           { "relation_tutorial", &m_relationTutorial, 0, kRelationTutorialDone },
           { "gifts", &m_gifts },
           { "main_card", &m_mainCard },
           { "opened_episodes", &m_openedEpisodes },
           { "vigor_spent", &m_vigorSpent },
           { "expedition", &m_keptSearch },
           { "guild_name", &m_keptGuildName },
           { "guild", &m_keptGuild },
           { "guild_texts", &m_keptGuildTexts },
           { "tower", &m_keptTower },
           { "costumes", &m_costumes },
           { "claimed_once", &m_claimedOnce },
           { "costumes_worn", &m_costumesWorn },
           { "war_reward_claimed", &m_warRewardClaimed, 0, 1 } };
}

namespace {

using nlohmann::json;

void keptEntryLost(const char* entry, const char* why) {
  std::fprintf(stderr, "[sample world] the kept %s %s; left out\n", entry, why);
}

// Both ends of the range are allowed. Text and fractions are refused, including 3.0, which JSON
// stores as a floating number. The value is read as long long first, so the range test comes
// before the narrowing to int.
std::optional<int> keptInt(const json& value, int least, int most) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<long long>();
  if (n < least || n > most) return std::nullopt;
  return static_cast<int>(n);
}

// An absent entry and one of another kind give the same empty result. Times go through this
// function as they may exceed an int; keptField() adds the int limits for the rest.
std::optional<long long> keptLong(const json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end() || !value->is_number_integer()) return std::nullopt;
  return value->get<long long>();
}

std::optional<int> keptField(const json& object, const char* key) {
  const std::optional<long long> n = keptLong(object, key);
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*n);
}

// Product codes and order ids as the store road sends them.
bool usableKey(const std::string& key) {
  // Besides product codes this also passes stage names such as "1-5" and the field names
  // cardFields() collects. Whoever adds a new sort of key to a kept set or map has to keep to
  // these characters, or recall() drops it.
  if (key.empty() || key.size() > 128) return false;
  return std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == ':';
  });
}

// Writes the forge's maps as lists of objects with the id as a field. equipmentFrom() reads the
// same names, so the two functions have to change together. In the produce list the pair's first
// part is the time and the second the count.
json equipmentJson(const SampleEquipment::State& s) {
  json pieces = json::array();
  for (const auto& [id, p] : s.pieces)
    pieces.push_back({ { "id", p.id },
                       { "equip_id", p.equip_id },
                       { "card_id", p.card_id },
                       { "enhance", p.enhance },
                       { "exp", p.exp },
                       { "count", p.count },
                       { "trait", p.trait },
                       { "trait2", p.trait2 } });
  json worn = json::array();
  for (const auto& [cardId, slots] : s.worn)
    worn.push_back({ { "card_id", cardId }, { "pieces", slots } });
  json materials = json::array();
  for (const auto& [id, count] : s.materials)
    materials.push_back({ { "material_id", id }, { "count", count } });
  json produce = json::array();
  for (const auto& [id, slot] : s.produce)
    produce.push_back(
        { { "produce_id", id }, { "reward_time", slot.first }, { "reward_count", slot.second } });
  return { { "pieces", pieces },       { "worn", worn },
           { "materials", materials }, { "smith_level", s.smithLevel },
           { "max", s.max },           { "produce", produce },
           { "next_id", s.nextId } };
}

// None when a part is missing or not of its kind; the forge checks the
// numbers when it takes the state.
std::optional<SampleEquipment::State> equipmentFrom(const json& doc) {
  if (!doc.is_object()) return std::nullopt;
  // Hands out a pointer into doc instead of a copy, so it is valid as long as doc is. An absent
  // entry and one that is not a list both give null.
  auto list = [&doc](const char* key) -> const json* {
    const auto at = doc.find(key);
    return at != doc.end() && at->is_array() ? &*at : nullptr;
  };
  const json* pieces = list("pieces");
  const json* worn = list("worn");
  const json* materials = list("materials");
  const json* produce = list("produce");
  const json* max = list("max");
  const std::optional<int> smith = keptField(doc, "smith_level");
  const std::optional<int> nextId = keptField(doc, "next_id");
  if (!pieces || !worn || !materials || !produce || !max || max->size() != 3 || !smith || !nextId)
    return std::nullopt;
  SampleEquipment::State s;
  for (const json& p : *pieces) {
    if (!p.is_object()) return std::nullopt;
    const auto id = keptField(p, "id"), model = keptField(p, "equip_id"),
               card = keptField(p, "card_id"), enhance = keptField(p, "enhance"),
               exp = keptField(p, "exp"), count = keptField(p, "count");
    // A piece kept before pieces carried traits has none.
    const auto trait = p.contains("trait") ? keptField(p, "trait") : std::optional<int>(0),
               trait2 = p.contains("trait2") ? keptField(p, "trait2") : std::optional<int>(0);
    // One bad piece, or an id that occurs twice, discards the whole state. Worn slots and later
    // grants refer to pieces by id, so a half-read list would not hold together.
    if (!id || !model || !card || !enhance || !exp || !count || !trait || !trait2 ||
        s.pieces.count(*id))
      return std::nullopt;
    s.pieces[*id] =
        SampleEquipment::Piece { *id, *model, *card, *enhance, *exp, *count, *trait, *trait2 };
  }
  for (const json& w : *worn) {
    const std::optional<int> card = w.is_object() ? keptField(w, "card_id") : std::nullopt;
    const auto slots = w.is_object() ? w.find("pieces") : w.end();
    // The first test also covers an entry that is no object: it has no card id, so the iterator is
    // not used. A card has exactly three slots.
    if (!card || slots == w.end() || !slots->is_array() || slots->size() != 3) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
      // Zero stands for an empty slot, as withWorn() reads it; negative numbers are refused.
      const std::optional<int> id = keptInt((*slots)[i], 0, std::numeric_limits<int>::max());
      if (!id) return std::nullopt;
      s.worn[*card][i] = *id;
    }
  }
  for (const json& m : *materials) {
    const auto id = m.is_object() ? keptField(m, "material_id") : std::nullopt;
    const auto count = m.is_object() ? keptField(m, "count") : std::nullopt;
    if (!id || !count) return std::nullopt;
    s.materials[*id] = *count;
  }
  for (const json& p : *produce) {
    const auto id = p.is_object() ? keptField(p, "produce_id") : std::nullopt;
    const auto end = p.is_object() ? keptLong(p, "reward_time") : std::nullopt;
    const auto count = p.is_object() ? keptField(p, "reward_count") : std::nullopt;
    if (!id || !end || !count) return std::nullopt;
    s.produce[*id] = { *end, *count };
  }
  for (std::size_t i = 0; i < 3; ++i) {
    // Three limits, each between 1 and 99. The size of the list was checked above, so the index
    // cannot run past it.
    const std::optional<int> n = keptInt((*max)[i], 1, 99);
    if (!n) return std::nullopt;
    s.max[i] = *n;
  }
  s.smithLevel = *smith;
  s.nextId = *nextId;
  return s;
}

// A kept card: whole numbers by field name, its card id among them and
// positive; none else.
std::optional<std::map<std::string, int>> cardFrom(const json& item) {
  // One unfit field drops the whole card. Field names are held to lower-case letters, digits and
  // underscores because takeKeptCards() writes them out as XML tags. The card id must be there,
  // since that function reads it with at(), which throws if it is absent.
  if (!item.is_object()) return std::nullopt;
  std::map<std::string, int> card;
  for (const auto& [key, value] : item.items()) {
    const std::optional<int> n =
        keptInt(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!n || key.size() > 32 || !std::all_of(key.begin(), key.end(), [](unsigned char c) {
          return std::islower(c) || std::isdigit(c) || c == '_';
        }))
      return std::nullopt;
    card[key] = *n;
  }
  const auto id = card.find("card_id");
  if (id == card.end() || id->second <= 0) return std::nullopt;
  return card;
}

}  // namespace

// Expects the lock to be held and runs on a world that has just read its fixture. Each entry is
// judged on its own: one that is absent from the file leaves the member at its fixture value, and
// one that is unusable does not stop the next.
void SampleWorld::recall(const std::string& text) {
  const json doc = json::parse(text, nullptr, false);
  // With the last argument false a text that is not JSON gives a discarded value instead of an
  // exception. The object test is needed as well: a bare name like "123" is valid JSON, a number,
  // and has to reach the branch for names too.
  if (doc.is_discarded() || !doc.is_object()) {
    // An older world kept the bare name.
    if (usableName(text)) m_name = text;
    return;
  }
  for (const Kept& kept : keptState()) {
    const auto value = doc.find(kept.entry);
    if (value == doc.end()) continue;
    int dropped = 0;
    // The lambda is instantiated for each member type, and the constant conditions pick one branch
    // at compile time. It returns false when the entry as a whole is of the wrong kind; single bad
    // items are counted in dropped and the good ones stay.
    const bool taken = std::visit(
        [&](auto* member) {
          using Member = std::remove_pointer_t<decltype(member)>;
          const json& v = *value;
          if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
            if (!v.is_string() || !usableName(v.get<std::string>())) return false;
            *member = v.get<std::string>();
          } else if constexpr (std::is_same_v<Member, int>) {
            const std::optional<int> n = keptInt(v, kept.least, kept.most);
            if (!n) return false;
            *member = *n;
          } else if constexpr (std::is_same_v<Member, SampleEquipment::State>) {
            std::optional<SampleEquipment::State> state = equipmentFrom(v);
            if (!state) return false;
            *member = std::move(*state);
          } else if constexpr (std::is_same_v<Member, CardFields>) {
            if (!v.is_array()) return false;
            // When two cards share an id the first is kept and the later ones count as dropped.
            // Two records of one id would leave cardRecord() finding just the first of them.
            std::set<int> ids;
            for (const json& item : v) {
              std::optional<std::map<std::string, int>> card = cardFrom(item);
              if (card && ids.insert(card->at("card_id")).second)
                member->push_back(std::move(*card));
              else
                ++dropped;
            }
          } else if constexpr (std::is_same_v<Member, std::map<std::string, std::string>>) {
            if (!v.is_object()) return false;
            for (const auto& [key, item] : v.items()) {
              // Both the name and the text are checked. The limit of 4096 bytes keeps a damaged
              // file from filling the player's answers.
              if (usableKey(key) && item.is_string() &&
                  item.template get<std::string>().size() <= 4096)
                (*member)[key] = item.template get<std::string>();
              else
                ++dropped;
            }
          } else if constexpr (std::is_same_v<Member, std::map<std::string, int>>) {
            if (!v.is_object()) return false;
            for (const auto& [key, item] : v.items()) {
              // Here the row's own limits from keptState() apply to each number. Good items are
              // written over what the map already holds, so fixture entries the file does not
              // mention survive.
              const std::optional<int> n = keptInt(item, kept.least, kept.most);
              if (usableKey(key) && n)
                (*member)[key] = *n;
              else
                ++dropped;
            }
          } else {
            if (!v.is_array()) return false;
            for (const json& item : v) {
              // What is left are the two kinds of set, whole numbers and text. The check at
              // compile time is needed because insert() takes a different type in each.
              if constexpr (std::is_same_v<Member, std::set<int>>) {
                const std::optional<int> n =
                    keptInt(item, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                if (n)
                  member->insert(*n);
                else
                  ++dropped;
              } else if (item.is_string() && usableKey(item.get<std::string>())) {
                member->insert(item.get<std::string>());
              } else {
                ++dropped;
              }
            }
          }
          return true;
        },
        kept.member);
    if (!taken)
      keptEntryLost(kept.entry, "holds no usable value");
    else if (dropped > 0)
      std::fprintf(stderr, "[sample world] the kept %s: %d unusable items left out\n", kept.entry,
                   dropped);
  }
  // m_userData itself is not saved, so what earlier runs changed in it has to be done again: the
  // end of the tutorial, the cards, and the fun events.
  if (m_tutorial >= 2) tutorialDone(m_userData);
  takeKeptCards();
  takeKeptFunevents();
}

// Collects the numeric fields of each card for the file. idNumber() accepts digits only, so a
// next_exp of -1 is left out on purpose of the format; levelled() works it out again when the
// cards are put back.
std::vector<std::map<std::string, int>> SampleWorld::cardFields() const {
  CardFields cards;
  for (const std::string& card : blocks(tagValue(m_userData, "card_list"), "card")) {
    std::map<std::string, int> fields;
    for (const auto& [tag, text] : recordFields(tagValue(card, "card")))
      if (const auto n = idNumber(text); n && usableKey(tag)) fields[tag] = *n;
    if (fields.count("card_id")) cards.push_back(std::move(fields));
  }
  return cards;
}

// The kept cards in place of the user data's own: what the last run ended
// with.
void SampleWorld::takeKeptCards() {
  // A file without cards leaves the fixture's cards alone, instead of leaving the player with
  // none.
  if (m_keptCards.empty()) return;
  std::string list = "<card_list>";
  for (const auto& card : m_keptCards) {
    // The card id has to come first, because cardRecord() looks for it directly after the opening
    // tag. The map would sort a field such as "awake" ahead of it, hence the separate write and
    // the skip below.
    std::string record = "<card>" + tagXml("card_id", card.at("card_id"));
    for (const auto& [tag, value] : card)
      if (tag != "card_id") record += tagXml(tag.c_str(), value);
    list += levelled(record + "</card>");
  }
  m_userData = replaceElement(m_userData, "card_list", list + "</card_list>");
}

// Written whole or not at all: a run killed mid-write leaves the old file.
void SampleWorld::remember() {
  // Before rememberPlayerBeside() has named a file this does nothing, so a world without one keeps
  // its state in memory alone. It is called with m_mutex held, since it walks all the kept
  // members.
  if (m_memoryFile.empty()) return;
  m_keptCards = cardFields();
  json doc = json::object();
  for (const Kept& kept : keptState())
    std::visit(
        [&doc, &kept](auto* member) {
          using Member = std::remove_pointer_t<decltype(member)>;
          // A player without a name gets no entry at all, which recall() reads as nothing to
          // change. Writing an empty name would make it report an unusable value.
          if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
            if (*member) doc[kept.entry] = **member;
          } else if constexpr (std::is_same_v<Member, SampleEquipment::State>) {
            doc[kept.entry] = equipmentJson(*member);
          } else {
            // The JSON library writes the other types itself: sets as lists, maps with text keys
            // as objects. recall() expects those same shapes.
            doc[kept.entry] = *member;
          }
        },
        kept.member);
  // A failed write is reported and play goes on. The state in memory is already changed, and the
  // next call tries again with everything that is new since.
  if (!engine::files::writeAtomic(m_memoryFile, doc.dump(2) + "\n"))
    std::fprintf(stderr, "[sample world] cannot keep %s\n", m_memoryFile.string().c_str());
}

// Hands out a copy, so the caller can look at it at leisure while the server's threads go on
// adding to the set.
std::set<std::string> SampleWorld::clearedStages() const {
  std::lock_guard lock(m_mutex);
  return m_clearedStages;
}

std::set<int> SampleWorld::claimedQuests() const {
  std::lock_guard lock(m_mutex);
  return m_claimedQuests;
}

// A claimable quest of the player's list (state 2), once: its reward text
// paid, the quest answered as taken.
std::optional<StandInAnswer> SampleWorld::questClaim(const StandInRequest& request) {
  // The quest is looked up in the recorded list, which does not change. Whether it was claimed is
  // known from m_claimedQuests, so both have to be asked. A code the list does not contain gets
  // the general refusal.
  const std::optional<int> qcode = idNumber(request.param("qcode"));
  std::string quest;
  if (qcode)
    for (const std::string& q : blocks(fixtureText("game/quest2/Quest2List.xml"), "quest2"))
      if (number(tagValue(q, "qcode")) == *qcode && !tagValue(q, "qcode").empty()) quest = q;
  if (quest.empty()) return refusal();
  std::string player;
  {
    // The check, the note and the payment share one lock, so the same claim sent twice at once
    // pays once. The player is read after the credit and so shows the new amount.
    std::lock_guard lock(m_mutex);
    if (m_claimedQuests.count(*qcode) || number(tagValue(quest, "state")) != 2)
      return refusal(refused::kClaimed);
    m_claimedQuests.insert(*qcode);
    std::string grants;
    // Silver and dia are credited and shown as reward fields. A reward of another kind marks the
    // quest as taken without a field for it in the player.
    if (const auto reward = rewardOf(tagValue(quest, "reward"))) {
      credit(reward->first, reward->second);
      if (reward->first == 's') grants += tagXml("reward_silver", reward->second);
      if (reward->first == 'g') grants += tagXml("reward_cash", reward->second);
    }
    remember();
    player = playerRecord(currentUserData());
    insertBefore(player, "</player>", grants);
  }
  setField(quest, "state", 3);
  const std::string recorded = fixtureText("game/quest2/doComplete.xml");
  return answerOf(player + "<player_quest2>" + tagValue(recorded, "player_quest2") +
                  "</player_quest2><quest2_list>" + quest + "</quest2_list>");
}

// A won stage is kept cleared; the answer is the world's as before.
std::optional<StandInAnswer> SampleWorld::stageEndKept(const StandInRequest& request) {
  // The answer is built before the win is noted, so it shows the player as he was. The next answer
  // is the first to contain the new digit.
  std::optional<StandInAnswer> answer = stageEnd(request);
  const std::optional<std::string> stage =
      stageName(request.param("section_id"), request.param("idx"));
  // A win whose section or stage is not a plain number is still answered, but there is no name to
  // keep it under.
  if (request.param("result") == "1" && stage) {
    std::lock_guard lock(m_mutex);
    m_clearedStages.insert(*stage);
    remember();
  }
  return answer;
}

std::optional<StandInAnswer> SampleWorld::makeName(const StandInRequest& request) {
  const std::optional<std::string> name = request.param("name");
  if (!name || name->empty())
    return StandInAnswer::xml(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><message type=\"3\">"
        "ID_COMMON_CONST_MSG_GAME_ID_ERROR</message></result>");
  // The name counts at once in memory. It is written to the file here only if recall() would take
  // it back, so one with a line break is answered but not saved by this call.
  std::lock_guard lock(m_mutex);
  m_name = *name;
  if (usableName(*name)) remember();
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                            playerRecord(withName(m_userData, *name)) + "</result>");
}

// Expects the lock to be held. Builds the player's whole text anew at each call and leaves
// m_userData untouched. withTaken() runs before the checked collections are appended, so those get
// their own flag at the end of the function.
std::string SampleWorld::currentUserData() const {
  std::string xml = withCleared(
      withTaken(m_name ? withName(m_userData, *m_name) : m_userData, m_takenCollections),
      m_clearedStages);
  xml = replaceElement(xml, "cash", "<cash>" + std::to_string(m_cash) + "</cash>");
  // The player's record names the guild founded or joined.
  if (const auto guild = m_keptGuild.find("id"); guild != m_keptGuild.end())
    if (const auto end = xml.find("</player>"); end != std::string::npos)
      xml.insert(end, "<guild_id>" + std::to_string(guild->second) + "</guild_id><guild_name>" +
                          xmlEscape(m_keptGuildName.value_or("")) + "</guild_name>");
  if (m_deck) xml = replaceElement(xml, "deck", "<deck>" + std::to_string(*m_deck) + "</deck>");
  // Only the list inside an existing deck record is exchanged. A deck the fixture does not have is
  // skipped here, though deckOf() still finds it.
  for (const auto& [idx, list] : m_decks) {
    const std::string open = "<deploy><idx>" + std::to_string(idx) + "</idx><card_list>";
    const auto at = xml.find(open);
    const auto end = at == std::string::npos ? at : xml.find("</card_list>", at);
    if (end != std::string::npos)
      xml.replace(at + open.size(), end - at - open.size(), xmlEscape(list));
  }
  xml = replaceElement(xml, "player_buy_list", buyListXml(m_buyCounts));
  xml = replaceElement(xml, "present_list", presentListXml());
  xml = withRelation(std::move(xml));
  xml = withEpisodes(std::move(xml));
  xml = replaceElement(xml, "player_tower", m_tower.userDataParts());
  xml = withSearch(std::move(xml));
  // Puzzles whose reward was taken are shown with new_chk 2. The records are cut out first and
  // each is looked up again in xml, because the replacements may move the ones behind.
  for (const std::string& puzzle : blocks(xml, "puzzle"))
    if (m_takenPuzzles.count(number(tagValue(puzzle, "puzzle_id")))) {
      std::string taken = puzzle;
      setField(taken, "new_chk", 2);
      xml.replace(xml.find(puzzle), puzzle.size(), taken);
    }
  // The furthest stage of chapter 1 the player may play: one past the best
  // stage won.
  int lastStage = 1;
  // The best stage won counts, not an unbroken row: with "1-2" and "1-7" cleared the player may
  // play up to stage 8. Names of other chapters fail the prefix test, and "1-07" fails because
  // stageName() spells it differently.
  for (const std::string& stage : m_clearedStages)
    if (stage.rfind("1-", 0) == 0 && stageName("1", stage.substr(2)) == stage)
      lastStage = std::max(lastStage, std::stoi(stage.substr(2)) + 1);
  const std::string first = "<last_stage>1</last_stage>";
  if (const auto at = xml.find(first); at != std::string::npos)
    xml.replace(at, first.size(), "<last_stage>" + std::to_string(lastStage) + "</last_stage>");
  std::string checked;
  // Collections the login completed are not in the fixture, so they are added as records of their
  // own, at 2 when the reward was taken and at 1 while it waits.
  for (int idx : m_checkedCollections)
    checked += collectionRecord(idx, m_takenCollections.count(idx) ? 2 : 1);
  const auto end = xml.find("</collection_list>");
  if (end != std::string::npos) xml.insert(end, checked);
  return xml;
}

// The fixture answer of an action with the current player (see withPlayer).
std::optional<StandInAnswer> SampleWorld::recordedAnswer(const std::string& action) const {
  // Changes nothing in the world, so it suits answers that only show something. grantedAnswer() is
  // the one that pays what the recorded text promises.
  std::string xml = fixtureText("game/" + action + ".xml");
  if (xml.empty()) return std::nullopt;
  return withPlayer(std::move(xml));
}

std::optional<StandInAnswer> SampleWorld::grantedAnswer(const std::string& action) {
  std::string xml = fixtureText("game/" + action + ".xml");
  if (xml.empty()) return std::nullopt;
  {
    // The lock ends with this block because withPlayer() takes it again itself. The grants must
    // come first, so that the player in the answer already has them.
    std::lock_guard lock(m_mutex);
    payGrants(xml);
  }
  return withPlayer(std::move(xml));
}

// Expects the lock to be held. Pays from three places of the recorded answer: the player's reward
// fields, the reward items and the cards. Amounts add up, so a reward_silver of 100 and a Silver
// item of 50 credit 150.
void SampleWorld::payGrants(std::string& xml) {
  const std::string player = tagValue(xml, "player");
  credit('s', number(tagValue(player, "reward_silver")));
  credit('g', number(tagValue(player, "reward_cash")));
  for (const std::string& item : blocks(tagValue(xml, "reward_item_list"), "reward_item")) {
    const std::string type = tagValue(item, "type");
    if (type == "Silver" || type == "Cash")
      credit(type == "Silver" ? 's' : 'g', number(tagValue(item, "amount")));
  }
  // The recorded cards show someone else's levels and copies. Each id is granted to the player and
  // the list is rebuilt from the records that result, so the client sees its own cards; entries
  // without a positive id fall out.
  const std::string open = "<card_list>";
  const auto at = xml.find(open);
  const auto end = at == std::string::npos ? at : xml.find("</card_list>", at);
  if (end != std::string::npos) {
    std::string cards;
    for (const std::string& card : blocks(xml.substr(at, end - at), "card"))
      if (const int id = number(tagValue(card, "card_id")); id > 0)
        cards += withWorn(grantCard(id));
    xml.replace(at + open.size(), end - at - open.size(), cards);
  }
  // Saved here for the caller. A note made before the call, such as a claimed mail or day, goes
  // into the file in the same write.
  remember();
}

namespace {

// Keeps the tags and exchanges what is between them, where replaceElement() exchanges the tags
// too. The text goes in as it is, so it must already be fit for markup.
void setTagText(std::string& xml, const std::string& tag, const std::string& text) {
  const std::string open = "<" + tag + ">";
  const auto at = xml.find(open);
  const auto end = at == std::string::npos ? at : xml.find("</" + tag + ">", at);
  if (end != std::string::npos) xml.replace(at + open.size(), end - at - open.size(), text);
}

}  // namespace

std::optional<StandInAnswer> SampleWorld::attendanceAnswer(const std::string& action) {
  std::string xml = fixtureText("game/" + action + ".xml");
  if (xml.empty()) return std::nullopt;
  {
    std::lock_guard lock(m_mutex);
    // The track is noted before the grants are paid, so that the write at the end of payGrants()
    // contains both.
    if (action == "player/doAttendanceGet") m_claimedAttendance.insert(1);
    if (action == "player/doAttendanceGet-2") m_claimedAttendance.insert(2);
    // Matches the two claim actions only: "player/doAttendance" is shorter than the prefix and
    // "player/doAttendanceDataOnly" differs from it, so merely reading the list pays nothing.
    if (action.rfind("player/doAttendanceGet", 0) == 0) payGrants(xml);
  }
  return withPlayer(withAttendanceClaims(std::move(xml)));
}

// A step of the regular track's relay, once, when the days attended in a
// row reach it (3, 5, 7): its grants paid, the record marking it taken.
std::optional<StandInAnswer> SampleWorld::relayClaim(const StandInRequest& request) {
  static constexpr int kRelayDays[] = { 3, 5, 7 };
  const std::optional<int> step = idNumber(request.param("idx"));
  // The days in a row come from the recorded attendance. With 5 of them steps 1 and 2 (3 and 5
  // days) can be claimed, while step 3 (7 days) is refused.
  const int days = number(tagValue(fixtureText("game/player/doAttendance.xml"), "atype_cnt"));
  if (!step || *step < 1 || *step > 3 || days < kRelayDays[*step - 1]) return refusal();
  std::string xml = fixtureText("game/player/GetAttendanceRelayReward.xml");
  {
    std::lock_guard lock(m_mutex);
    // insert() tells whether the step was new, so the check and the note are one operation. It
    // stands before the payment, and a second claim gets nothing.
    if (!m_claimedRelay.insert(*step).second) return refusal(refused::kClaimed);
    payGrants(xml);
    remember();
  }
  return withPlayer(withAttendanceClaims(std::move(xml)));
}

// Copies the claims under the lock and does the slow work, which reads fixtures, without it.
// Callers must have released the lock before.
std::string SampleWorld::withAttendanceClaims(std::string xml) const {
  std::set<int> claimed;
  std::string relay = "000";
  {
    std::lock_guard lock(m_mutex);
    claimed = m_claimedAttendance;
    // Steps 1 and 3 taken give "101". The range test keeps a number read from the kept file from
    // pointing outside the three digits.
    for (const int step : m_claimedRelay)
      if (step >= 1 && step <= 3) relay[static_cast<std::size_t>(step - 1)] = '1';
  }
  // Set only where the answer already has a value in this field, so answers without a relay record
  // do not get one.
  if (!tagValue(xml, "atype_reward_chk").empty()) setTagText(xml, "atype_reward_chk", relay);
  for (const int track : claimed) {
    const std::string claim = fixtureText(track == 2 ? "game/player/doAttendanceGet-2.xml"
                                                     : "game/player/doAttendanceGet.xml");
    const char* const fields[2][3] = { { "atype_idx", "atype_able", "atype_reward_at" },
                                       { "btype_idx", "btype_able", "btype_reward_at" } };
    // Each claimed track brings the day, the flag and the time from its own recorded claim: fields
    // with "atype" for the first track, "btype" for the second. Fields the recording leaves empty
    // are not touched.
    for (const char* field : fields[track == 2 ? 1 : 0])
      if (const std::string v = tagValue(claim, field); !v.empty()) setTagText(xml, field, v);
    const std::string row = "<attendance>" + tagValue(claim, "attendance") + "</attendance>";
    // The day's row is added unless the text already contains it. Answers to the claim itself may
    // carry the row, and a second copy would show the day twice.
    if (xml.find(row) == std::string::npos) insertBefore(xml, "</attendance_list>", row);
  }
  return xml;
}

namespace {}  // namespace

// Puts the world's player into a recorded answer. An answer with the "@PLAYER@" mark gets the
// player's fields at that spot and keeps the rest as written; one with a recorded player gets the
// world's record with the recorded fields laid over it. An answer with neither goes out unchanged.
StandInAnswer SampleWorld::withPlayer(std::string xml) const {
  std::string player;
  {
    // The record is copied under the lock and the text work is done afterwards. Handlers must
    // therefore leave their own locked block before calling this.
    std::lock_guard lock(m_mutex);
    player = playerRecord(currentUserData());
    xml = withRelationTutorial(std::move(xml));
  }
  const std::string open = "<player>";
  const std::string close = "</player>";
  if (const auto mark = xml.find("@PLAYER@"); mark != std::string::npos) {
    // The mark stands inside a player element, so the outer tags have to come off first. The size
    // test covers a record too short to have both tags, where the subtraction would wrap around.
    const std::string inner =
        player.size() >= open.size() + close.size()
            ? player.substr(open.size(), player.size() - open.size() - close.size())
            : std::string();
    xml.replace(mark, 8, inner);
    return StandInAnswer::xml(xml);
  }
  const auto at = xml.find(open);
  const auto end = at == std::string::npos ? at : xml.find(close, at);
  if (end == std::string::npos) return StandInAnswer::xml(xml);
  for (const auto& [tag, text] :
       recordFields(xml.substr(at + open.size(), end - at - open.size()))) {
    // The player's own and the currencies stay the world's: an action that
    // charges or pays changes them in the world before it answers.
    if (tag == "id" || tag == "name" || tag == "tutorial" || tag == "silver" || tag == "cash" ||
        tag == "cash1" || tag == "cash2")
      continue;
    const std::string element = "<" + tag + ">" + text + "</" + tag + ">";
    // A field both have takes the recorded value; one that just the recording has, such as
    // reward_silver, is added before the closing tag.
    if (player.find("<" + tag + ">") != std::string::npos)
      player = replaceElement(player, tag, element);
    else
      player.insert(player.size() - close.size(), element);
  }
  xml.replace(at, end + close.size() - at, player);
  return StandInAnswer::xml(xml);
}

int SampleWorld::tutorialProgress() const {
  std::lock_guard lock(m_mutex);
  return m_tutorial;
}

namespace {

// The three tutorial steps differ in code, place, state and scripts, while group, reward and count
// are the same for each; those shared values are written here once.
std::string tutorialQuest(int qcode, int idx, int state, int script1, int script2,
                          const char* cond = "do_dungeon_normal") {
  return questRecordXml({ .group = 1,
                          .type = "tutorial",
                          .idx = idx,
                          .state = state,
                          .count = 1,
                          .reward = "s0*100",
                          .cond = cond,
                          .groupReward = "c0*10",
                          .qcode = qcode,
                          .script1 = script1,
                          .script2 = script2 });
}

}  // namespace

// m_tutorial counts the claims made: 0 none, 1 the first step, 2 the whole group. It shows the
// quests that belong to that progress and is read with the lock held. State 2 is the claimable
// one, so at 0 the first step waits for its claim.
std::string SampleWorld::tutorialQuests() const {
  switch (m_tutorial) {
    case 0:
      return tutorialQuest(kTutorialStep1, 1, 2, 11, 12);
    case 1:
      return tutorialQuest(kTutorialStep1, 1, 4, 11, 12) +
             tutorialQuest(kTutorialStep2, 2, 3, 21, 22);
    default:
      return tutorialQuest(kTutorialStep2, 2, 4, 21, 22);
  }
}

// The quest list with the claimed quests taken, and the tutorial's quests
// and the hero line's as their progress has them.
std::optional<StandInAnswer> SampleWorld::questList() const {
  std::string xml = fixtureText("game/quest2/Quest2List.xml");
  if (xml.empty()) return std::nullopt;
  std::lock_guard lock(m_mutex);
  for (int qcode : m_claimedQuests) {
    const auto code = xml.find("<qcode>" + std::to_string(qcode) + "</qcode>");
    if (code == std::string::npos) continue;
    const auto start = xml.rfind("<quest2>", code);
    const auto state = xml.find("<state>2</state>", start);
    // The record's state must stand ahead of its qcode, and the position test makes sure of it.
    // Without the test, a quest that is not at state 2 would let the search run into the next one
    // and change that. The 16 is the length of the state element.
    if (start != std::string::npos && state != std::string::npos && state < code)
      xml.replace(state, 16, "<state>3</state>");
  }
  // These quests are not in the recorded list, so they are written from the present progress at
  // each request, just before the list ends.
  insertBefore(xml, "</quest2_list>",
               tutorialQuests() + heroQuests() + m_war.dailyQuest() + m_tower.dailyQuest());
  return StandInAnswer::xml(withRelationTutorial(std::move(xml)));
}

void SampleWorld::playAsSecondPlayer() {
  std::lock_guard lock(m_mutex);
  m_secondPlayer = true;
  // Places 5 and 11 take no card, 6 and 12 a skill card.
  m_decks[1] = "1001|1,1002|1,1003|1,1004|1,0|1,2001|1,1005|1,0|1,0|1,0|1,0|1,2003|1";
  // This player has not met the tower's plain soldiers: deck 1 holds every
  // army card it owns.
  for (int id = kFirstSoldier; id <= kLastSoldier; ++id)
    if (const std::string card = cardRecord(id); !card.empty())
      m_userData.erase(m_userData.find(card), card.size());
  // Twelve entries of card id, bar and condition, in the order of the places; an id of 0 is an
  // empty place. Here just the first place is filled, with card 1002.
  m_decks[2] = "1002|2,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1,0|1";
  // An empty replacement removes the element, so this player has no fun event records at all.
  for (const char* tag : { "funevent", "funevent2", "funevent3" })
    m_userData = replaceElement(m_userData, tag, "");
  m_gacha.alsoAnswered = [this] {
    // Called by the gacha, and takes the world's lock itself. The third step is offered once,
    // after the tutorial is through: m_stepThree goes from 0 to 1 here and to 2 in
    // stepThreeClaim(). Later calls return an empty text, which adds nothing.
    std::lock_guard held(m_mutex);
    if (m_tutorial < 2 || m_stepThree != 0) return std::string();
    m_stepThree = 1;
    return "<quest2_list>" + tutorialQuest(kTutorialStep3, 3, 2, 21, 22, "do_gacha") +
           "</quest2_list>";
  };
}

std::optional<StandInAnswer> SampleWorld::stepThreeClaim() {
  std::string player;
  {
    std::lock_guard lock(m_mutex);
    // The claim is open only between the offer and the first claim. The step forward happens under
    // the same lock, so a repeated request finds 2 and is refused.
    if (!m_secondPlayer || m_stepThree != 1) return refusal();
    m_stepThree = 2;
    player = playerRecord(currentUserData());
  }
  insertBefore(player, "</player>", "<reward_silver>100</reward_silver>");
  return StandInAnswer::xml(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + player + "<quest2_list>" +
      tutorialQuest(kTutorialStep3, 3, 4, 21, 22, "do_gacha") + "</quest2_list></result>");
}

// Jumps to the end without paying what the claims would have paid. The early return leaves a
// finished tutorial alone, but the relation tutorial is ended in either case, which is why it is
// set first.
void SampleWorld::finishTutorial() {
  std::lock_guard lock(m_mutex);
  m_relationTutorial = kRelationTutorialDone;
  if (m_tutorial >= 2) return;
  m_tutorial = 2;
  tutorialDone(m_userData);
}

std::optional<StandInAnswer> SampleWorld::tutorialClaim(const StandInRequest&, bool group) {
  std::string player;
  std::string quests;
  {
    std::lock_guard lock(m_mutex);
    // The step claim needs progress 0 and the group claim progress 1, so they work only in that
    // order and once each.
    if (group ? m_tutorial != 1 : m_tutorial != 0) return refusal();
    m_tutorial = group ? 2 : 1;
    // Progress alone does not reach the player's own field, so the stored text is changed too.
    // This must come before the player is read below.
    if (group) tutorialDone(m_userData);
    credit('s', 100);
    player = playerRecord(currentUserData());
    quests = tutorialQuests();
  }
  // Each claim grants the step's silver, shown as a reward.
  insertBefore(player, "</player>", "<reward_silver>100</reward_silver>");
  // A step claim answers the changed list, a group claim the group's quest.
  const std::string changed = group ? quests : "<quest2_list>" + quests + "</quest2_list>";
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + player +
                            changed + "</result>");
}

std::optional<StandInAnswer> SampleWorld::userData(const StandInRequest&) {
  std::string xml;
  {
    std::lock_guard lock(m_mutex);
    // The banquet buff's end is filled in from the world's login time.
    xml = withBanquetEnd(currentUserData());
  }
  // Runs after the world's lock is released, because these parts patch the text under locks of
  // their own. The call written innermost is the first to run: equipment, then costumes, guild and
  // the endless mode.
  return StandInAnswer::xml(m_infinite.patchUserData(
      m_guild.patchUserData(m_shop.patchUserData(m_equipment.patchUserData(std::move(xml))))));
}

namespace {

// Deck number 1, 2 or 3 of a parameter; none for anything else.
std::optional<int> deckParam(const std::optional<std::string>& p) {
  if (!p || (*p != "1" && *p != "2" && *p != "3")) return std::nullopt;
  return std::stoi(*p);
}

}  // namespace

// A deck changed in this run comes from m_decks, any other from the fixture's text; an unknown
// deck is empty. Expects the lock to be held.
std::string SampleWorld::deckOf(int idx) const {
  if (const auto kept = m_decks.find(idx); kept != m_decks.end()) return kept->second;
  const std::string open = "<deploy><idx>" + std::to_string(idx) + "</idx><card_list>";
  const auto at = m_userData.find(open);
  if (at == std::string::npos) return {};
  const auto from = at + open.size();
  const auto to = m_userData.find("</card_list>", from);
  return to == std::string::npos ? std::string() : m_userData.substr(from, to - from);
}

// Lists the records of the cards in the deck in use, deck 1 until one was chosen. For
// "1001|1,0|1,1002|2" these are 1001 and 1002: empty places and cards the player no longer holds
// are left out.
std::string SampleWorld::deckCardsXml() const {
  std::string cards;
  std::stringstream in(deckOf(m_deck.value_or(1)));
  for (std::string entry; std::getline(in, entry, ',');) {
    const int id = number(entry.substr(0, entry.find('|')));
    if (id > 0 && holds(id)) cards += cardRecord(id);
  }
  return "<card_list>" + cards + "</card_list>";
}

// Stores the deck before the player is read, so the answer shows it. The decks are not among the
// kept entries and last as long as this world. The caller holds the lock.
std::string SampleWorld::deployAnswer(int idx, const std::string& cardList) {
  m_decks[idx] = cardList;
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + playerRecord(currentUserData()) +
         "<deploy><idx>" + std::to_string(idx) + "</idx><card_list>" + xmlEscape(cardList) +
         "</card_list></deploy></result>";
}

std::optional<StandInAnswer> SampleWorld::deploy(const StandInRequest& request) {
  const std::optional<int> idx = deckParam(request.param("idx"));
  // The client sends the complete new list in this field. It is kept as sent and escaped when it
  // is written into an answer.
  const std::optional<std::string> rest = request.param("rest");
  if (!idx || !rest) return refusal();
  std::lock_guard lock(m_mutex);
  return StandInAnswer::xml(deployAnswer(*idx, *rest));
}

// The common frame of actions on one card. It checks the id and that the card is held, lets the
// given function make a changed copy, then stores, saves and answers it. No value from that
// function means refused, and the stored card is untouched.
std::optional<StandInAnswer> SampleWorld::cardAction(const StandInRequest& request,
                                                     const CardChange& change, const char* idParam,
                                                     const char* refusedKey) {
  const std::optional<int> id = idNumber(request.param(idParam));
  if (!id) return refusal();
  std::lock_guard lock(m_mutex);
  if (!holds(*id)) return refusal();
  // The function runs with the lock held. It can use pay(), holds() and cardRecord(), which rely
  // on that, but nothing that takes the lock itself.
  const std::optional<std::string> card = change(*id, cardRecord(*id));
  if (!card) return refusal(refusedKey ? refusedKey : refused::kRequest);
  putCard(*card);
  remember();
  // The card is read again instead of using the changed copy, because putCard() has updated its
  // price and its top-level mark.
  return answerOf(playerRecord(currentUserData()) + withWorn(cardRecord(*id)));
}

namespace {

// A card's master row, its grade row and its level row ("card" table).
std::string cardModelRow(int cardId) {
  return masterRow("card", "cardModel", cardId);
}

std::string gradeRow(const std::string& type, int grade) {
  for (const std::string& row :
       blocks(SampleWorld::fixtureText("game/model/Detail/card.xml"), "gradeModel"))
    if (tagValue(row, "type") == type && number(tagValue(row, "grade")) == grade) return row;
  return {};
}

std::string levelRow(const std::string& type, int grade, int level) {
  // Read once and kept for the life of the program, unlike the other table lookups. levelled()
  // comes here for every card that is stored, so reading the file each time would add up.
  static const std::string table = SampleWorld::fixtureText("game/model/Detail/card.xml");
  for (const std::string& row : blocks(tagValue(table, "cardLevel_list"), "cardLevel"))
    if (tagValue(row, "type") == type && number(tagValue(row, "grade")) == grade &&
        number(tagValue(row, "level")) == level)
      return row;
  return {};
}

// A reward-text kind of a cost word ("Silver" 's', "Cash" 'g'); 0 for others.
char costKind(const std::string& word) {
  return word == "Silver" ? 's' : word == "Cash" ? 'g' : 0;
}

}  // namespace

// The price of its next level and, at its grade's top level, no next level.
std::string SampleWorld::levelled(std::string card) {
  // putCard() sends every stored card through here, so price and mark always follow the card's
  // present grade and level. Calling it twice gives the same record.
  const int id = number(tagValue(card, "card_id"));
  const std::string type = tagValue(cardModelRow(id), "type");
  const int grade = std::max(1, number(tagValue(card, "grade")));
  const int level = number(tagValue(card, "level"));
  const int top = number(tagValue(gradeRow(type, grade), "max_level"));
  // Without a model or a grade row there is nothing to work out from, and the card stays as it is.
  if (type.empty() || top < 1) return card;
  setField(card, "up_cost", number(tagValue(levelRow(type, grade, level), "cost_amount")));
  // A next_exp of -1 says that there is no next level. At a top of 10 a level 10 card gets it;
  // once a higher grade moves the top to 20, the -1 would be wrong and goes back to 0.
  if (level >= top)
    setField(card, "next_exp", -1);
  else if (card.find("<next_exp>-1</next_exp>") != std::string::npos)
    setField(card, "next_exp", 0);
  return card;
}

// One level up at its level row's price, up to its grade's top level.
std::optional<StandInAnswer> SampleWorld::cardLevelup(const StandInRequest& request) {
  // cardAction() can report just one fixed reason, so the lack of money is carried out through
  // this variable and answered below. The lambda runs before cardAction() returns, so the
  // reference is valid.
  const char* lack = nullptr;
  auto answer =
      cardAction(request, [this, &lack](int id, std::string card) -> std::optional<std::string> {
        const std::string type = tagValue(cardModelRow(id), "type");
        const int grade = std::max(1, number(tagValue(card, "grade")));
        const int level = number(tagValue(card, "level"));
        const int top = number(tagValue(gradeRow(type, grade), "max_level"));
        const std::string row = levelRow(type, grade, level);
        const char kind = costKind(tagValue(row, "cost_type"));
        // Everything that can refuse the step is tested before the payment, so a card at its top
        // level costs nothing. An unknown kind of cost must stop here as well, because pay() lets
        // it through as free.
        if (row.empty() || level >= top || kind == 0) return std::nullopt;
        lack = pay(kind, number(tagValue(row, "cost_amount")));
        if (lack) return std::nullopt;
        setField(card, "level", level + 1);
        return card;
      });
  if (lack) return refusal(lack);
  return answer;
}

std::optional<StandInAnswer> SampleWorld::cardGradeUp(const StandInRequest& request) {
  return cardAction(request, [](int, std::string card) -> std::optional<std::string> {
    const int grade = std::max(1, number(tagValue(card, "grade")));
    const int pieces = number(tagValue(card, "piece"));
    // Minus one means that no row for the present grade was found. The change also needs a row for
    // the next grade. With grade 2, a cost of 20 and 25 pieces the card ends at grade 3 with 5
    // pieces.
    int cost = -1;
    bool higher = false;
    for (const std::string& row : blocks(fixtureText("game/model/Detail/card.xml"), "gradeModel")) {
      if (tagValue(row, "type") != "army") continue;
      const int g = number(tagValue(row, "grade"));
      if (g == grade) cost = number(tagValue(row, "grade_up_cost_amount"));
      higher = higher || g == grade + 1;
    }
    if (cost < 0 || !higher || pieces < cost) return std::nullopt;
    setField(card, "grade", grade + 1);
    setField(card, "piece", pieces - cost);
    return card;
  });
}

// One step, up to kMaxAwake, each time the card's level and the cards its
// row names ("30|1002*20 1003*25": level 30, card 1002 at level 20 and card
// 1003 at 25) are met; a row with no requirement text is a card that cannot
// be awakened, as the card store reads it.
std::optional<StandInAnswer> SampleWorld::cardAwake(const StandInRequest& request) {
  const auto awaken = [this](int id, std::string card) -> std::optional<std::string> {
    const std::string row = cardModelRow(id);
    const std::string needs = tagValue(row, "req_awake");
    const auto bar = needs.find('|');
    const int awake = number(tagValue(card, "awake"));
    if (row.empty() || needs.empty() || awake >= kMaxAwake) return std::nullopt;
    // Without a bar the position is npos and the whole text is read as the level, so a row can ask
    // for a level alone.
    if (number(tagValue(card, "level")) < number(needs.substr(0, bar))) return std::nullopt;
    std::istringstream cards(bar == std::string::npos ? std::string() : needs.substr(bar + 1));
    for (std::string need; cards >> need;) {
      const auto star = need.find('*');
      if (star == std::string::npos) return std::nullopt;
      const int other = number(need.substr(0, star));
      // The other card must be held now, and its own level is compared, not its grade. A single
      // unmet need refuses the step; the cards named are not used up.
      if (!holds(other) ||
          number(tagValue(cardRecord(other), "level")) < number(need.substr(star + 1)))
        return std::nullopt;
    }
    setField(card, "awake", awake + 1);
    return card;
  };
  // This key is answered for each reason the function above refuses, so the client shows the
  // awakening text and not the general one.
  return cardAction(request, awaken, "id", "ID_COMMON_CONST_MSG_AWAKE_REQ_NO_COND");
}

std::optional<StandInAnswer> SampleWorld::traitAction(const std::string& action,
                                                      const char* idParam,
                                                      const StandInRequest& request) {
  // The result is that of the recording: its numeric fields are copied onto the player's card
  // whatever trait was asked for. Identity, level, grade and experience are left out, because they
  // belong to the player's card and not to the recorded one.
  const std::string recorded = tagValue(fixtureText("game/" + action + ".xml"), "card");
  return cardAction(
      request,
      [&recorded](int, std::string card) -> std::optional<std::string> {
        for (const auto& [tag, text] : recordFields(recorded))
          if (tag != "card_id" && tag != "level" && tag != "grade" && tag != "exp")
            setField(card, tag, number(text));
        return card;
      },
      idParam);
}

// --- The world's player and cards ---

int SampleWorld::playerNumber(const std::string& field) const {
  // The figure in m_userData is the fixture's and does not follow purchases, so dia must be asked
  // here or in m_cash. Expects the lock to be held.
  if (field == "cash") return m_cash;
  return number(tagValue(playerRecord(m_userData), field));
}

void SampleWorld::setPlayerNumber(const std::string& field, long long value) {
  if (field == "cash") {
    m_cash = static_cast<int>(value);
    return;
  }
  // Works on a copy and puts it back in place of the old record. The old length is measured again
  // from m_userData, because the copy may have grown: 99 to 100 is one character more.
  std::string player = playerRecord(m_userData);
  const auto at = m_userData.find(player);
  setField(player, field, value);
  if (at != std::string::npos) m_userData.replace(at, playerRecord(m_userData).size(), player);
}

// Null means paid. It is also the answer for an amount of zero or less and for a kind other than
// silver and dia, so free goods pass; a caller that must refuse unknown kinds has to test them
// first. With 300 silver held and a price of 500 nothing is taken and the silver key returns.
const char* SampleWorld::pay(char kind, long long amount) {
  if (amount <= 0 || (kind != 's' && kind != 'g')) return nullptr;
  const std::string field = kind == 's' ? "silver" : "cash";
  const long long held = playerNumber(field);
  if (held < amount) return kind == 's' ? refused::kSilver : refused::kCash;
  setPlayerNumber(field, held - amount);
  return nullptr;
}

// The sum is made as long long and capped at 999999999, so it fits the int it is read back into.
// Other kinds and amounts of zero or less are ignored, which lets callers pass a recorded field
// without testing it.
void SampleWorld::credit(char kind, long long amount) {
  if (amount <= 0 || (kind != 's' && kind != 'g')) return;
  const std::string field = kind == 's' ? "silver" : "cash";
  setPlayerNumber(field, std::min<long long>(playerNumber(field) + amount, 999999999));
}

// The lazy pattern ends at the first closing tag, so it does not run into the next card. The card
// id must directly follow the opening tag, and since the dot matches no line break the record must
// stand on one line. A card used up in a synthesis is found too; holds() tells the two apart.
std::string SampleWorld::cardRecord(int id) const {
  std::smatch m;
  const std::regex record("<card><card_id>" + std::to_string(id) + "</card_id>.*?</card>");
  return std::regex_search(m_userData, m, record) ? m.str() : std::string();
}

bool SampleWorld::holds(int id) const {
  const std::string card = cardRecord(id);
  return !card.empty() && number(tagValue(card, "is_deleted")) == 0;
}

// Lays the forge's three slots over a card for an answer. A zero is written only where the record
// already has the field: that clears a piece taken off, and cards without equipment do not gain
// empty fields.
std::string SampleWorld::withWorn(std::string card) const {
  const int id = number(tagValue(card, "card_id"));
  const auto worn = m_equipmentState.worn.find(id);
  static const char* const kSlots[] = { "equip1", "equip2", "equip3" };
  for (int slot = 0; slot < 3; ++slot) {
    const int piece = worn == m_equipmentState.worn.end() ? 0 : worn->second[slot];
    if (piece != 0 || card.find(std::string("<") + kSlots[slot] + ">") != std::string::npos)
      setField(card, kSlots[slot], piece);
  }
  return card;
}

// A card the player has is exchanged in place, which keeps the order of the list. A new one goes
// before the first "</card_list>" of the user data; deck records use the same tag, so the card
// list has to stand ahead of them.
void SampleWorld::putCard(const std::string& given) {
  const std::string record = levelled(given);
  const int id = number(tagValue(record, "card_id"));
  const std::string old = cardRecord(id);
  if (!old.empty()) {
    m_userData.replace(m_userData.find(old), old.size(), record);
    return;
  }
  insertBefore(m_userData, "</card_list>", record);
}

// Three cases: a new card starts at level 1 with its model's grade, one marked deleted comes back
// with its other fields as they were, and a held one gains a copy. For the last, exp 130 becomes
// 131 and copiesOf() rises by one.
std::string SampleWorld::grantCard(int id) {
  std::string card = cardRecord(id);
  if (card.empty()) {
    int grade = 1;
    for (const std::string& row : blocks(fixtureText("game/model/Detail/card.xml"), "cardModel"))
      if (number(tagValue(row, "id")) == id) grade = std::max(1, number(tagValue(row, "grade")));
    card = "<card>" + tagXml("card_id", id) + "<level>1</level>" + tagXml("grade", grade) +
           "<exp>0</exp></card>";
  } else if (number(tagValue(card, "is_deleted")) != 0) {
    setField(card, "is_deleted", 0);
  } else {
    // A copy more: the copies held are what the experience stands above
    // the level's start.
    setField(card, "exp", number(tagValue(card, "exp")) + 1);
  }
  putCard(card);
  return card;
}

std::optional<StandInAnswer> SampleWorld::mix(const StandInRequest& request, bool scroll) {
  const std::optional<int> id = idNumber(request.param("id"));
  const std::string row = id ? masterRow("mix", "mixModel", *id) : std::string();
  const int resultType = number(tagValue(row, "result_type"));
  // Result type 1 makes a card and belongs to doMix, 2 to 4 make scrolls and belong to
  // doMixScroll. A row asked for through the wrong action is refused, as is an unknown one.
  if (row.empty() || (resultType == 1) == scroll || resultType < 1 || resultType > 4)
    return refusal();
  // The places the row asks for, in order, and the cards the request puts
  // on them ("a,b,c,d"; a grade place takes the card chosen for it).
  std::vector<std::pair<int, int>> places;
  std::stringstream entries(tagValue(row, "req_card"));
  for (std::string entry; entries >> entry;) {
    const auto star = entry.find('*');
    // A leading minus marks a place open to any card of a grade. "1002*3" becomes the pair 1002
    // and 3, "-1001*3" becomes -1001 and 3. Entries that do not read as two numbers are passed
    // over.
    const bool any = entry[0] == '-';
    const std::optional<int> card = idNumber(entry.substr(any ? 1 : 0, star - (any ? 1 : 0)));
    const std::optional<int> count =
        star == std::string::npos ? std::nullopt : idNumber(entry.substr(star + 1));
    if (card && count) places.emplace_back(any ? -*card : *card, *count);
  }
  std::vector<int> chosen;
  std::stringstream sent(request.param("cids").value_or(""));
  // An unreadable entry becomes -1 instead of being dropped, because the position in the list says
  // which place the card is for.
  for (std::string one; std::getline(sent, one, ',');) chosen.push_back(idNumber(one).value_or(-1));
  std::lock_guard lock(m_mutex);
  // Counts what each card has to give over all places. A card with 5 copies can fill one place of
  // 3, but for a second the test asks 5 against 3 + 3 and refuses. Nothing is changed until all
  // places have passed.
  std::map<int, int> spend;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto [need, count] = places[i];
    int card = need;
    if (need < 0) {
      // Any army card of the place's grade (-1001..-1005 grade 1, ...).
      card = i < chosen.size() ? chosen[i] : 0;
      // The grade is the thousands digit of the place: -1003 asks for grade 1, -2001 for grade 2.
      // The card must be an army card whose present grade is exactly that one.
      const std::string model = masterRow("card", "cardModel", card);
      if (card <= 0 || tagValue(model, "type") != "army" ||
          number(tagValue(cardRecord(card), "grade")) != -need / 1000)
        return refusal(refused::kMaterial);
    } else if (i < chosen.size() && chosen[i] != need) {
      return refusal(refused::kMaterial);
    }
    if (!holds(card) || copiesOf(cardRecord(card)) < spend[card] + count)
      return refusal(refused::kMaterial);
    spend[card] += count;
  }
  // The payment is the last thing that can refuse, so a refused mix leaves both the silver and the
  // cards as they were.
  if (const char* lack = pay('s', number(tagValue(row, "cost")))) return refusal(lack);
  std::string cards;
  for (const auto& [card, count] : spend) {
    std::string record = cardRecord(card);
    setField(record, "exp", number(tagValue(record, "exp")) - count);
    putCard(record);
    cards += withWorn(record);
  }
  std::string made;
  if (scroll) {
    static const char* const kScrolls[] = { "atk_scroll", "def_scroll", "support_scroll" };
    // Types 2, 3 and 4 become the places 0, 1 and 2 of the list. The test at the top of the
    // function keeps other types away from this line.
    const char* field = kScrolls[resultType - 2];
    setPlayerNumber(field, playerNumber(field) + number(tagValue(row, "get_count")));
  } else {
    made = withWorn(grantCard(number(tagValue(row, "result_card"))));
    cards += made;
  }
  remember();
  return answerOf(playerRecord(currentUserData()) + "<card_list>" + cards + "</card_list>" + made);
}

// The material code: "cardId,kind,count" entries joined by "_"; kind 2 is
// the whole card, the others its copies.
std::optional<StandInAnswer> SampleWorld::synthesis(const StandInRequest& request,
                                                    const std::string& action) {
  const std::optional<int> id = idNumber(request.param("id"));
  if (!id || masterRow("synthesis", "synthesisModel", *id).empty()) return refusal();
  struct Material {
    int card, kind, count;
  };
  std::vector<Material> materials;
  std::stringstream code(request.param("code").value_or(""));
  // "1001,1,3_1002,2,1" asks for three copies of card 1001 and the whole card 1002. One entry that
  // does not read as three numbers refuses the request, so a recipe is not carried out in part.
  for (std::string entry; std::getline(code, entry, '_');) {
    std::stringstream parts(entry);
    std::string card, kind, count;
    std::getline(parts, card, ',');
    std::getline(parts, kind, ',');
    std::getline(parts, count, ',');
    const auto c = idNumber(card), k = idNumber(kind), n = idNumber(count);
    if (!c || !k || !n) return refusal();
    materials.push_back({ *c, *k, *n });
  }
  if (materials.empty()) return refusal(refused::kMaterial);
  std::string xml = fixtureText("game/" + action + ".xml");
  // The recorded answer's made card (the one marked as a reward).
  int made = 0;
  // The product is the card the recording marks, whichever recipe was sent. With no mark made
  // stays 0 and no card is granted.
  for (const std::string& card : blocks(tagValue(xml, "card_list"), "card"))
    if (number(tagValue(card, "syn_reward")) > 0) made = number(tagValue(card, "card_id"));
  std::string cards;
  {
    std::lock_guard lock(m_mutex);
    std::map<int, int> copies;
    for (const Material& m : materials) {
      if (!holds(m.card)) return refusal(refused::kMaterial);
      // The sum is raised inside the comparison, so a card named in two entries must have copies
      // for both: with 3 copies, two entries of 2 fail at the second. Whole cards skip this part,
      // which leaves the map with the copy materials alone.
      if (m.kind != 2 && copiesOf(cardRecord(m.card)) < (copies[m.card] += m.count))
        return refusal(refused::kMaterial);
    }
    // A second pass, begun only when each material was found sufficient. Changing cards in the
    // first would leave some of them spent after a refusal.
    for (const Material& m : materials) {
      std::string record = cardRecord(m.card);
      // A card used up whole keeps its record with a mark. holds() then says no, while
      // collectionCheck() still counts it as a card the player has had.
      if (m.kind == 2)
        setField(record, "is_deleted", 1);
      else
        setField(record, "exp", number(tagValue(record, "exp")) - m.count);
      putCard(record);
    }
    for (const auto& [card, n] : copies) {
      std::string record = withWorn(cardRecord(card));
      // The synthesis field tells the client what became of a card, 1 for copies spent and 2 below
      // for a whole card. It is set on the text for the answer and not stored.
      setField(record, "synthesis", 1);
      cards += record;
    }
    for (const Material& m : materials)
      if (m.kind == 2) {
        std::string record = cardRecord(m.card);
        setField(record, "synthesis", 2);
        cards += record;
      }
    if (made > 0) {
      std::string record = withWorn(grantCard(made));
      setField(record, "syn_reward", 1);
      cards += record;
    }
    remember();
  }
  xml = replaceElement(xml, "card_list", "<card_list>" + cards + "</card_list>");
  return withPlayer(std::move(xml));
}

// The tutorial's start grants its material cards.
std::optional<StandInAnswer> SampleWorld::synthesisTutorialStart() {
  std::string xml = fixtureText("game/card/doSynthesisTutoStart.xml");
  std::string cards;
  {
    std::lock_guard lock(m_mutex);
    for (const std::string& card : blocks(tagValue(xml, "card_list"), "card")) {
      const int id = number(tagValue(card, "card_id"));
      if (!holds(id))
        putCard(card);
      else {
        // A card the player already holds keeps its own level and gains the copies the recorded
        // one stands for. Replacing it would throw away the player's progress.
        std::string record = cardRecord(id);
        setField(record, "exp", number(tagValue(record, "exp")) + copiesOf(card));
        putCard(record);
      }
      cards += withWorn(cardRecord(id));
    }
    remember();
  }
  xml = replaceElement(xml, "card_list", "<card_list>" + cards + "</card_list>");
  return withPlayer(std::move(xml));
}

// A complete puzzle's reward, once: its record then says it was taken.
std::optional<StandInAnswer> SampleWorld::puzzleClaim(const StandInRequest& request) {
  const std::optional<int> id = idNumber(request.param("id"));
  std::lock_guard lock(m_mutex);
  std::string record;
  // Searches the current text and not m_userData, so a puzzle taken earlier already shows new_chk
  // 2 and fails the test below.
  for (const std::string& puzzle : blocks(currentUserData(), "puzzle"))
    if (id && number(tagValue(puzzle, "puzzle_id")) == *id) record = puzzle;
  const std::string model = id ? masterRow("puzzle", "puzzleModel", *id) : std::string();
  if (record.empty() || model.empty()) return refusal();
  const std::string pieces = tagValue(record, "puzzle_data");
  if (m_takenPuzzles.count(*id) || number(tagValue(record, "new_chk")) != 1)
    return refusal(refused::kClaimed);
  // Each '1' in the puzzle's data is a piece in place: "1101" has three. The puzzle is complete
  // when they reach the number in its master row.
  if (static_cast<int>(std::count(pieces.begin(), pieces.end(), '1')) <
      number(tagValue(model, "count")))
    return refusal(refused::kMaterial);
  m_takenPuzzles.insert(*id);
  remember();
  setField(record, "new_chk", 2);
  return answerOf(record);
}

std::optional<StandInAnswer> SampleWorld::changeDeck(const StandInRequest& request) {
  const std::optional<int> idx = deckParam(request.param("idx"));
  // Deck 3 can be deployed and emptied but not chosen as the deck in use, so it is refused here
  // though deckParam() lets it pass.
  if (!idx || *idx == 3) return refusal();
  std::lock_guard lock(m_mutex);
  m_deck = *idx;
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                            playerRecord(currentUserData()) + "</result>");
}

// The slot keeps its condition; its card id becomes 0.
std::optional<StandInAnswer> SampleWorld::releaseOne(const StandInRequest& request) {
  const std::optional<int> tab = deckParam(request.param("tab"));
  const std::optional<std::string> slot = request.param("idx");
  int index = 0;
  if (slot && slot->size() <= 2 &&
      std::all_of(slot->begin(), slot->end(), [](unsigned char c) { return std::isdigit(c); }) &&
      !slot->empty())
    index = std::stoi(*slot);
  if (!tab || index < 1 || index > 12) return refusal();
  std::lock_guard lock(m_mutex);
  std::vector<std::string> entries;
  std::stringstream in(deckOf(*tab));
  for (std::string entry; std::getline(in, entry, ',');) entries.push_back(entry);
  // Brings the list to exactly twelve places: a short one is filled with empty places and a longer
  // one is cut. The index, tested against 1 to 12 above, is then inside it.
  entries.resize(12, "0|1");
  std::string& e = entries[static_cast<std::size_t>(index - 1)];
  const auto bar = e.find('|');
  // "1003|2" becomes "0|2". An entry without a bar gets the condition 1.
  e = "0|" + (bar == std::string::npos ? std::string("1") : e.substr(bar + 1));
  std::string list;
  for (std::size_t i = 0; i < entries.size(); ++i) list += (i ? "," : "") + entries[i];
  return StandInAnswer::xml(deployAnswer(*tab, list));
}

std::optional<StandInAnswer> SampleWorld::releaseAll(const StandInRequest& request) {
  const std::optional<int> tab = deckParam(request.param("tab"));
  if (!tab) return refusal();
  std::lock_guard lock(m_mutex);
  std::string list;
  // All twelve places become "0|1", so the conditions go back to 1 here, while releaseOne() keeps
  // the one of its place.
  for (int i = 0; i < 12; ++i) list += i ? ",0|1" : "0|1";
  return StandInAnswer::xml(deployAnswer(*tab, list));
}

namespace {

// The members of a collection of the master data; none for one it lacks.
std::vector<int> collectionMembers(int idx) {
  // The row's data is a list of card ids separated by spaces. An empty result stands for an
  // unknown collection, which collectionCheck() refuses; without that refusal an empty list would
  // count as complete.
  std::vector<int> members;
  const std::string row = masterRow("collection", "collectionModel", idx, "idx");
  if (row.empty()) return members;
  std::stringstream ids(tagValue(row, "data"));
  for (std::string id; ids >> id;)
    if (const auto n = idNumber(id)) members.push_back(*n);
  return members;
}

}  // namespace

// A collection every member of which the player has had (a card lost since
// still counts) is complete.
std::optional<StandInAnswer> SampleWorld::collectionCheck(const StandInRequest& request) {
  const std::optional<int> idx = idNumber(request.param("idx"));
  const std::vector<int> members = idx ? collectionMembers(*idx) : std::vector<int> {};
  if (members.empty()) return refusal();
  std::lock_guard lock(m_mutex);
  for (int member : members)
    if (cardRecord(member).empty()) return refusal(refused::kMaterial);
  m_checkedCollections.insert(*idx);
  remember();
  return answerOf(collectionRecord(*idx, m_takenCollections.count(*idx) ? 2 : 1));
}

// The reward of a complete collection (the claimable one or one the login
// completed), once: the master row's reward paid, the record marked taken.
std::optional<StandInAnswer> SampleWorld::collectionReward(const StandInRequest& request) {
  const std::optional<int> idx = idNumber(request.param("idx"));
  const std::string row =
      idx ? masterRow("collection", "collectionModel", *idx, "idx") : std::string();
  if (row.empty()) return refusal();
  std::string grants;
  {
    std::lock_guard lock(m_mutex);
    // Taken is asked before complete, so a repeated claim hears that it was claimed. One fixed
    // collection counts as complete without a check, the others need one noted by
    // collectionCheck().
    if (m_takenCollections.count(*idx)) return refusal(refused::kClaimed);
    if (*idx != kClaimableCollection && !m_checkedCollections.count(*idx))
      return refusal(refused::kMaterial);
    m_takenCollections.insert(*idx);
    if (const auto reward = rewardOf(tagValue(row, "reward"))) {
      credit(reward->first, reward->second);
      if (reward->first == 's') grants = tagXml("reward_silver", reward->second);
      if (reward->first == 'g') grants = tagXml("reward_cash", reward->second);
    }
    remember();
  }
  // Built with the player mark, so withPlayer() fills in the fields and the reward element stands
  // behind them. It takes the lock itself, which is why the block above has ended.
  return withPlayer(
      answerXml(collectionRecord(*idx, 2) + "<player>@PLAYER@" + grants + "</player>"));
}

namespace {

std::optional<int> mailId(const std::optional<std::string>& id) {
  if (!id || id->empty() || id->size() > 9 ||
      !std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(*id);
}

// What claim-all grants for a mail's reward text, by its kind ("s0*500"
// is 500 silver); the kinds its mail carry.
std::optional<std::pair<std::string, long long>> mailGrant(const std::string& reward) {
  static const std::map<std::string, std::string> elements {
    { "s", "reward_silver" }, { "L", "reward_levelup_piece_sword" }
  };
  const auto star = reward.find('*');
  const auto element = reward.empty() ? elements.end() : elements.find(reward.substr(0, 1));
  if (star == std::string::npos || element == elements.end()) return std::nullopt;
  const int amount = number(reward.substr(star + 1));
  if (amount <= 0) return std::nullopt;
  return std::pair { element->second, static_cast<long long>(amount) };
}

}  // namespace

// "type=1" answers the reward mail (one of them about to expire), "type=2"
// the normal mail; mail claimed or deleted is gone from both.
std::optional<StandInAnswer> SampleWorld::mailList(const StandInRequest& request) const {
  const std::optional<std::string> type = request.param("type");
  if (type != "1" && type != "2") return refusal();
  std::string xml = fixtureText("game/mail/MailList-" + *type + ".xml");
  const std::string mark = "MAIL_SOON_GONE_AT";
  if (const auto at = xml.find(mark); at != std::string::npos)
    xml.replace(at, mark.size(), std::to_string(mailSoonGoneAt()));
  std::lock_guard lock(m_mutex);
  // The records are cut from the text before the loop starts. Each one is looked up again before
  // it is erased, because the earlier ones have moved those behind them.
  for (const std::string& mail : blocks(xml, "mail")) {
    const int id = number(tagValue(mail, "id"));
    if (!m_claimedMail.count(id) && !m_deletedMail.count(id)) continue;
    if (const auto at = xml.find(mail); at != std::string::npos) xml.erase(at, mail.size());
  }
  return StandInAnswer::xml(xml);
}

// The claim of a mail the world has an answer for, once; any other is
// refused.
std::optional<StandInAnswer> SampleWorld::mailClaim(const StandInRequest& request) {
  const std::optional<int> id = mailId(request.param("mail_id"));
  if (!id) return refusal();
  {
    std::lock_guard lock(m_mutex);
    if (m_claimedMail.count(*id) || m_deletedMail.count(*id)) return refusal();
  }
  // A reward text that begins with 'V' is a package, where the player chooses; it needs the picks
  // from the request and goes its own way. Other mail is paid from a recorded answer.
  for (const std::string& mail : blocks(fixtureText("game/mail/MailList-1.xml"), "mail"))
    if (number(tagValue(mail, "id")) == *id && tagValue(mail, "reward").rfind('V', 0) == 0)
      return packageMailClaim(mail, request.param("selectedList").value_or(""));
  // The file named after the mail's id decides whether it can be claimed. No file means no answer,
  // so an unknown mail is refused before anything is noted.
  std::string xml = fixtureText("game/mail/dpGetRewardOne-" + std::to_string(*id) + ".xml");
  if (xml.empty()) return refusal();
  {
    std::lock_guard lock(m_mutex);
    m_claimedMail.insert(*id);
    payGrants(xml);
  }
  return withPlayer(std::move(xml));
}

// A package mail ("V<package>*<picks>"): exactly that many picks, each a
// row of the package in the master table "packageModel_list", paid once.
std::optional<StandInAnswer> SampleWorld::packageMailClaim(const std::string& mail,
                                                           const std::string& picks) {
  const std::string reward = tagValue(mail, "reward");
  const auto star = reward.find('*');
  // For "V12*2" the package is 12 and two picks are wanted. A count below 1 is raised to 1, and a
  // reward without a star leaves the package at 0, which is refused further down.
  const int package = star == std::string::npos ? 0 : number(reward.substr(1, star - 1));
  const int wanted = star == std::string::npos ? 0 : std::max(1, number(reward.substr(star + 1)));
  std::set<std::string> rows;
  for (const std::string& row :
       blocks(tagValue(fixtureText("game/model/Detail/gacha.xml"), "packageModel_list"),
              "packageModel"))
    if (number(tagValue(row, "id")) == package) rows.insert(tagValue(row, "reward"));
  long long silver = 0;
  long long cash = 0;
  int count = 0;
  for (std::size_t from = 0; from < picks.size();) {
    // Takes the picks one by one between the commas. The last has no comma, and then the position
    // is set to the end so that the loop stops.
    const auto comma = picks.find(',', from);
    const std::string pick = picks.substr(from, comma == std::string::npos ? comma : comma - from);
    from = comma == std::string::npos ? picks.size() : comma + 1;
    const auto at = pick.find('*');
    // Only silver and dia rows are paid; any other pick is refused.
    if (!rows.count(pick) || at == std::string::npos || (pick[0] != 's' && pick[0] != 'g'))
      return refusal();
    (pick[0] == 's' ? silver : cash) += number(pick.substr(at + 1));
    ++count;
  }
  // The number of picks must match exactly, neither more nor fewer. Up to here only local sums
  // were made, so a refusal leaves the mail unclaimed.
  if (package == 0 || count != wanted) return refusal();
  // The sums go into the answer as reward fields, and payGrants() then credits what it reads
  // there. What the client is shown and what the player gets are therefore the same figures.
  std::string xml = answerXml(
      mail + "<player>@PLAYER@" + (silver > 0 ? tagXml("reward_silver", silver) : std::string()) +
      (cash > 0 ? tagXml("reward_cash", cash) : std::string()) + "</player>");
  {
    std::lock_guard lock(m_mutex);
    if (!m_claimedMail.insert(number(tagValue(mail, "id"))).second) return refusal();
    payGrants(xml);
  }
  return withPlayer(std::move(xml));
}

// The mail the fixture's claim-all pays, less what is gone, each with its
// own grant; with none left it pays nothing (the client says there is no
// mail to claim).
std::optional<StandInAnswer> SampleWorld::mailClaimAll() {
  const std::string fixture = fixtureText("game/mail/doRewardAll.xml");
  std::string paid;
  std::map<std::string, long long> grants;
  {
    std::lock_guard lock(m_mutex);
    for (const std::string& mail : blocks(tagValue(fixture, "mail_list"), "mail")) {
      const int id = number(tagValue(mail, "id"));
      // Deleted mail is passed over before the insert, so it is not noted as claimed. The insert
      // fails for mail already claimed, and that keeps it from being paid again.
      if (m_deletedMail.count(id) || !m_claimedMail.insert(id).second) continue;
      paid += mail;
      // Grants of one kind add up to a single element: two mails of 500 silver show as 1000.
      if (const auto grant = mailGrant(tagValue(mail, "reward")))
        grants[grant->first] += grant->second;
    }
    if (const auto silver = grants.find("reward_silver"); silver != grants.end())
      credit('s', silver->second);
    if (!paid.empty()) remember();
  }
  std::string granted;
  for (const auto& [element, amount] : grants)
    granted += "<" + element + ">" + std::to_string(amount) + "</" + element + ">";
  return withPlayer("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                    (paid.empty() ? std::string() : "<mail_list>" + paid + "</mail_list>") +
                    "<player>@PLAYER@" + granted + "</player></result>");
}

std::optional<StandInAnswer> SampleWorld::mailDelete(const StandInRequest& request) {
  const std::optional<int> id = mailId(request.param("mail_id"));
  if (!id) return refusal();
  {
    std::lock_guard lock(m_mutex);
    // An id that belongs to no mail is noted too and does no harm, and deleting the same mail
    // twice gives the same answer. From now on it is gone from the lists and cannot be claimed.
    m_deletedMail.insert(*id);
    remember();
  }
  return StandInAnswer::xml(fixtureText("game/mail/doDelOne.xml"));
}

std::set<int> SampleWorld::claimedMail() const {
  std::lock_guard lock(m_mutex);
  return m_claimedMail;
}

void SampleWorld::setPayVerdict(std::string verdict) {
  std::lock_guard lock(m_mutex);
  // Held until the next call or until the client's refresh action sets it to "procPay".
  // restrictCheck() hands it out word for word.
  m_payVerdict = std::move(verdict);
}

void SampleWorld::refuseVerification(bool refuse) {
  std::lock_guard lock(m_mutex);
  m_refuseVerification = refuse;
}

std::set<std::string> SampleWorld::grantedOrders() const {
  std::lock_guard lock(m_mutex);
  return m_grantedOrders;
}

int SampleWorld::grantCount() const {
  std::lock_guard lock(m_mutex);
  // Counts the orders granted since this world began and is not saved. grantedOrders() also
  // contains those from the kept file, so after a restart the two may differ.
  return m_grants;
}

std::optional<StandInAnswer> SampleWorld::restrictCheck() {
  std::lock_guard lock(m_mutex);
  return answerOf("<single_string><value1>" + xmlEscape(m_payVerdict) +
                  "</value1></single_string>");
}

// With the lock held: the player and the buy counts after `inner`.
std::string SampleWorld::purchaseAnswer(const std::string& inner) const {
  return inner + playerRecord(currentUserData()) + buyListXml(m_buyCounts);
}

std::optional<StandInAnswer> SampleWorld::verify(const std::string& order,
                                                 const std::string& product,
                                                 const std::string& resultData) {
  // The offer is looked up before the lock is taken, because offerRows() takes the same lock
  // itself.
  const std::optional<WorldOffer> offer = worldOffer(offerRows(), product);
  std::lock_guard lock(m_mutex);
  // Offers paid with dia do not come through a store and are refused here; diaBuy() sells them. An
  // order without an id could not be told from the next one, so it is refused as well.
  if (m_refuseVerification || !offer || offer->ccode == "CASH" || order.empty()) return refusal();
  // The order id decides whether to grant. A client that sends the same purchase again, after a
  // lost answer for example, gets the same success, but dia and buy count rise once.
  if (m_grantedOrders.insert(order).second) {
    ++m_grants;
    if (offer->type == 2) m_cash += offer->cash;
    ++m_buyCounts[product];
    remember();
  }
  const std::string result = "<iap_result><order_id>" + xmlEscape(order) + "</order_id><code>" +
                             xmlEscape(product) + "</code><data>" + xmlEscape(resultData) +
                             "</data><is_test>1</is_test></iap_result>";
  return answerOf(purchaseAnswer(result));
}

std::optional<StandInAnswer> SampleWorld::playVerification(const StandInRequest& request) {
  const std::optional<std::string> data = request.param("data");
  const auto receipt = data ? engine::readPlayReceipt(*data) : std::nullopt;
  // The receipt has to be readable and its signature has to match kReceiptKey before its order id
  // and product are used.
  if (!receipt || !engine::playReceiptSigned(*receipt, kReceiptKey)) return refusal();
  return verify(receipt->transactionId, receipt->productId, "");
}

std::optional<StandInAnswer> SampleWorld::oneStoreVerification(const StandInRequest& request) {
  const std::optional<std::string> data = request.param("data");
  const auto purchase = data ? engine::OneStorePurchaseData::fromJson(*data) : std::nullopt;
  if (!purchase) return refusal();
  // The store's data goes back to the client in the result as it came, whereas the Play road
  // answers an empty data field.
  return verify(purchase->purchaseId, purchase->productId, *data);
}

std::optional<StandInAnswer> SampleWorld::diaBuy(const StandInRequest& request) {
  const std::optional<std::string> code = request.param("data");
  // As in verify(), the catalogue is read before the lock, which offerRows() needs for itself.
  const std::optional<WorldOffer> offer = code ? worldOffer(offerRows(), *code) : std::nullopt;
  std::lock_guard lock(m_mutex);
  // Only offers marked "CASH" are sold for dia, at the price in money. With 300 dia and a price of
  // 100 the player keeps 200; with 90 the request is refused and nothing changes.
  if (!offer || offer->ccode != "CASH" || m_cash < offer->money) return refusal();
  m_cash -= offer->money;
  const int count = ++m_buyCounts[*code];
  remember();
  return answerOf(playerRecord(currentUserData()) + "<player_buy><key>" + xmlEscape(*code) +
                  "</key><count>" + std::to_string(count) + "</count></player_buy>");
}

// Takes the lock itself, so it must not be called by a function that already holds it. The sale
// offers follow the login's own rows.
std::string SampleWorld::offerRows() const {
  std::lock_guard lock(m_mutex);
  return tagValue(loginText(), "iap_list") + m_saleOffers;
}

std::optional<StandInAnswer> SampleWorld::saleLogin() const {
  std::lock_guard lock(m_mutex);
  // Without a running sale there is nothing to add, and no answer of its own is given for the
  // login.
  if (m_saleOffers.empty() && m_saleValues.empty()) return std::nullopt;
  std::string text = loginText();
  const auto offersEnd = text.find("</iap_list>");
  if (offersEnd == std::string::npos) return std::nullopt;
  text.insert(offersEnd, m_saleOffers);
  // Searched after the first insertion, because that has moved everything behind it. If either
  // list is absent from the login no changed text goes out at all.
  const auto valuesEnd = text.find("</v_list>");
  if (valuesEnd == std::string::npos) return std::nullopt;
  text.insert(valuesEnd, m_saleValues);
  return StandInAnswer::xml(text);
}

// One of a limited pack's stock taken before its store purchase; none left,
// or a pack without stock, is refused.
std::optional<StandInAnswer> SampleWorld::eventPackBuy(const StandInRequest& request) {
  const std::optional<std::string> key = request.param("key");
  std::lock_guard lock(m_mutex);
  auto pack = key ? m_eventPacks.find(*key) : m_eventPacks.end();
  if (pack == m_eventPacks.end() || pack->second.remain < 1) return refusal();
  --pack->second.remain;
  return answerOf(playerRecord(currentUserData()) + "<event_pack><id>" +
                  std::to_string(pack->second.id) + "</id><key>" + xmlEscape(*key) +
                  "</key><remain>" + std::to_string(pack->second.remain) +
                  "</remain></event_pack>");
}

// The duel fun event walked by what the client sends. The record stays in
// the user data, so a later login sees it; an action its state does not
// allow is refused and changes nothing.
std::optional<StandInAnswer> SampleWorld::funeventAction(const std::string& action,
                                                         const StandInRequest& request) {
  std::lock_guard lock(m_mutex);
  // A working copy of the record. The branches below change this copy, and it is written back only
  // at the end, so a refusal on the way leaves the user data as it was.
  std::string duel = "<funevent>" + tagValue(m_userData, "funevent") + "</funevent>";
  auto get = [&duel](const std::string& field) { return number(tagValue(duel, field)); };
  auto set = [&duel](const std::string& field, const std::string& value) {
    duel = replaceElement(duel, field, "<" + field + ">" + value + "</" + field + ">");
  };
  auto setInt = [&set](const std::string& field, int value) { set(field, std::to_string(value)); };
  const int state = get("state");
  std::string reward;
  if (action == "doExchangeTicket") {
    struct Kind {
      const char* type;
      const char* counter;
      int threshold;
      const char* taken;
    };
    static constexpr Kind kKinds[] = { { "1", "use_ap", 60, "get_ap_ticket" },
                                       { "2", "use_dia", 100, "get_dia_ticket" },
                                       { "3", "use_silver", 10000, "get_silver_ticket" } };
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (request.param("type") == k.type) kind = &k;
    // A ticket of a kind is given once, and only when its counter has reached the threshold: 60
    // for type 1, 100 for type 2 and 10000 for type 3.
    if (!kind || get(kind->taken) > 0 || get(kind->counter) < kind->threshold) return refusal();
    setInt(kind->taken, 1);
    setInt("ticket", get("ticket") + 1);
  } else if (action == "doEventStart") {
    // The state says which action may come next: 0 waits for a start, 1 for a result, and 2, 3 and
    // 4 are a win, a draw and a loss to be closed. A start costs one ticket.
    if (state != 0 || get("ticket") < 1) return refusal();
    setInt("ticket", get("ticket") - 1);
    setInt("state", 1);
  } else if (action == "doSelectResult") {
    const std::string result = request.param("result").value_or("");
    if (state != 1 || (result != "0" && result != "1" && result != "2")) return refusal();
    // Result "1" is a win and leads to state 2, "2" a draw and leads to 3, "0" a loss and leads to
    // 4. Anything else was refused just above.
    setInt("state", result == "1" ? 2 : result == "2" ? 3 : 4);
  } else if (action == "doEventWin") {
    if (state != 2) return refusal();
    setInt("state", 0);
    setInt("win", get("win") + 1);
    setInt("daily_win", get("daily_win") + 1);
    reward = "<reward_silver>100</reward_silver>";
  } else if (action == "doEventDraw" || action == "doEventLoseEnd") {
    if (state != (action == "doEventDraw" ? 3 : 4)) return refusal();
    setInt("state", 0);
  } else if (action == "doEventRetry") {
    // A retry is open after a loss only. It goes straight back to state 1 and costs one of the
    // remaining retries instead of a ticket.
    if (state != 4 || get("remain_retry") < 1) return refusal();
    setInt("remain_retry", get("remain_retry") - 1);
    setInt("state", 1);
  } else if (action == "doGetLastReward") {
    std::string taken = tagValue(duel, "get_last_reward");
    const auto next = taken.find('0');
    // One reward is due for every five wins, in order. With 12 wins 12 / 5 gives 2, so the first
    // two can be taken: a record of "100" has its next '0' at place 1 and passes, "110" at place 2
    // does not.
    if (next == std::string::npos || static_cast<int>(next) >= get("win") / 5) return refusal();
    taken[next] = '1';
    set("get_last_reward", taken);
    reward = "<reward_silver>500</reward_silver>";
  } else {
    return refusal();
  }
  m_userData = replaceElement(m_userData, "funevent", duel);
  // The shown reward is also what is credited. Branches without a reward leave the text empty, and
  // credit() ignores the zero that comes of it. The player is read afterwards.
  credit('s', number(tagValue(reward, "reward_silver")));
  std::string player = playerRecord(currentUserData());
  player.insert(player.size() - std::string("</player>").size(), reward);
  return answerOf(player + duel);
}

// The lucky-bag board. Its 25 blocks: 0-9 hold group 1's rewards, 10-19
// group 2's, 20-24 group 3's single one; the group totals come from the
// board's reward table. A claim takes its mission (the search, enemy and
// gift missions once each, the pockets by their goal), opens the group's
// next closed block and pays silver (1000, 2000 or 5000 by group); a claim
// the record does not allow is refused.
std::optional<StandInAnswer> SampleWorld::boardClaim(const StandInRequest& request) {
  const std::string table = fixtureText("game/model/Detail/funevent2.xml");
  // Group 3 has a single reward, so its total is fixed at 1. The totals of the first two are
  // summed from the table's quantities below.
  int totals[3] = { 0, 0, 1 };
  for (const std::string& row : blocks(table, "funevent2RewardModel")) {
    const int group = number(tagValue(row, "group_id"));
    if (group == 1 || group == 2) totals[group - 1] += number(tagValue(row, "quantity"));
  }
  static constexpr int kPay[3] = { 1000, 2000, 5000 };
  std::lock_guard lock(m_mutex);
  std::string board = "<funevent2>" + tagValue(m_userData, "funevent2") + "</funevent2>";
  auto get = [&board](const std::string& field) { return number(tagValue(board, field)); };
  auto setInt = [&board](const std::string& field, int value) {
    board = replaceElement(board, field,
                           "<" + field + ">" + std::to_string(value) + "</" + field + ">");
  };
  // A mission is met when its counter reaches the goal. Those with a taken field work once; a
  // pocket has none and can be opened again as often as its counter allows.
  struct Mission {
    const char* result;
    const char* counter;
    int goal;
    const char* taken;  // null: a pocket, spent by its goal
    int group;
  };
  static constexpr Mission kMissions[] = { { "1", "use_search", 5, "search_state", 1 },
                                           { "2", "use_enemy", 500, "enemy_state", 1 },
                                           { "3", "use_gift", 5, "gift_state", 1 },
                                           { "4", "small_pocket", 5, nullptr, 2 },
                                           { "5", "big_pocket", 7, nullptr, 3 } };
  const Mission* mission = nullptr;
  for (const Mission& m : kMissions)
    if (request.param("result") == m.result) mission = &m;
  if (!mission) return refusal();
  const std::string got = "group" + std::to_string(mission->group) + "_total_quantity";
  // Three things can refuse the claim: the counter is short of the goal, the mission was taken
  // before, or the group has already given out all its rewards.
  if (get(mission->counter) < mission->goal || (mission->taken && get(mission->taken) > 0) ||
      get(got) >= totals[mission->group - 1])
    return refusal();
  std::vector<std::string> values;
  std::stringstream split(tagValue(board, "block_state"));
  for (std::string v; std::getline(split, v, ',');) values.push_back(v);
  // Makes sure of 25 places, since the block to open is written by index and the stored list may
  // be shorter.
  values.resize(25, "0");
  const int first = (mission->group - 1) * 10;
  const int last = mission->group == 3 ? 24 : first + 9;
  int opened = -1;
  // Finds the first closed block within the group's own range; the second condition ends the loop
  // as soon as one is found.
  for (int i = first; i <= last && opened < 0; ++i)
    if (number(values[static_cast<std::size_t>(i)]) < 1) opened = i;
  if (opened < 0) return refusal();
  values[static_cast<std::size_t>(opened)] = "1";
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) joined += (i ? "," : "") + values[i];
  board = replaceElement(board, "block_state", "<block_state>" + joined + "</block_state>");
  // A mission is marked as taken and its counter stays. A pocket pays with its counter instead: 13
  // small pockets become 8.
  if (mission->taken)
    setInt(mission->taken, 1);
  else
    setInt(mission->counter, get(mission->counter) - mission->goal);
  setInt(got, get(got) + 1);
  m_userData = replaceElement(m_userData, "funevent2", board);
  credit('s', kPay[mission->group - 1]);
  // The kept copy is drawn from m_userData, so it has to follow the replacement above, or the file
  // would miss this claim.
  m_keptFunevents = funeventFields();
  remember();
  std::string player = playerRecord(currentUserData());
  player.insert(player.size() - std::string("</player>").size(),
                "<reward_silver>" + std::to_string(kPay[mission->group - 1]) + "</reward_silver>");
  return answerOf(player + board);
}

// The kill goals: a claim of group 1 to 3 needs its goal (the login's
// "MaxDailyFunevent3" or "MaxLastFunevent3") and is taken once.
std::optional<StandInAnswer> SampleWorld::killGoalClaim(bool daily, const StandInRequest& request) {
  const std::string idx = request.param("idx").value_or("");
  if (idx != "1" && idx != "2" && idx != "3") return refusal();
  const std::string goalKey = daily ? "MaxDailyFunevent3" : "MaxLastFunevent3";
  int goal = 0;
  // The goal stands among the login's values. If it is not there goal stays 0, and the test below
  // refuses the claim instead of letting a goal of zero pass.
  for (const std::string& v : blocks(loginText(), "v"))
    if (tagValue(v, "key") == goalKey) goal = number(tagValue(v, "value"));
  std::lock_guard lock(m_mutex);
  std::string goals = "<funevent3>" + tagValue(m_userData, "funevent3") + "</funevent3>";
  // The field names are put together from the kind and the group: a daily claim of group 2 reads
  // "cnt_daily2" and marks "get_reward2", the other kind "cnt_last2" and "get_last_reward2".
  const std::string count = (daily ? "cnt_daily" : "cnt_last") + idx;
  const std::string taken = (daily ? "get_reward" : "get_last_reward") + idx;
  if (goal < 1 || number(tagValue(goals, count)) < goal || number(tagValue(goals, taken)) > 0)
    return refusal();
  goals = replaceElement(goals, taken, "<" + taken + ">1</" + taken + ">");
  m_userData = replaceElement(m_userData, "funevent3", goals);
  m_keptFunevents = funeventFields();
  remember();
  return answerOf(goals);
}

// --- The rest of the catalogue: the account link, the exit, the event
// checks, the plain reads of the player's own records, the level rewards,
// the player tutorials and the claims made once ---

namespace {

StandInAnswer answerWith(const std::string& body) {
  return StandInAnswer::xml(answerXml(body));
}

// Returns the element with its tags, unlike tagValue(), so it can go into an answer as it is. The
// 3 counts the characters of the closing tag around the name. An absent element gives an empty
// text.
std::string element(const std::string& xml, const std::string& tag) {
  const auto at = xml.find("<" + tag + ">");
  const auto end = at == std::string::npos ? at : xml.find("</" + tag + ">", at);
  return end == std::string::npos ? std::string() : xml.substr(at, end + tag.size() + 3 - at);
}

}  // namespace

void SampleWorld::addCatalogueRules() {
  using Rule = StandInServer::Rule;
  // Registers everything through the fallback, so an answer set by a test comes first. The point
  // and group rewards at the end use setRule() instead.
  const auto rule = [this](const char* action, Rule r) {
    m_server.setFallbackRule(action, std::move(r));
  };
  // The account is a guest's until linked; the link is not kept.
  rule("auth/doGetUserLink", [this](const StandInRequest&) -> std::optional<StandInAnswer> {
    std::lock_guard lock(m_mutex);
    return answerWith("<single_string><value1>userLink</value1><value2>" +
                      std::string(m_linked ? "linked" : "") + "</value2></single_string>");
  });
  rule("auth/doSetUserLink", [this](const StandInRequest&) -> std::optional<StandInAnswer> {
    std::lock_guard lock(m_mutex);
    m_linked = true;
    return answerWith("<single_string><value1>success</value1></single_string>");
  });
  for (const char* action : { "auth/GameExit", "event/EventConnCheck" })
    rule(action, [](const StandInRequest&) { return std::optional(answerWith("")); });
  // The world's own lists, the same on every call.
  for (const char* action :
       { "event/EventList", "model/List", "tickerMsg/doGetTickerMsg", "player/BufList",
         "player/BufCardList", "defence/doTutorialDefence", "mail/doRead" })
    rule(action, [action](const StandInRequest&) -> std::optional<StandInAnswer> {
      const std::string text = fixtureText(std::string("game/") + action + ".xml");
      if (text.empty()) return refusal();
      return StandInAnswer::xml(text);
    });
  // The player's own records as they now are.
  struct Read {
    // The parts are the names of elements in the user data, in the order in which the answer lists
    // them. The structure is captured by value, because the loop's list does not live until a
    // request comes.
    const char* action;
    std::vector<const char*> parts;
  };
  for (const Read& read :
       { Read { "player/PlayerInfo", { "player" } }, Read { "player/doPlusResource", { "player" } },
         Read { "player/ReloadPlayerEventStage", { "player_eventStage" } },
         Read { "iap/PremiumList", { "premium_list" } },
         Read { "iap/PlayerBuyList", { "premium_list", "player_buy_list", "player" } } })
    rule(read.action, [this, read](const StandInRequest&) -> std::optional<StandInAnswer> {
      std::lock_guard lock(m_mutex);
      // The text is built once and the parts are cut from this one copy under the lock, so they
      // all show the same moment.
      const std::string user = currentUserData();
      std::string body;
      for (const char* part : read.parts) body += element(user, part);
      return answerWith(body);
    });
  // A card marked a favourite or not.
  for (const auto& [action, fav] : { std::pair { "card/doFavCard", 1 }, { "card/doUnFavCard", 0 } })
    rule(action, [this, fav](const StandInRequest& r) {
      return cardAction(r, [fav](int, std::string card) -> std::optional<std::string> {
        xml::setField(card, "is_fav", fav);
        return card;
      });
    });
  rule("trait/doSetTrait",
       [this](const StandInRequest& r) { return traitAction("trait/doSetTrait", "card_id", r); });
  // The world gives no coupon and sells no premium pass by this road; the
  // earlier expedition generation has no slot here (the current one does).
  for (const char* action :
       { "player/doCouponNew", "iap/doPremium", "search/doCancelSearch", "search/doCompleteSearch",
         "search/doGetSearchReward", "search/doSelectArmy", "search/doStartSearch" })
    rule(action, [](const StandInRequest&) { return std::optional(refusal()); });
  // A level reward of the master rows, once, from its level on.
  rule("iap/doGetLevelReward", [this](const StandInRequest& r) -> std::optional<StandInAnswer> {
    const auto id = numberParam(r, "id");
    const std::string row =
        id ? xml::masterRow("tip", "levelRewardModel", "id", static_cast<int>(*id)) : std::string();
    if (row.empty()) return refusal();
    std::lock_guard lock(m_mutex);
    // The key holds both the action and the id, because m_claimedOnce is shared by several kinds
    // of claims and equal ids would otherwise collide.
    const std::string key = "iap/doGetLevelReward:" + std::to_string(*id);
    const bool takenAtStart =
        tagValue(element(m_userData, "player_level_list"), "reward_id") == std::to_string(*id);
    // A reward can have been taken in two ways: in this world, or already in the fixture's player.
    // Either is enough to refuse it.
    if (m_claimedOnce.count(key) || takenAtStart) return refusal(refused::kClaimed);
    if (playerNumber("level") < number(tagValue(row, "level"))) return refusal(refused::kClaimed);
    std::string grants;
    if (const auto reward = rewardOf(tagValue(row, "reward"))) {
      // Credited before the player is read for the answer, so the new silver or dia is already in
      // the record and the grants only tell the client what was added.
      credit(reward->first, reward->second);
      if (reward->first == 's') grants += tagXml("reward_silver", reward->second);
      if (reward->first == 'g') grants += tagXml("reward_cash", reward->second);
    }
    m_claimedOnce.insert(key);
    remember();
    std::string player = playerRecord(currentUserData());
    if (const auto end = player.rfind("</player>"); end != std::string::npos)
      player.insert(end, grants);
    return answerWith(player + "<player_level>" + tagXml("reward_id", *id) + "<level>" +
                      tagValue(row, "level") + "</level></player_level>");
  });
  // A mode's first-visit tutorial, done once and kept.
  rule("player/doCompletePlayerTutorial",
       [this](const StandInRequest& r) -> std::optional<StandInAnswer> {
         const std::string type = r.param("tutorial_type").value_or("");
         // Four modes have such a tutorial; other names are refused, so they do not get into the
         // answer's list. Sending the same one again changes nothing, since the set holds it once.
         if (type != "tower" && type != "pvp" && type != "infinite" && type != "search")
           return refusal();
         std::lock_guard lock(m_mutex);
         m_claimedOnce.insert("tutorial:" + type);
         remember();
         return answerWith(playerTutorials() + playerRecord(currentUserData()));
       });
  // The point rewards and the event and main groups pay once each.
  for (const auto& [action, param] : { std::pair { "quest2/getDailyPointReward", "rewardId" },
                                       { "quest2/getWeeklyPointReward", "rewardId" },
                                       { "quest2/doCompleteEvent", "group_id" },
                                       { "quest2/doCompleteMain", "groupId" } })
    m_server.setRule(
        action, [this, action, param](const StandInRequest& r) -> std::optional<StandInAnswer> {
          const auto id = numberParam(r, param);
          if (!id) return refusal();
          // The action's name is part of the key, so reward 1 of the daily points and reward 1 of
          // the weekly points are separate claims.
          const std::string key = std::string(action) + ":" + std::to_string(*id);
          {
            std::lock_guard lock(m_mutex);
            // Noted before the payment and inside a block of its own, because grantedAnswer()
            // takes the lock again. A second request that arrives in between already finds the
            // claim and is refused.
            if (!m_claimedOnce.insert(key).second) return refusal(refused::kClaimed);
            remember();
          }
          return grantedAnswer(action);
        });
}

std::string SampleWorld::playerTutorials() const {
  std::string out = "<player_tutorial_list>";
  // The set also holds other claims, so only keys with this prefix are listed; the 9 is its
  // length, and "tutorial:tower" yields "tower". Expects the lock to be held.
  for (const std::string& key : m_claimedOnce)
    if (key.rfind("tutorial:", 0) == 0)
      out += "<player_tutorial><tutorialType>" + key.substr(9) +
             "</tutorialType><state>1</state></player_tutorial>";
  return out + "</player_tutorial_list>";
}

}  // namespace testkit
