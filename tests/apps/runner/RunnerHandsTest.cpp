// The scripted player's summary against other worlds: every errand has its
// line (also against another server's world, with other card ids), a world
// that offers an errand nothing to do says so, a refusal of an errand's own
// request is named in that errand's line at once, and a store that refuses
// every purchase leaves the purchases not done while every later errand
// still runs.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

// The summary's errand lines, "<name>: <what became of it>".
std::vector<std::string> errandLines(const std::string& output) {
  std::vector<std::string> out;
  std::istringstream lines(output);
  const std::string mark = "[summary] errand ";
  for (std::string line; std::getline(lines, line);)
    if (const auto at = line.find(mark); at != std::string::npos)
      out.push_back(line.substr(at + mark.size()));
  return out;
}

// The line of the errand, empty when the summary has none.
std::string lineOf(const std::vector<std::string>& lines, const std::string& errand) {
  for (const std::string& line : lines)
    if (line.rfind(errand + ":", 0) == 0) return line;
  return {};
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Every errand of the main job has exactly one line ("stage battle 1-1"
// is the stage battle's); the errands missing or told twice.
std::vector<std::string> notOnceEach(const std::vector<std::string>& lines) {
  std::vector<std::string> wrong;
  for (const std::string& errand : AutoPlayer::errandNames()) {
    std::size_t n = 0;
    for (const std::string& line : lines)
      n += line.rfind(errand + ":", 0) == 0 ||
           (errand == "stage battle" && line.rfind(errand + " ", 0) == 0);
    if (n != 1) wrong.push_back(errand + " (" + std::to_string(n) + " lines)");
  }
  return wrong;
}

const std::vector<std::string> kHomeErrands {
  "tutorial",    "attendance", "collection", "quest", "gacha",     "troop",      "card info",
  "card deploy", "card pages", "post",       "duel",  "equipment", "skill cards"
};
const std::vector<std::string> kOwnWorldErrands {
  "cash shop", "purchase", "shop",       "forge",    "synthesis", "mix",   "lord",
  "research",  "buffs",    "relation",   "mode hub", "pvp",       "pvp season",
  "rankings",  "tower",    "guild",      "expedition", "infinite"
};
// The screens errand's lines, after every other errand.
const std::vector<std::string> kScreens {
  "attendance relay", "event",     "tutorial popup", "present",         "present_card_get",
  "pieceselect",      "funevent2", "funevent3",      "package_item",    "armyTypeInfo",
  "comparechar",      "Release",   "grade_up",       "boutique costume"
};

TEST(RunnerHandsTest, TheFirstRunsSummaryListsEveryErrand) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::vector<std::string> lines = errandLines(run.output);
  std::vector<std::string> all = kHomeErrands;
  all.insert(all.end(), kOwnWorldErrands.begin(), kOwnWorldErrands.end());
  all.insert(all.end(), kScreens.begin(), kScreens.end());
  for (const std::string& errand : all) {
    const std::string line = lineOf(lines, errand);
    ASSERT_FALSE(line.empty()) << errand << "\n" << run.output;
    EXPECT_EQ(line.find(": not done"), std::string::npos) << line;
  }
  EXPECT_NE(lineOf(lines, "stage battle 1-1").find(": done"), std::string::npos) << run.output;
  EXPECT_TRUE(notOnceEach(lines).empty()) << ::testing::PrintToString(notOnceEach(lines));
  // The deck pages by the road a player has: the season page's deck button.
  EXPECT_EQ(lineOf(lines, "card deploy"),
            "card deploy: done (opened card_deploy by the season page's \"PVP 덱\" button and "
            "card_info from it, back on the season page)")
      << run.output;
  // The awakening is shown on the card page before the errand is done.
  EXPECT_NE(lineOf(lines, "card pages").find(", shown on the card page)"), std::string::npos)
      << run.output;
  EXPECT_EQ(count(run.output, "[summary] end: page main (scene scMain), exit 0"), 1u) << run.output;
}

TEST(RunnerHandsTest, ASecondWorldByServerGivesEveryErrandItsLineAndTheTowerItsRefusal) {
  testkit::SampleWorld world;
  world.playAsSecondPlayer();
  ASSERT_TRUE(world.start());
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-second-" + std::to_string(getpid()));
  fs::remove_all(data);
  const ClientRun run = runClientOn(data, world.baseUrl(), "--frames 30000");
  fs::remove_all(data);
  // Its tower asks for a full deck 2, which this player lacks: the one
  // errand not done, named by the refusal; the run still ends at home.
  ASSERT_EQ(run.exitCode, 7) << run.output;
  const std::vector<std::string> lines = errandLines(run.output);
  for (const std::string& line : lines) {
    if (line.rfind("tower:", 0) == 0) continue;
    EXPECT_EQ(line.find(": not done"), std::string::npos) << line << "\n" << run.output;
  }
  EXPECT_EQ(lineOf(lines, "tower").rfind("tower: not done (refused: ", 0), 0u) << run.output;
  EXPECT_NE(lineOf(lines, "tower").find("; given up, deck 1 again, back on page main)"),
            std::string::npos)
      << run.output;
  // By --server every errand runs, in the sample world's order, each with
  // one line; the real-money purchases only with --purchases.
  EXPECT_TRUE(notOnceEach(lines).empty()) << ::testing::PrintToString(notOnceEach(lines));
  for (const char* purchase : { "cash shop", "purchase" })
    EXPECT_EQ(lineOf(lines, purchase),
              std::string(purchase) + ": skipped (a real-money purchase; --purchases runs it)");
  EXPECT_EQ(run.output.find("not reached"), std::string::npos) << run.output;
  std::string missing;
  EXPECT_NE(inOrder(run.output,
                    { "[summary] errand skill cards:", "[summary] errand cash shop: skipped",
                      "[summary] errand stage battle 1-1:", "[summary] errand purchase: skipped",
                      "[summary] errand shop:", "[summary] errand forge:",
                      "[summary] errand synthesis:", "[summary] errand mix:",
                      "[summary] errand relation:", "[summary] errand mode hub:",
                      "[summary] errand pvp:", "[summary] errand tower:",
                      "[summary] errand guild:", "[summary] errand expedition:",
                      "[summary] errand infinite:" },
                    &missing),
            std::string::npos)
      << missing << "\n" << run.output;
  std::vector<std::string> all = kHomeErrands;
  all.insert(all.end(), kScreens.begin(), kScreens.end());
  for (const std::string& errand : all) {
    const std::string line = lineOf(lines, errand);
    ASSERT_FALSE(line.empty()) << errand << "\n" << run.output;
    EXPECT_EQ(line.find(": not done"), std::string::npos) << line << "\n" << run.output;
  }
  // Deck 1 holds every army card: the troop page has none to place.
  EXPECT_EQ(lineOf(lines, "troop").rfind("troop: nothing to do (", 0), 0u) << run.output;
  EXPECT_EQ(lineOf(lines, "duel"), "duel: nothing to do (no duel record)") << run.output;
  // Its world holds no fun event records: the boards' buttons lead to
  // nothing to claim.
  EXPECT_EQ(lineOf(lines, "funevent2"), "funevent2: nothing to do (no lucky-bag board record)");
  EXPECT_EQ(lineOf(lines, "funevent3"), "funevent3: nothing to do (no kill-goal record)");
  // A full deck: a card taken off, then put back over another.
  EXPECT_EQ(lineOf(lines, "Release").rfind("Release: done (took card ", 0), 0u) << run.output;
  EXPECT_EQ(lineOf(lines, "comparechar").rfind("comparechar: done (card ", 0), 0u) << run.output;
  // The draw brought the tutorial's next step: the home page opened its
  // popup again, and the player answered it before the next errand.
  const auto draw = run.output.find("gacha errand done");
  ASSERT_NE(draw, std::string::npos) << run.output;
  const auto again = run.output.find("popup new_tuto", draw);
  ASSERT_NE(again, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("tap new_tuto's onClose button", again), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("quest2/doComplete?", again), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[runner] ended on page main (scene scMain)"), std::string::npos)
      << run.output;
}

TEST(RunnerHandsTest, AnotherServersAnswersGiveEveryErrandOneLine) {
  // Another server's world: other card ids, a full deck, no fun event, a
  // tutorial step that comes back after the first draw.
  testkit::SampleWorld world;
  world.playAsOtherServer();
  ASSERT_TRUE(world.start());
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-other-" + std::to_string(getpid()));
  fs::remove_all(data);
  const ClientRun run = runClientOn(data, world.baseUrl(), "--frames 30000");
  fs::remove_all(data);
  EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 7) << run.exitCode << "\n" << run.output;
  const std::vector<std::string> lines = errandLines(run.output);
  EXPECT_TRUE(notOnceEach(lines).empty()) << ::testing::PrintToString(notOnceEach(lines));
  EXPECT_EQ(run.output.find("not reached"), std::string::npos) << run.output;
  for (const char* purchase : { "cash shop", "purchase" })
    EXPECT_EQ(lineOf(lines, purchase),
              std::string(purchase) + ": skipped (a real-money purchase; --purchases runs it)");
  // The player's cards are that server's: no request names the sample
  // player's card ids as a card it holds.
  for (const auto& [sample, other] : testkit::SampleWorld::kOtherCards) {
    EXPECT_NE(run.output.find(std::to_string(other)), std::string::npos) << run.output;
    for (const char* action : { "card/doLevelup", "card/doAwake", "equip/doEquip" })
      for (const auto& r : world.server().requestsTo(action))
        for (const char* name : { "id", "cardId", "card_id" })
          EXPECT_NE(r.param(name), std::optional<std::string>(std::to_string(sample))) << action;
  }
  EXPECT_NE(run.output.find("[runner] ended on page main (scene scMain)"), std::string::npos)
      << run.output;
}

TEST(RunnerHandsTest, ARefusalIsNamedAtOnceInTheLineOfTheErrandWhoseRequestItAnswers) {
  // Each errand's own request refused with a message of its own; the
  // errand names it in its line, and the errands after it still run.
  struct Row {
    const char* errand;
    std::vector<const char*> actions;
  };
  const std::vector<Row> rows {
    { "collection", { "card/getCollectionReward" } },
    { "gacha", { "gacha/doGacha", "gacha/doGachaNew" } },
    { "card info", { "card/doLevelup" } },
    { "card pages", { "card/doAwake" } },
    { "post", { "mail/doRewardAll" } },
    { "equipment", { "equip/doEquip" } },
    { "shop", { "shop/doBuy" } },
    { "mix", { "card/doMix", "card/doMixScroll" } },
    { "lord", { "lord/DoOpenLord" } },
    { "research", { "player/doResearch" } },
    { "relation", { "card/doGiftNew" } },
    { "tower", { "tower/doTowerJoinNew" } },
    { "expedition", { "search/doStartSearchNew" } },
  };
  const auto message = [](const std::string& errand) {
    return "서버가 거절했습니다 (" + errand + ")";
  };
  testkit::SampleWorld world;
  world.finishTutorial();
  for (const Row& row : rows)
    for (const char* action : row.actions)
      world.server().setRule(action, [text = message(row.errand)](const testkit::StandInRequest&) {
        return std::optional<testkit::StandInAnswer>(testkit::StandInAnswer::xml(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><result><message type=\"3\">" + text +
            "</message></result>"));
      });
  ASSERT_TRUE(world.start());
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-refused-" + std::to_string(getpid()));
  fs::remove_all(data);
  const ClientRun run = runClientOn(data, world.baseUrl(), "--frames 30000");
  fs::remove_all(data);
  EXPECT_EQ(run.exitCode, 7) << run.output;
  const std::vector<std::string> lines = errandLines(run.output);
  for (const Row& row : rows) {
    const std::string line = lineOf(lines, row.errand);
    // An awakening refused while the card page showed its needs met: the
    // card has none left.
    if (std::string(row.errand) == "card pages")
      EXPECT_EQ(line.rfind("card pages: nothing to do (the server refused card ", 0), 0u) << line;
    else
      EXPECT_EQ(line, std::string(row.errand) + ": not done (refused: " + message(row.errand) + ")")
          << run.output;
    EXPECT_NE(line.find(message(row.errand)), std::string::npos) << line;
  }
  EXPECT_TRUE(notOnceEach(lines).empty()) << ::testing::PrintToString(notOnceEach(lines));
  EXPECT_EQ(run.output.find("not reached"), std::string::npos) << run.output;
  // Named at once, not after a step's wait.
  EXPECT_EQ(run.output.find("frames in vain"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[runner] ended on page main (scene scMain)"), std::string::npos)
      << run.output;
}

TEST(RunnerHandsTest, ByServerThePurchasesRunOnlyWithTheirFlag) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-purchases-" + std::to_string(getpid()));
  fs::remove_all(data);
  // The store stand-in signs its receipts with the key the world checks.
  const fs::path platform = data.string() + "-platform.json";
  std::ofstream(platform) << R"({"playStore": {"receiptKey": ")"
                          << testkit::SampleWorld::kReceiptKey << R"("}})";
  const ClientRun run = runClientOn(data, world.baseUrl(),
                                    "--purchases --platform '" + platform.string() + "'");
  fs::remove_all(data);
  fs::remove(platform);
  const std::vector<std::string> lines = errandLines(run.output);
  EXPECT_TRUE(notOnceEach(lines).empty()) << ::testing::PrintToString(notOnceEach(lines));
  EXPECT_EQ(lineOf(lines, "cash shop"), "cash shop: done (bought the first dia pack)")
      << run.output;
  EXPECT_EQ(lineOf(lines, "purchase"), "purchase: done (bought the starter pack)") << run.output;
  EXPECT_EQ(run.output.find("skipped"), std::string::npos) << run.output;
}

TEST(RunnerHandsTest, AHomeButtonGoneFromTheSceneLeavesItsErrandNotDoneWithNoRoad) {
  // The shipped scenes, the home page's event button taken out.
  const fs::path scenes =
      fs::path(::testing::TempDir()) / ("runner-scenes-" + std::to_string(getpid()));
  fs::remove_all(scenes);
  fs::create_directories(scenes);
  for (const auto& entry : fs::directory_iterator(fs::path(CLIENT_ASSETS_DIR) / "scenes"))
    fs::copy_file(entry.path(), scenes / entry.path().filename());
  nlohmann::json main = nlohmann::json::parse(readWhole(scenes / "scMain.scene.json"));
  bool removed = false;
  const std::function<void(nlohmann::json&)> drop = [&](nlohmann::json& node) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    for (auto c = children->begin(); c != children->end(); ++c) {
      if (c->value("name", "") == "btnEvent") {
        children->erase(c);
        removed = true;
        return;
      }
      drop(*c);
    }
  };
  for (nlohmann::json& root : main["objects"]) drop(root);
  ASSERT_TRUE(removed);
  std::ofstream(scenes / "scMain.scene.json", std::ios::trunc) << main.dump(1);
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-no-road-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  const ClientRun run =
      runClientWith("--data '" + data.string() + "' --scenes '" + scenes.string() + "'");
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  fs::remove_all(scenes);
  const std::vector<std::string> lines = errandLines(run.output);
  EXPECT_EQ(lineOf(lines, "event"),
            "event: not done (no road: no button of the home page opens event)")
      << run.output;
  EXPECT_TRUE(notOnceEach(lines).empty()) << ::testing::PrintToString(notOnceEach(lines));
  EXPECT_EQ(run.exitCode, 7) << run.output << run.errors;
}

TEST(RunnerHandsTest, AStoreThatRefusesEveryPurchaseLeavesThemNotDoneAndTheRestRuns) {
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-refusing-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  const fs::path platform = data.string() + "-platform.json";
  std::ofstream(platform) << R"({"playStore": {"purchaseFailure": "PaymentDeclined"}})";
  const ClientRun run =
      runClientWith("--data '" + data.string() + "' --platform '" + platform.string() + "'");
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  fs::remove(platform);
  EXPECT_EQ(run.exitCode, 7) << run.output << run.errors;
  const std::vector<std::string> lines = errandLines(run.output);
  for (const char* refused : { "cash shop", "purchase" }) {
    const std::string line = lineOf(lines, refused);
    EXPECT_EQ(line.rfind(std::string(refused) + ": not done (", 0), 0u) << line << "\n"
                                                                        << run.output;
  }
  // No purchase was verified: the server granted nothing.
  EXPECT_EQ(run.output.find("store purchase verified"), std::string::npos) << run.output;
  // Every errand after them ran, from the home page.
  for (const char* later :
       { "stage battle 1-1", "shop", "forge", "synthesis", "mix", "relation" }) {
    const std::string line = lineOf(lines, later);
    ASSERT_FALSE(line.empty()) << later << "\n" << run.output;
    EXPECT_EQ(line.find("not reached"), std::string::npos) << line;
  }
  EXPECT_NE(run.output.find("[summary] end: page main (scene scMain), exit 7"), std::string::npos)
      << run.output;
}

}  // namespace
