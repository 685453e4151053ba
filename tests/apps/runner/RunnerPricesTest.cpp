// The runner's main job in its own sample world, watched at every answer:
// where an action takes currency from the player, the price the screen drew
// when the player tapped (still drawn while the answer comes in) is the
// amount the world took.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/client/MainJob.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Http.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace {

namespace fs = std::filesystem;
namespace xml = testkit::xml;

// What an action may spend: a record of the player's own and its field.
struct Currency {
  const char* record;
  const char* field;
};
const Currency kCurrencies[] = {
  { "player", "silver" },          { "player", "cash" },
  { "player", "lord_point" },      { "player", "vigor" },
  { "player", "infinite_key" },    { "player_tower", "key_point" },
  { "player_gacha", "point1" },    { "player_gacha", "gacha_point" },
};

struct Drawn {
  std::string name;
  std::string text;
};

// The action of a request's address ("card/doLevelup").
std::string actionOf(const std::string& url) {
  std::string path = url.substr(0, url.find('?'));
  const auto scheme = path.find("://");
  if (scheme != std::string::npos) path = path.substr(path.find('/', scheme + 3) + 1);
  const auto last = path.rfind('/');
  const auto before = last == std::string::npos ? std::string::npos : path.rfind('/', last - 1);
  return before == std::string::npos ? path : path.substr(before + 1);
}

// The whole number a drawn text shows ("1,000", "x 50"), none when it
// shows none or more than one.
std::optional<long long> shownNumber(const std::string& text) {
  std::optional<long long> found;
  std::string digits;
  bool inNumber = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c >= '0' && c <= '9') {
      digits += c;
      inNumber = true;
    } else if (c == ',' && inNumber) {
      continue;
    } else if (inNumber) {
      if (found) return std::nullopt;
      found = std::stoll(digits.substr(0, 15));
      digits.clear();
      inNumber = false;
    }
  }
  return found;
}

// Every text drawn on the loaded scenes, by its object's name.
std::vector<Drawn> drawnTexts() {
  std::vector<Drawn> out;
  for (engine::Scene* scene : engine::Engine::get().scenes())
    for (const auto& root : scene->roots())
      if (root && root->activeInHierarchy())
        for (engine::Text* t : root->getComponentsInChildren<engine::Text>())
          if (t->object()->activeInHierarchy() && !t->text().empty())
            out.push_back({ t->object()->name(), t->text() });
  return out;
}

struct Spent {
  std::string action;
  std::string currency;
  long long amount { 0 };
  std::vector<Drawn> drawn;
};

TEST(RunnerPricesTest, EveryPriceTheMainJobPaysIsThePriceItsScreenDrew) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-prices-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  MainJob::Options options;
  options.dataFolder = data;
  options.settingsFile = CLIENT_RUNNER_SETTINGS;
  options.sceneFolder = fs::path(CLIENT_ASSETS_DIR) / "scenes";
  options.resourcesFolder = fs::path(CLIENT_ASSETS_DIR) / "resources";
  options.quiet = true;
  engine::Resources::setRoot(options.resourcesFolder);
  std::map<std::string, long long> held;
  std::string ownId;
  std::vector<Spent> spent;
  options.answered = [&](const engine::HttpRequest& request) {
    if (!request.ok()) return;
    // The player's own record: the first one the login's user data gave;
    // lists of other players (rankings, guild members) are not it.
    const std::string action = actionOf(request.requestSpec().url);
    const std::string player = xml::tagValue(request.text(), "player");
    const std::string id = xml::tagValue(player, "id");
    if (ownId.empty() && action == "auth/UserData") ownId = id;
    for (const Currency& c : kCurrencies) {
      const std::string record = xml::tagValue(request.text(), c.record);
      if (record.empty() || (std::string(c.record) == "player" && id != ownId)) continue;
      const std::string value = xml::tagValue(record, c.field);
      if (value.empty()) continue;
      const std::string key = std::string(c.record) + "." + c.field;
      const long long now = xml::number(value);
      if (const auto was = held.find(key); was != held.end() && now < was->second)
        spent.push_back({ action, key, was->second - now, drawnTexts() });
      held[key] = now;
    }
  };
  std::ostringstream trace;
  const int exit = MainJob(options).run(trace);
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  ASSERT_EQ(exit, 0) << trace.str();
  std::set<std::string> priced;
  for (const Spent& s : spent) {
    priced.insert(s.action);
    std::string seen;
    bool drawn = false;
    for (const Drawn& d : s.drawn) {
      seen += "  " + d.name + ": " + d.text + "\n";
      if (shownNumber(d.text) == s.amount) drawn = true;
    }
    EXPECT_TRUE(drawn) << s.action << " took " << s.amount << " " << s.currency
                       << "; drawn when tapped:\n"
                       << seen;
  }
  std::string list;
  for (const std::string& a : priced) list += a + " ";
  std::cout << "[prices] " << list << "\n";
}

}  // namespace
