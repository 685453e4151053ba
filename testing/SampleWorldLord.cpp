// The sample world's lords and research: the player's lords, lord points
// and research levels as the world holds them (kept beside the data folder
// with the rest), and the "lord/..." actions and "player/doResearch"
// answered from that state against the master data: an open needs a lord
// that can be opened, a level-up a next level and its lord points, a reset
// a level above 1 and its dia (it gives back the lord points of the levels
// below), a research its next level, the player's level and its silver.
// What the master data or the state does not allow is refused (code 3) and
// changes nothing.

#include <map>
#include <string>

#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace testkit {

namespace {

using xml::blocks;
using xml::number;
using xml::readFile;
using xml::tagValue;

// A master file's text is read on the first call for its name and then kept for the life of the
// process. References handed out stay good as further tables are added, since a std::map does not
// move its entries. The map has no lock of its own; lordAction and research reach it with m_mutex
// held.
const std::string& masterTable(const char* name) {
  static std::map<std::string, std::string> tables;
  auto& text = tables[name];
  // An empty text counts as not loaded, so a read that gave nothing is tried again on the next
  // call.
  if (text.empty())
    text = readFile(SampleWorld::fixtureRoot() / "game" / "model" / "Detail" /
                    (std::string(name) + ".xml"));
  return text;
}

// The master row of a lord's level, or empty.
std::string lordLevelRow(int lord, int level) {
  for (const std::string& row : blocks(masterTable("lord"), "lordLevelModel"))
    if (number(tagValue(row, "lord_id")) == lord && number(tagValue(row, "lord_level")) == level)
      return row;
  // lordAction takes an empty row for level + 1 to mean that the lord is at its top level.
  return {};
}

// The row of a level holds what the step to the next level takes: next_cost in silver and
// req_level, the player level needed. The first purchase of a research therefore needs a row for
// level 0.
std::string researchRow(int id, int level) {
  for (const std::string& row : blocks(masterTable("research"), "researchModel"))
    if (number(tagValue(row, "id")) == id && number(tagValue(row, "level")) == level) return row;
  return {};
}

// A reward text's amount when it is of the letter, else 0 ("R0*20").
int amountOf(const std::string& reward, char letter) {
  // For "R0*20" and 'R' the text after the star is "20", giving 20; the same text asked for 'g'
  // gives 0. What stands between the letter and the star is not looked at.
  if (reward.size() < 3 || reward[0] != letter) return 0;
  const auto star = reward.find('*');
  return star == std::string::npos ? 0 : number(reward.substr(star + 1));
}

// key(3, "level") gives "lord3_level". The ending matters: the select action finds its entries by
// "_selected".
std::string key(int lord, const char* what) {
  return "lord" + std::to_string(lord) + "_" + what;
}

StandInAnswer refusedAnswer(const char* why = refused::kRequest) {
  return StandInAnswer::xml(refusalXml(why));
}

}  // namespace

// Copies levels and states out of m_userData into m_growth, which the actions then work on;
// applyGrowth carries the changes back. The lock covers the copying alone, as the rules registered
// below take it themselves when they run.
void SampleWorld::installGrowth() {
  {
    std::lock_guard lock(m_mutex);
    for (const std::string& lord : blocks(m_userData, "player_lord")) {
      const int id = number(tagValue(lord, "lord_id"));
      m_growth[key(id, "level")] = number(tagValue(lord, "lord_level"));
      m_growth[key(id, "state")] = number(tagValue(lord, "open_state"));
      m_growth[key(id, "selected")] = number(tagValue(lord, "selected"));
    }
    for (const std::string& research : blocks(m_userData, "research"))
      m_growth["research" + tagValue(research, "research_id")] =
          number(tagValue(research, "level"));
  }
  for (const char* action :
       { "lord/DoOpenLord", "lord/DoLevelupLord", "lord/DoSelectLord", "lord/DoResetLord" })
    m_server.setFallbackRule(
        action, [this, action](const StandInRequest& r) { return lordAction(action, r); });
  m_server.setFallbackRule("lord/DoCheckOpenLord", [this](const StandInRequest&) {
    std::lock_guard lock(m_mutex);
    return std::optional(StandInAnswer::xml(answerXml(lordListXml())));
  });
  m_server.setFallbackRule("player/doResearch",
                           [this](const StandInRequest& r) { return research(r); });
}

std::string SampleWorld::lordXml(int lord) const {
  const auto at = [&](const char* what) {
    const auto it = m_growth.find(key(lord, what));
    return it == m_growth.end() ? 0 : it->second;
  };
  return "<player_lord><player_id>2001</player_id>" + tagXml("lord_id", lord) +
         tagXml("lord_level", at("level")) + tagXml("open_state", at("state")) +
         tagXml("selected", at("selected")) + "<cond_count>1</cond_count></player_lord>";
}

// The user data decides which lords are listed and in what order, while their figures come from
// m_growth. Needs the lock held.
std::string SampleWorld::lordListXml() const {
  std::string list = "<player_lord_list>";
  for (const std::string& lord : blocks(m_userData, "player_lord"))
    list += lordXml(number(tagValue(lord, "lord_id")));
  return list + "</player_lord_list>";
}

// Writes m_growth back into the user data's text, with the lock held. Without it an accepted
// action would change the kept numbers but not the lord list and research records in m_userData.
void SampleWorld::applyGrowth() {
  const std::string open = "<player_lord_list>";
  const std::string close = "</player_lord_list>";
  const auto from = m_userData.find(open);
  const auto to = from == std::string::npos ? from : m_userData.find(close, from);
  if (to != std::string::npos) m_userData.replace(from, to + close.size() - from, lordListXml());
  for (const std::string& research : blocks(m_userData, "research")) {
    const std::string id = tagValue(research, "research_id");
    const auto level = m_growth.find("research" + id);
    if (level == m_growth.end()) continue;
    const std::string now = "<research><research_id>" + id + "</research_id>" +
                            tagXml("level", level->second) + "</research>";
    m_userData.replace(m_userData.find(research), research.size(), now);
  }
  // The entry exists once a level-up or a reset has set it; until then the user data's own lord
  // points stand.
  if (const auto points = m_growth.find("lord_point"); points != m_growth.end())
    setPlayerNumber("lord_point", points->second);
}

std::optional<StandInAnswer> SampleWorld::lordAction(const std::string& action,
                                                     const StandInRequest& request) {
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    const int lord = number(request.param("lordId").value_or(""));
    // Checked before the [] lookups below, which would otherwise create entries for a lord the
    // player does not have.
    if (!m_growth.contains(key(lord, "state"))) return refusedAnswer();
    // Both references outlive the later insertion of "lord_point", because adding an entry to a
    // standard map leaves references to the others valid.
    int& level = m_growth[key(lord, "level")];
    int& state = m_growth[key(lord, "state")];
    // State 1 can be opened and state 2 is open; DoOpenLord moves a lord from the one to the
    // other.
    const bool open = state == 2;
    if (action == "lord/DoOpenLord") {
      if (state != 1) return refusedAnswer();
      state = 2;
      answer = lordXml(lord);
    } else if (action == "lord/DoLevelupLord") {
      const std::string row = lordLevelRow(lord, level);
      const int cost = amountOf(tagValue(row, "level_up_cost"), 'R');
      const int points = playerNumber("lord_point");
      // The cost is the current level's, while the row above it must exist too. All refusals come
      // before the first write, so a refused level-up leaves points and level alone.
      if (!open || cost <= 0 || lordLevelRow(lord, level + 1).empty()) return refusedAnswer();
      if (points < cost) return refusedAnswer(refused::kMaterial);
      setPlayerNumber("lord_point", points - cost);
      // Kept beside the player's record so that applyGrowth sets the same figure again. With 50
      // points and a cost of 20 both hold 30; exactly 20 points would be enough and leave 0.
      m_growth["lord_point"] = points - cost;
      ++level;
      answer = "<player>@PLAYER@</player>" + lordXml(lord);
    } else if (action == "lord/DoSelectLord") {
      if (!open) return refusedAnswer();
      // Sets the chosen lord to 1 and the others to 0 in one pass, so one lord at most is
      // selected.
      for (auto& [name, value] : m_growth)
        if (name.ends_with("_selected")) value = name == key(lord, "selected") ? 1 : 0;
      answer = lordListXml();
    } else {
      const int sent = number(request.param("lordLevel").value_or(""));
      const std::string row = lordLevelRow(lord, level);
      // The client must name the level it is resetting from. A repeated request is refused, since
      // the first one left the lord at level 1.
      if (!open || level <= 1 || sent != level || row.empty()) return refusedAnswer();
      // Paying comes after the other checks, so a refused reset costs nothing; a null from pay
      // means the price was met.
      if (const char* lack = pay('g', amountOf(tagValue(row, "init_cost"), 'g')))
        return refusedAnswer(lack);
      int back = 0;
      // Sums the steps already climbed: from level 4 with costs of 20, 30 and 40 on rows 1 to 3,
      // 90 points come back. The current level's own cost was not yet paid and is left out.
      for (int l = 1; l < level; ++l)
        back += amountOf(tagValue(lordLevelRow(lord, l), "level_up_cost"), 'R');
      const int points = playerNumber("lord_point") + back;
      setPlayerNumber("lord_point", points);
      m_growth["lord_point"] = points;
      level = 1;
      answer = "<player>@PLAYER@</player>" + lordXml(lord);
    }
    applyGrowth();
    remember();
  }
  return withPlayer(answerXml(answer));
}

std::optional<StandInAnswer> SampleWorld::research(const StandInRequest& request) {
  std::string answer;
  {
    std::lock_guard lock(m_mutex);
    const int id = number(request.param("id").value_or(""));
    // This lookup creates an entry at 0 for a research not bought before, which the first purchase
    // then raises to 1.
    int& level = m_growth["research" + std::to_string(id)];
    const std::string row = researchRow(id, level);
    if (row.empty() || researchRow(id, level + 1).empty() ||
        playerNumber("level") < number(tagValue(row, "req_level"))) {
      // Takes back the entry just created for an id without a master row. The level reference is
      // dead after this, so the function must return without using it.
      if (level == 0 && row.empty()) m_growth.erase("research" + std::to_string(id));
      return refusedAnswer();
    }
    if (const char* lack = pay('s', number(tagValue(row, "next_cost")))) return refusedAnswer(lack);
    ++level;
    // A research new to the player gets a record at level 0 first, because applyGrowth rewrites
    // records that exist and adds none. The "<" after the id keeps 7 from matching 70.
    if (blocks(m_userData, "research").empty() ||
        m_userData.find("<research_id>" + std::to_string(id) + "<") == std::string::npos) {
      const auto at = m_userData.find("</research_list>");
      if (at != std::string::npos)
        m_userData.insert(at, "<research><research_id>" + std::to_string(id) +
                                  "</research_id><level>0</level></research>");
    }
    applyGrowth();
    remember();
    // The recorded answer adds the quests the purchase reaches.
    std::string recorded = readFile(fixtureRoot() / "game" / "player" / "doResearch.xml");
    const auto quests = blocks(recorded, "quest2_list");
    answer = "<player>@PLAYER@</player><research>" + tagXml("research_id", id) +
             tagXml("level", level) + "</research>" + (quests.empty() ? "" : quests[0]);
  }
  return withPlayer(answerXml(answer));
}

}  // namespace testkit
