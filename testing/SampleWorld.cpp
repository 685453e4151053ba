#include "testing/SampleWorld.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"

namespace testkit {

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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
  const std::string empty = "<name></name>";
  const auto at = xml.find(empty);
  if (at != std::string::npos)
    xml.replace(at, empty.size(), "<name>" + xmlEscape(name) + "</name>");
  return xml;
}

std::string playerRecord(const std::string& userData) {
  const auto from = userData.find("<player>");
  const auto to = userData.find("</player>");
  if (from == std::string::npos || to == std::string::npos) return "<player></player>";
  return userData.substr(from, to + 9 - from);
}

StandInAnswer refusal() {
  return StandInAnswer::xml(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><message type=\"3\">"
      "ID_COMMON_CONST_MSG_REQUEST_ERROR</message></result>");
}

std::string collectionRecord(int idx, int chkReward = 1) {
  return "<collection><type>card</type><idx>" + std::to_string(idx) +
         "</idx><collect_data>11</collect_data><chk_reward>" + std::to_string(chkReward) +
         "</chk_reward></collection>";
}

// A kept name is what "auth/doMake" would accept: not empty, one line, and
// of a size a name field can hold.
constexpr std::size_t kLongestName = 256;

bool usableName(const std::string& name) {
  return !name.empty() && name.size() <= kLongestName &&
         name.find_first_of("\r\n") == std::string::npos;
}

std::optional<int> wholeParam(const StandInRequest& request, const char* name) {
  const std::optional<std::string> text = request.param(name);
  int value = 0;
  if (!text || text->empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

bool isTableKey(const std::string& key) {
  if (key.empty() || key.size() > 64) return false;
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

// The world's clock as its login answer tells it (the client learns its
// offset to the server from it at every login).
std::int64_t worldLoginTime() {
  const std::string login = readFile(SampleWorld::fixtureRoot() / "game" / "auth" / "Login.xml");
  const auto from = login.find("<time>");
  const auto to = login.find("</time>");
  if (from == std::string::npos || to == std::string::npos) return engine::Clock::unixSeconds();
  return std::stoll(login.substr(from + 6, to - from - 6));
}

// The user data with the banquet buff's end a few seconds after the login.
std::string withBanquetEnd(std::string xml) {
  const std::string mark = "BANQUET_BUF_END_AT";
  const auto at = xml.find(mark);
  if (at != std::string::npos)
    xml.replace(at, mark.size(), std::to_string(SampleWorld::banquetBufEnd()));
  return xml;
}

// Written whole or not at all: a run killed mid-write leaves the old name.
void keepName(const std::filesystem::path& file, const std::string& name) {
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << name;
    if (!out.flush()) {
      std::fprintf(stderr, "[sample world] cannot write %s\n", part.string().c_str());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec)
    std::fprintf(stderr, "[sample world] cannot keep %s: %s\n", file.string().c_str(),
                 ec.message().c_str());
}

}  // namespace

// "model/Detail?key=K" answers the table text of game/model/Detail/K.xml.
std::optional<StandInAnswer> SampleWorld::tableText(const StandInRequest& request) {
  const std::optional<std::string> key = request.param("key");
  if (!key || !isTableKey(*key)) return StandInAnswer::text("no such table", 404);
  const std::filesystem::path file = fixtureRoot() / "game" / "model" / "Detail" / (*key + ".xml");
  if (!std::filesystem::is_regular_file(file)) return StandInAnswer::text("no such table", 404);
  return StandInAnswer::xml(readFile(file));
}

std::optional<StandInAnswer> SampleWorld::stageStart(const StandInRequest& request) {
  const std::optional<std::string> idx = request.param("idx");
  if (request.param("section_id") != "1" || request.param("type") != "1" ||
      (idx != "1" && idx != "2"))
    return std::nullopt;
  return StandInAnswer::xml(stageStartText(*idx == "1" ? 1 : 2));
}

std::string SampleWorld::stageStartText(int stage, const std::string& stageReward) {
  // One deck for both; each stage has its own key and stage record.
  std::string xml = fixtureText("game/defence/doDefence-1-1.xml");
  const std::string idx = std::to_string(stage);
  for (const std::string from : { "k-1-1", "<stage_idx>1</stage_idx>" }) {
    std::string to = from;
    to.replace(to.find('1', from[0] == 'k' ? 4 : 0), 1, idx);
    if (const auto at = xml.find(from); at != std::string::npos) xml.replace(at, from.size(), to);
  }
  const std::string reward = "<stage_reward>000</stage_reward>";
  if (const auto at = xml.find(reward); at != std::string::npos)
    xml.replace(at, reward.size(), "<stage_reward>" + xmlEscape(stageReward) + "</stage_reward>");
  return xml;
}

std::optional<StandInAnswer> SampleWorld::stageEnd(const StandInRequest& request) {
  const std::optional<std::string> result = request.param("result");
  if (result == "1") {
    const std::optional<int> idx = wholeParam(request, "idx");
    if (request.param("section_id") == "1" && idx && *idx >= 1 && *idx < 1000) {
      std::lock_guard lock(m_mutex);
      m_lastStage = std::max(m_lastStage, *idx + 1);
      if (!m_memoryFile.empty() && m_name && usableName(*m_name))
        keepName(m_memoryFile, *m_name + "\n" + std::to_string(m_lastStage));
    }
    return std::nullopt;
  }
  if (result == "2") return StandInAnswer::xml(fixtureText("game/defence/doDefenceEnd-lose.xml"));
  return refusal();
}

std::int64_t SampleWorld::banquetBufEnd() {
  return worldLoginTime() + kBanquetBufSeconds;
}

std::filesystem::path SampleWorld::fixtureRoot() {
  return std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "server";
}

std::string SampleWorld::fixtureText(const std::filesystem::path& relative) {
  return readFile(fixtureRoot() / relative);
}

std::filesystem::path SampleWorld::bundleFolder() {
  return fixtureRoot() / "titlebundles";
}

SampleWorld::SampleWorld() : m_server(StandInServer::Options { fixtureRoot(), "/game/" }) {
  m_userData = readFile(fixtureRoot() / "game" / "auth" / "UserData.xml");
  m_server.mount("/bundles", bundleFolder());
  m_server.setRule("auth/doMake", [this](const StandInRequest& r) { return makeName(r); });
  m_server.setRule("auth/UserData", [this](const StandInRequest& r) { return userData(r); });
  m_server.setRule("model/Detail", [](const StandInRequest& r) { return tableText(r); });
  m_server.setRule("player/doDeploy", [this](const StandInRequest& r) { return deploy(r); });
  m_server.setRule("card/doDeployAuto",
                   [](const StandInRequest&) { return std::optional<StandInAnswer>(refusal()); });
  m_server.setRule("card/CollectionCheck",
                   [this](const StandInRequest& r) { return collectionCheck(r); });
  m_server.setRule("card/getCollectionReward",
                   [this](const StandInRequest& r) { return collectionReward(r); });
  for (const char* action :
       { "quest2/doComplete", "quest2/doCompleteGroup", "quest2/doCompleteEvent",
         "quest2/doCompleteMain", "quest2/getDailyPointReward", "quest2/getWeeklyPointReward",
         "quest2/doRefreshWeeklyQuest" })
    m_server.setRule(action, [this, action](const StandInRequest&) { return questAnswer(action); });
  // Behind the answers tests set: stage 1-1's own start, and an end answer
  // that follows the result sent.
  m_server.setFallbackRule("defence/doDefence",
                           [](const StandInRequest& r) { return stageStart(r); });
  m_server.setFallbackRule("defence/doDefenceEnd",
                           [this](const StandInRequest& r) { return stageEnd(r); });
  m_server.setRule("quest2/checkReady",
                   [](const StandInRequest& r) -> std::optional<StandInAnswer> {
                     if (r.param("qcode") == std::to_string(kRefusedReachQuest)) return refusal();
                     return std::nullopt;
                   });
}

SampleWorld::~SampleWorld() {
  stop();
}

bool SampleWorld::start() {
  return m_server.start();
}

void SampleWorld::stop() {
  if (m_server.running()) m_server.stop();
}

std::optional<std::string> SampleWorld::playerName() const {
  std::lock_guard lock(m_mutex);
  return m_name;
}

std::filesystem::path SampleWorld::memoryFileFor(const std::filesystem::path& dataFolder) {
  std::filesystem::path folder = dataFolder.lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  return folder.parent_path() / (folder.filename().string() + ".sample-player");
}

void SampleWorld::rememberPlayerBeside(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = memoryFileFor(dataFolder);
  std::error_code ec;
  std::optional<std::string> kept;
  int lastStage = 1;
  if (std::filesystem::is_regular_file(file, ec) &&
      std::filesystem::file_size(file, ec) <= kLongestName + 8 && !ec) {
    // The name, then (once a stage was won) the stage line.
    std::string name = readFile(file);
    bool usable = true;
    if (const auto cut = name.find('\n'); cut != std::string::npos) {
      const std::string line = name.substr(cut + 1);
      int stage = 0;
      const auto read = std::from_chars(line.data(), line.data() + line.size(), stage);
      usable = read.ec == std::errc() && read.ptr == line.data() + line.size() && stage >= 1 &&
               stage < 1000;
      if (usable) lastStage = stage;
      name.resize(cut);
    }
    if (usable && usableName(name)) kept = std::move(name);
  }
  std::lock_guard lock(m_mutex);
  m_memoryFile = file;
  if (kept) m_name = std::move(kept);
  m_lastStage = lastStage;
}

std::optional<StandInAnswer> SampleWorld::makeName(const StandInRequest& request) {
  const std::optional<std::string> name = request.param("name");
  if (!name || name->empty())
    return StandInAnswer::xml(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><message type=\"3\">"
        "ID_COMMON_CONST_MSG_GAME_ID_ERROR</message></result>");
  std::lock_guard lock(m_mutex);
  m_name = *name;
  if (!m_memoryFile.empty() && usableName(*name)) keepName(m_memoryFile, *name);
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                            playerRecord(withName(m_userData, *name)) + "</result>");
}

std::string SampleWorld::currentUserData() const {
  std::string xml = m_name ? withName(m_userData, *m_name) : m_userData;
  const std::string first = "<last_stage>1</last_stage>";
  if (const auto at = xml.find(first); at != std::string::npos)
    xml.replace(at, first.size(), "<last_stage>" + std::to_string(m_lastStage) + "</last_stage>");
  std::string checked;
  for (int idx : m_checkedCollections)
    checked += collectionRecord(idx, m_takenCollections.count(idx) ? 2 : 1);
  const auto end = xml.find("</collection_list>");
  if (end != std::string::npos) xml.insert(end, checked);
  return xml;
}

// The fixture answer with the current player record in place of @PLAYER@
// (its reward fields follow in the fixture).
std::optional<StandInAnswer> SampleWorld::questAnswer(const std::string& action) const {
  std::string xml = fixtureText("game/" + action + ".xml");
  if (xml.empty()) return std::nullopt;
  std::string player;
  {
    std::lock_guard lock(m_mutex);
    player = playerRecord(currentUserData());
  }
  const std::string open = "<player>";
  const std::string close = "</player>";
  const std::string inner =
      player.size() >= open.size() + close.size()
          ? player.substr(open.size(), player.size() - open.size() - close.size())
          : std::string();
  const auto at = xml.find("@PLAYER@");
  if (at != std::string::npos) xml.replace(at, 8, inner);
  return StandInAnswer::xml(xml);
}

std::optional<StandInAnswer> SampleWorld::userData(const StandInRequest&) {
  std::lock_guard lock(m_mutex);
  // The banquet buff's end is filled in from the world's login time.
  return StandInAnswer::xml(withBanquetEnd(currentUserData()));
}

std::optional<StandInAnswer> SampleWorld::deploy(const StandInRequest& request) {
  const std::optional<std::string> idx = request.param("idx");
  const std::optional<std::string> rest = request.param("rest");
  if (!idx || !rest || (*idx != "1" && *idx != "2" && *idx != "3")) return refusal();
  std::lock_guard lock(m_mutex);
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                            playerRecord(currentUserData()) + "<deploy><idx>" + *idx +
                            "</idx><card_list>" + xmlEscape(*rest) +
                            "</card_list></deploy></result>");
}

std::optional<StandInAnswer> SampleWorld::collectionCheck(const StandInRequest& request) {
  const std::optional<std::string> idx = request.param("idx");
  int value = 0;
  if (!idx || idx->empty() || idx->size() > 9 ||
      !std::all_of(idx->begin(), idx->end(), [](unsigned char c) { return std::isdigit(c); }))
    return refusal();
  value = std::stoi(*idx);
  std::lock_guard lock(m_mutex);
  m_checkedCollections.insert(value);
  return StandInAnswer::xml("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" +
                            collectionRecord(value) + "</result>");
}

// The reward of a complete collection (the claimable one or one the login
// completed): the fixture's grant, with that collection's record marked
// taken. Other collections get the fixture.
std::optional<StandInAnswer> SampleWorld::collectionReward(const StandInRequest& request) {
  const std::optional<std::string> param = request.param("idx");
  if (!param || param->empty() || param->size() > 9 ||
      !std::all_of(param->begin(), param->end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const int idx = std::stoi(*param);
  {
    std::lock_guard lock(m_mutex);
    if (idx != kClaimableCollection && !m_checkedCollections.count(idx)) return std::nullopt;
    m_takenCollections.insert(idx);
  }
  std::string xml = fixtureText("game/card/getCollectionReward.xml");
  const auto from = xml.find("<collection>");
  const auto to = xml.find("</collection>");
  if (from == std::string::npos || to == std::string::npos) return std::nullopt;
  xml.replace(from, to + std::string_view("</collection>").size() - from, collectionRecord(idx, 2));
  return StandInAnswer::xml(xml);
}

}  // namespace testkit
