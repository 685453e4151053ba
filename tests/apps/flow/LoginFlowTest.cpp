// The whole login of a new player, end to end: the client runner plays
// against the sample world's stand-in server over real HTTP, from a fresh
// data folder and then again from the warm cache the first run left, and
// the server's record of requests is checked in order.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

ClientRun runClient(const fs::path& data, const std::string& server,
                    const std::string& extra = " --frames 20000") {
  return runClientOn(data, server, extra);
}

// What the server saw, one line per request: "GET auth/Login" for game
// actions, "GET /bundles/common" for the rest.
std::vector<std::string> seen(const testkit::StandInServer& server) {
  std::vector<std::string> lines;
  for (const testkit::StandInRequest& r : server.requests())
    lines.push_back(r.method + " " + (r.action.empty() ? r.path : r.action));
  return lines;
}

// True when `wanted` appears in `lines` in this order (others may lie between).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  auto at = lines.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, lines.end(), w);
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

long count(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::string join(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(LoginFlowTest, NewPlayerReachesHomeFreshAndAgainFromWarmCache) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path data = fs::path(::testing::TempDir()) / ("login-flow-" + std::to_string(getpid()));
  fs::remove_all(data);

  const ClientRun fresh = runClient(data, world.baseUrl());
  const std::vector<std::string> first = seen(world.server());
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
  EXPECT_NE(fresh.output.find("[runner] reached page main"), std::string::npos) << fresh.output;
  EXPECT_NE(fresh.output.find("[play"), std::string::npos);
  EXPECT_TRUE(inOrder(first, { "GET dl/Top", "GET login/Login", "GET model/List", "GET auth/Login",
                               "GET /bundles/assetbundlesversion", "HEAD /bundles/common",
                               "GET /bundles/common", "GET /bundles/locale_ko", "GET /bundles/gift",
                               "GET /bundles/armybase", "GET auth/UserData", "GET auth/doMake" }))
      << join(first);
  // The new player's tutorial battle starts before the name page; the
  // battle scene loads, is played and left by its closing fade.
  EXPECT_TRUE(
      inOrder(first, { "GET auth/UserData", "GET defence/doTutorialDefence", "GET auth/doMake" }))
      << join(first);
  EXPECT_NE(fresh.output.find("] scene scDefence"), std::string::npos) << fresh.output;
  EXPECT_NE(fresh.output.find("battle: closing fade after the enemy castle fell"),
            std::string::npos)
      << fresh.output;
  // The tables download after their list, while the login goes on beside them.
  EXPECT_TRUE(inOrder(first, { "GET model/List", "GET model/Detail" })) << join(first);
  EXPECT_EQ(count(first, "GET auth/doMake"), 1) << join(first);
  // The home page's trace tells what the login stored; the complete
  // collection was checked once before home (collection 3 stays short of
  // its card 2002, which no claim of the run grants); the main scene checks
  // again when the errands' stage battle returns to it.
  EXPECT_NE(fresh.output.find("login stored 15 cards (16 held), 3 decks,"), std::string::npos)
      << fresh.output;
  const auto stageBattle = std::find(first.begin(), first.end(), "GET defence/doDefence");
  ASSERT_NE(stageBattle, first.end()) << join(first);
  EXPECT_EQ(std::count(first.begin(), stageBattle, "GET card/CollectionCheck"), 1) << join(first);
  EXPECT_EQ(world.playerName(), std::optional<std::string>("Sample"));

  // The game requests carry their running sequence numbers in order.
  std::vector<long long> seqs;
  for (const testkit::StandInRequest& r : world.server().requests())
    if (!r.action.empty() && r.seq && *r.seq > 0) seqs.push_back(*r.seq);
  EXPECT_TRUE(std::is_sorted(seqs.begin(), seqs.end())) << join(first);

  world.server().clearRequests();
  const ClientRun warm = runClient(data, world.baseUrl());
  const std::vector<std::string> second = seen(world.server());
  ASSERT_EQ(warm.exitCode, 0) << warm.output;
  EXPECT_TRUE(inOrder(second, { "GET dl/Top", "GET login/Login", "GET model/List", "GET auth/Login",
                                "GET /bundles/assetbundlesversion", "GET auth/UserData" }))
      << join(second);
  EXPECT_EQ(count(second, "GET model/Detail"), 0) << join(second);
  EXPECT_EQ(count(second, "GET /bundles/common"), 0) << join(second);
  EXPECT_EQ(count(second, "GET /bundles/locale_ko"), 0) << join(second);
  EXPECT_EQ(count(second, "GET /bundles/gift"), 0) << join(second);
  EXPECT_EQ(count(second, "GET /bundles/armybase"), 0) << join(second);
  EXPECT_EQ(count(second, "GET auth/doMake"), 0);
  EXPECT_EQ(count(second, "GET card/CollectionCheck"), 0) << "the world kept the mark";

  std::smatch m;
  const std::regex reached(R"(reached page main \(scene scMain\) after (\d+) frames, (\d+) ms)");
  ASSERT_TRUE(std::regex_search(warm.output, m, reached)) << warm.output;
  ::testing::Test::RecordProperty("warm_login_frames", m[1].str());
  ::testing::Test::RecordProperty("warm_login_ms", m[2].str());
  std::cout << "warm login: " << m[1] << " frames, " << m[2] << " ms\n";
  fs::remove_all(data);
}

// The login's lords, research, gifts and buffs as the runner's trace tells
// them at the home page; stepping on past the sample banquet buff's end
// sends its one list reload.
TEST(LoginFlowTest, HomeTraceTellsWhatTheLoginStoredAndTheBuffReloadFollows) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path data =
      fs::path(::testing::TempDir()) / ("login-growth-" + std::to_string(getpid()));
  fs::remove_all(data);
  const int seconds = testkit::SampleWorld::kBanquetBufSeconds + 10;
  const ClientRun run =
      runClient(data, world.baseUrl(), " --keep-running --seconds " + std::to_string(seconds));
  // The seconds end before the stage battle's errand: it is not done.
  ASSERT_EQ(run.exitCode, 7) << run.output;
  EXPECT_NE(run.output.find("[summary] errand stage battle: not done (not reached)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("[runner] stored at home: lords 2 (1 open, selected 1), lord badge "
                            "on, researches 1, gifts 2, buffs 1 (attack +10%)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("; events 11 (on: fun fun2 fun3), attendance days 3, mail unread 1 + 5 "
                            "reward, presents 3 on offer, fun events 1 2 3"),
            std::string::npos)
      << run.output;
  const std::vector<std::string> lines = seen(world.server());
  EXPECT_EQ(count(lines, "GET player/BufList"), 1) << join(lines);
  EXPECT_NE(run.output.find("player/BufList"), std::string::npos) << run.output;
  EXPECT_LT(run.output.find("stored at home"), run.output.find("player/BufList"));
  fs::remove_all(data);
}

}  // namespace
