// The scripted player's summary against other worlds: every errand has its
// line, a world that offers an errand nothing to do says so, and a store
// that refuses every purchase leaves the purchases not done while every
// later errand still runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

const std::vector<std::string> kHomeErrands {
  "tutorial",    "attendance", "collection", "quest", "gacha",     "troop",      "card info",
  "card deploy", "card pages", "post",       "duel",  "equipment", "skill cards"
};
const std::vector<std::string> kOwnWorldErrands { "cash shop", "purchase", "shop",    "forge",
                                                  "synthesis", "mix",      "relation" };

TEST(RunnerHandsTest, TheFirstRunsSummaryListsEveryErrand) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::vector<std::string> lines = errandLines(run.output);
  std::vector<std::string> all = kHomeErrands;
  all.insert(all.end(), kOwnWorldErrands.begin(), kOwnWorldErrands.end());
  for (const std::string& errand : all) {
    const std::string line = lineOf(lines, errand);
    ASSERT_FALSE(line.empty()) << errand << "\n" << run.output;
    EXPECT_EQ(line.find(": not done"), std::string::npos) << line;
  }
  EXPECT_NE(lineOf(lines, "stage battle 1-1").find(": done"), std::string::npos) << run.output;
  // The screens no shipped button leads to are said to be out of reach.
  EXPECT_EQ(lineOf(lines, "card deploy"),
            "card deploy: nothing to do (no shipped button leads to card_deploy or card_info)");
  EXPECT_EQ(count(run.output, "[summary] end: page main (scene scMain), exit 0"), 1u) << run.output;
}

TEST(RunnerHandsTest, ASecondPlayerFindsEveryErrandDoneOrWithNothingToDo) {
  testkit::SampleWorld world;
  world.playAsSecondPlayer();
  ASSERT_TRUE(world.start());
  const fs::path data =
      fs::path(::testing::TempDir()) / ("runner-second-" + std::to_string(getpid()));
  fs::remove_all(data);
  const ClientRun run = runClientOn(data, world.baseUrl(), "--frames 30000");
  fs::remove_all(data);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> lines = errandLines(run.output);
  for (const std::string& errand : kHomeErrands) {
    const std::string line = lineOf(lines, errand);
    ASSERT_FALSE(line.empty()) << errand << "\n" << run.output;
    EXPECT_EQ(line.find(": not done"), std::string::npos) << line << "\n" << run.output;
  }
  // Deck 1 holds every army card: the troop page has none to place.
  EXPECT_EQ(lineOf(lines, "troop").rfind("troop: nothing to do (", 0), 0u) << run.output;
  EXPECT_EQ(lineOf(lines, "duel"), "duel: nothing to do (no duel record)") << run.output;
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
