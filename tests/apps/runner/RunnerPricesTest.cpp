// The runner's main job in its own sample world, watched at every answer:
// where an action takes currency from the player, the price the screen drew
// when the player tapped (still drawn while the answer comes in) is the
// amount the world took.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
#include "protocol/Comm.h"
#include "protocol/Response.h"
#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"

namespace {

namespace fs = std::filesystem;
namespace xml = testkit::xml;

// What an action may spend: a field of one of the player's own records,
// or of each record of a list, told apart by its key field.
struct Currency {
  const char* record;
  const char* field;
  const char* key { nullptr };
};
const Currency kCurrencies[] = {
  { "player", { "silver" } },
  { "player", { "cash" } },
  { "player", { "lord_point" } },
  { "player", { "vigor" } },
  { "player", { "infinite_key" } },
  { "player_tower", { "key_point" } },
  { "player_gacha", "point1" },
  { "player_gacha", { "gacha_point" } },
  { "card", "piece", "card_id" },
  { "gift", "count", "gift_id" },
  { "player_equip_material", "count", "material_id" },
};

struct Drawn {
  std::string name;
  std::string path;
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
            out.push_back({ t->object()->name(), t->object()->path(), t->text() });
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
  std::map<std::string, std::vector<Drawn>> tapped;
  options.answered = [&](const engine::HttpRequest& request) {
    if (!request.ok()) return;
    // The player's own record: the first one the login's user data gave;
    // lists of other players (rankings, guild members) are not it.
    const std::string action = actionOf(request.requestSpec().url);
    const std::string player = xml::tagValue(request.text(), "player");
    const std::string id = xml::tagValue(player, "id");
    if (ownId.empty() && action == "auth/UserData") ownId = id;
    // Master tables hold rows of the same names, not the player's.
    if (action.rfind("model/", 0) == 0) return;
    const auto look = [&](const std::string& key, const std::string& value) {
      if (value.empty()) return;
      const long long now = xml::number(value);
      if (const auto was = held.find(key); was != held.end() && now < was->second) {
        std::vector<Drawn> drawn = tapped[action];
        for (Drawn& d : drawnTexts()) drawn.push_back(std::move(d));
        spent.push_back({ action, key, was->second - now, std::move(drawn) });
      }
      held[key] = now;
    };
    for (const Currency& c : kCurrencies) {
      const std::string name = std::string(c.record) + "." + c.field;
      if (c.key) {
        for (const std::string& row : xml::blocks(request.text(), c.record))
          if (const std::string of = xml::tagValue(row, c.key); !of.empty())
            look(name + "[" + of + "]", xml::tagValue(row, c.field));
        continue;
      }
      const std::string record = xml::tagValue(request.text(), c.record);
      if (record.empty() || (std::string(c.record) == "player" && id != ownId)) continue;
      look(name, xml::tagValue(record, c.field));
    }
  };
  // What the screen drew on the frame before each request went out: the
  // tapped popup may close as it sends.
  std::vector<Drawn> lastFrame;
  std::set<std::int32_t> known;
  MainJob job(options);
  job.onFrame = [&](const MainJob::FrameSeen&) {
    for (const auto& r : Comm::httpExcuters)
      if (r && known.insert(r->id).second) tapped[actionOf(r->uri)] = lastFrame;
    lastFrame = drawnTexts();
  };
  std::ostringstream trace;
  const int exit = job.run(trace);
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  ASSERT_EQ(exit, 0) << trace.str();
  // Each price the job paid, read where its screen drew it: the whole
  // number of a price text, or one side of a "held/needed" or
  // "chosen/held" count.
  enum class Read { Whole, Needed, Chosen };
  struct Price {
    const char* currency;
    std::set<std::string> texts;
    Read read { Read::Whole };
  };
  const std::map<std::string, Price> prices = {
    // The card popup's level-up button and the artifice popup's.
    { "card/doLevelup", { "player.silver", { "txtSilver", "textPrice" } } },
    { "card/doGradeUp", { "card.piece", { "txtGradeUpCostCount" }, Read::Needed } },
    { "card/doMix", { "player.silver", { "textBtnPrice" } } },
    { "card/doMixScroll", { "player.silver", { "text_cost" } } },
    { "card/doGiftNew", { "gift.count", { "txt_cnt" } } },
    { "player/doResearch", { "player.silver", { "textPrice" } } },
    { "lord/DoLevelupLord", { "player.lord_point", { "txtCost" } } },
    { "equip/doProduce", { "player_equip_material.count", { "txtMaterialCount" }, Read::Chosen } },
    { "equip/doProduceImmediately", { "player.cash", { "completeDia" } } },
    { "shop/doBuy", { "player.silver", { "textPrice" } } },
    { "player/doCostumeBuy", { "player.silver", { "cosCost" } } },
    { "guild/doGuildMake", { "player.silver", { "textMakePrice" } } },
    { "tower/doTowerJoinNew", { "player_tower.key_point", { "textInCount" } } },
    { "infinite/doInfiniteStart", { "player.infinite_key", { "txt_use_key" }, Read::Needed } },
  };
  const auto reading = [](const std::string& text, Read read) -> std::optional<long long> {
    const auto slash = text.find('/');
    if (read == Read::Whole) return shownNumber(text);
    if (slash == std::string::npos) return std::nullopt;
    return shownNumber(read == Read::Needed ? text.substr(slash + 1) : text.substr(0, slash));
  };
  std::set<std::string> paid;
  for (const Spent& s : spent) {
    const auto price = prices.find(s.action);
    ASSERT_NE(price, prices.end()) << s.action << " took " << s.amount << " " << s.currency
                                   << ": a price the table does not name";
    EXPECT_EQ(s.currency.substr(0, s.currency.find('[')), price->second.currency) << s.action;
    paid.insert(s.action);
    std::string seen;
    bool drawn = false;
    for (const Drawn& d : s.drawn) {
      if (!price->second.texts.count(d.name)) continue;
      seen += "  " + d.path + ": " + d.text + "\n";
      drawn = drawn || reading(d.text, price->second.read) == s.amount;
    }
    EXPECT_TRUE(drawn) << s.action << " took " << s.amount << " " << s.currency << "; "
                       << "its price texts drew:\n"
                       << seen;
  }
  // The job still takes each priced action the table names.
  for (const auto& [action, price] : prices) EXPECT_TRUE(paid.count(action)) << action;
}

}  // namespace
