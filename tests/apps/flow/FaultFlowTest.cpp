// The runner's login against the sample world with faults on the road to
// the home page: a stalled login, an unusable server list, a broken or
// missing master table and a deeply nested version list. Each ends at the
// home page or at the popup that blocks entry, never in a hang or a crash.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;
using testkit::SampleWorld;
using testkit::StandInAnswer;
using testkit::StandInFault;
using testkit::StandInRequest;

fs::path dataFolder(const std::string& name) {
  return fs::path(::testing::TempDir()) / (name + "-" + std::to_string(getpid()));
}

// Runs the client on `data` (kept for a later run) with the log echoed, so
// that the output holds the log lines as well as the trace.
ClientRun runClient(const fs::path& data, const std::string& server,
                    const std::string& extra = " --frames 20000") {
  return runClientOn(data, server, extra);
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The login's end: the home page reached, and the run ended at its end or
// with an errand after the login not done (exit 7: every errand runs
// against a server by address, and a faulty world's clock or answers may
// leave one short).
bool reachedMain(const ClientRun& run) {
  return (run.exitCode == 0 || run.exitCode == 7) && has(run.output, "[runner] reached page main");
}

long count(const testkit::StandInServer& server, const std::string& line) {
  long n = 0;
  for (const StandInRequest& r : server.requests())
    if (r.method + " " + (r.action.empty() ? r.path : r.action) == line) ++n;
  return n;
}

// The world's table answers, with `key` answered by `answer` instead.
void answerTable(SampleWorld& world, const std::string& key,
                 std::function<std::optional<StandInAnswer>(std::string text)> answer) {
  world.server().setRule("model/Detail", [key, answer](const StandInRequest& r) {
    const std::string asked = r.param("key").value_or("");
    std::string text = SampleWorld::fixtureText(fs::path("game/model/Detail") / (asked + ".xml"));
    if (text.empty()) return std::optional(StandInAnswer::xml("", 404));
    if (asked == key) return answer(std::move(text));
    return std::optional(StandInAnswer::xml(std::move(text)));
  });
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FaultFlowTest, StalledLoginOpensTheRetryPopupAfterTheStallLimit) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  // Headers and half the body, then silence far beyond the lowered limit.
  world.server().injectFault("auth/Login", StandInFault::stall(std::chrono::seconds(40)), 1);
  const fs::path data = dataFolder("fault-stall");
  fs::remove_all(data);
  const fs::path settings = data.string() + ".settings.json";
  std::ofstream(settings) << R"({"server_mode": "live", "stallTimeoutMs": 400})";
  const ClientRun run = runClient(data, world.baseUrl(), " --settings '" + settings.string() + "'");
  EXPECT_TRUE(reachedMain(run)) << run.output;
  EXPECT_TRUE(has(run.output, "no byte moved for 400 ms")) << run.output;
  EXPECT_TRUE(has(run.output, "retry popup for " + world.server().gameUrl() + "auth/Login?"))
      << run.output;
  EXPECT_EQ(count(world.server(), "GET auth/Login"), 2);
  fs::remove_all(data);
  fs::remove(settings);
}

// A table that cannot be had restarts the title while "auth/Login" is held;
// the held answer lands while the new chain waits for its own login, and
// changes nothing: the version list waits for the new login's answer and
// the bundles for the answer to the download question. (The restart keeps
// the server chosen before it, so the choice is asked once.)
TEST(FaultFlowTest, HeldLoginReleasedAfterARestartChangesNothingOfTheNewChain) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  // The first login is held 3 s, the new chain's 6 s from its arrival.
  auto logins = std::make_shared<std::atomic<int>>(0);
  world.server().setRule("auth/Login", [logins](const StandInRequest&) {
    std::this_thread::sleep_for(std::chrono::seconds(++*logins == 1 ? 3 : 6));
    return std::optional<StandInAnswer>();
  });
  auto refused = std::make_shared<std::atomic<int>>(0);
  answerTable(world, "buf", [refused](std::string text) {
    return ++*refused <= 3 ? std::optional(StandInAnswer::xml("", 503))
                           : std::optional(StandInAnswer::xml(std::move(text)));
  });
  const fs::path data = dataFolder("fault-held");
  fs::remove_all(data);
  const ClientRun run = runClient(data, world.baseUrl());
  EXPECT_TRUE(reachedMain(run)) << run.output;
  EXPECT_EQ(count(world.server(), "GET auth/Login"), 2);
  EXPECT_EQ(count(world.server(), "GET login/Login"), 2) << "the title started over";
  EXPECT_EQ(count(world.server(), "GET /bundles/assetbundlesversion"), 1);
  EXPECT_EQ(count(world.server(), "GET /bundles/common"), 1);

  // In the trace: both login answers, then the version list, the download
  // question, its answer and only then the bundles.
  const std::string& out = run.output;
  std::vector<std::size_t> loginAnswers;
  for (auto at = out.find("[http] GET"); at != std::string::npos;
       at = out.find("[http] GET", at + 1)) {
    const std::string line = out.substr(at, out.find('\n', at) - at);
    if (has(line, "/game/auth/Login?")) loginAnswers.push_back(at);
  }
  ASSERT_EQ(loginAnswers.size(), 2u) << out;
  const auto versionList = out.find("/bundles/assetbundlesversion ->");
  const auto question = out.find("popup Decision", versionList);
  const auto yes = out.find("tap the question's yes button", question);
  const auto bundle = out.find("GET " + world.baseUrl() + "/bundles/common ->");
  ASSERT_NE(bundle, std::string::npos) << out;
  EXPECT_LT(loginAnswers[1], versionList) << out;
  EXPECT_LT(versionList, question) << out;
  EXPECT_LT(question, yes) << out;
  EXPECT_LT(yes, bundle) << out;
  const auto choice = out.find("tap the confirm button of server");
  ASSERT_NE(choice, std::string::npos) << out;
  EXPECT_EQ(out.find("tap the confirm button of server", choice + 1), std::string::npos) << out;
  fs::remove_all(data);
}

TEST(FaultFlowTest, UnusableServerListOpensThePopupAndTheNextListLetsTheLoginGoOn) {
  struct Case {
    const char* name;
    StandInAnswer answer;
  };
  const std::vector<Case> cases {
    { "empty", StandInAnswer::text("") },
    { "error page", StandInAnswer::text("<html><body>502 Bad Gateway</body></html>") },
  };
  for (const Case& c : cases) {
    SampleWorld world;
    ASSERT_TRUE(world.start());
    auto asked = std::make_shared<std::atomic<int>>(0);
    StandInAnswer bad = c.answer;
    bad.body = replaced(bad.body, "${GAME}", world.server().gameUrl());
    world.server().setRule("login/Login", [asked, bad](const StandInRequest&) {
      return ++*asked == 1 ? std::optional(bad) : std::nullopt;
    });
    const fs::path data = dataFolder(std::string("fault-list-") + c.name);
    fs::remove_all(data);
    const ClientRun run = runClient(data, world.baseUrl());
    EXPECT_TRUE(reachedMain(run)) << c.name << "\n" << run.output;
    EXPECT_TRUE(has(run.output, "popup Base")) << c.name << "\n" << run.output;
    // An information line: the whole log is in the data folder's file.
    const std::string log = readWhole(data / "client.log");
    EXPECT_TRUE(has(log, "login-server list error no open server in the list")) << c.name << "\n"
                                                                                << log;
    EXPECT_EQ(count(world.server(), "GET login/Login"), 2) << c.name;
    EXPECT_EQ(count(world.server(), "GET auth/Login"), 1) << c.name;
    fs::remove_all(data);
  }
}

TEST(FaultFlowTest, TableWithOneUnparsableCellIsAcceptedAndLogged) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  answerTable(world, "buf", [](std::string text) {
    return std::optional(
        StandInAnswer::xml(replaced(text, "<value>0.1</value>", "<value>x</value>")));
  });
  const fs::path data = dataFolder("fault-cell");
  fs::remove_all(data);
  const ClientRun run = runClient(data, world.baseUrl());
  EXPECT_TRUE(reachedMain(run)) << run.output;
  EXPECT_TRUE(has(run.output, "table buf holds a field that does not parse")) << run.output;
  EXPECT_FALSE(has(run.output, "table buf could not be loaded")) << run.output;
  EXPECT_FALSE(has(run.output, "popup Base")) << run.output;
  fs::remove_all(data);
}

TEST(FaultFlowTest, TableAnswering503ThriceIsReadFromItsOlderCachedText) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path data = dataFolder("fault-cached");
  fs::remove_all(data);
  ASSERT_TRUE(reachedMain(runClient(data, world.baseUrl())));

  // The list names a newer buf table, which cannot be had.
  const std::string list = SampleWorld::fixtureText("game/model/List.xml");
  ASSERT_TRUE(has(list, "b70ac61f88e3g2"));
  world.server().setAnswer("model/List",
                           StandInAnswer::xml(replaced(list, "b70ac61f88e3g2", "b70ac61f88e3g3")));
  world.server().injectFault("model/Detail", StandInFault::httpError(503), 3);
  world.server().clearRequests();
  const ClientRun run = runClient(data, world.baseUrl());
  EXPECT_TRUE(reachedMain(run)) << run.output;
  EXPECT_EQ(count(world.server(), "GET model/Detail"), 3);
  EXPECT_TRUE(has(run.output, "table buf could not be downloaded; its older saved text is used"))
      << run.output;
  // No message blocks the login (the errands' own messages come later).
  const std::string login = run.output.substr(0, run.output.find("login stored "));
  EXPECT_FALSE(has(login, "popup Base")) << run.output;
  fs::remove_all(data);
}

TEST(FaultFlowTest, NeverCachedTableThatCannotBeHadBlocksWithThePopup) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  answerTable(world, "buf", [](std::string) { return std::optional(StandInAnswer::xml("", 503)); });
  const fs::path data = dataFolder("fault-uncached");
  fs::remove_all(data);
  const ClientRun run = runClient(data, world.baseUrl(), " --frames 3000");
  // The title restarts three times, then the run gives the table up.
  EXPECT_EQ(run.exitCode, 5) << "the server failed\n" << run.output;
  EXPECT_TRUE(has(run.output, "failed: GET /game/model/Detail HTTP 503 after 4 tries"))
      << run.output;
  EXPECT_FALSE(has(run.output, "[runner] reached page main")) << run.output;
  EXPECT_TRUE(has(run.output, "table buf could not be loaded")) << run.output;
  EXPECT_TRUE(has(run.output, "popup Base")) << run.output;
  EXPECT_GE(count(world.server(), "GET model/Detail"), 3);
  fs::remove_all(data);
}

TEST(FaultFlowTest, DeeplyNestedVersionListOpensThePopupAndTheRestartGoesOn) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  // The bundle packs the 604-byte list of src/deepversionlist.
  std::ifstream in(SampleWorld::bundleFolder() / "deepversionlist.bundle", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty());
  StandInAnswer deep = StandInAnswer::text(bytes.str());
  deep.contentType = "application/octet-stream";
  auto asked = std::make_shared<std::atomic<int>>(0);
  world.server().setRule("/bundles/assetbundlesversion", [asked, deep](const StandInRequest& r) {
    return r.method == "GET" && ++*asked == 1 ? std::optional(deep) : std::nullopt;
  });
  const fs::path data = dataFolder("fault-deep");
  fs::remove_all(data);
  const ClientRun run = runClient(data, world.baseUrl());
  EXPECT_TRUE(reachedMain(run)) << run.output;
  EXPECT_TRUE(has(run.output, "the version list nests deeper than 64 levels; refused"))
      << run.output;
  EXPECT_TRUE(has(run.output, "popup Base")) << run.output;
  EXPECT_EQ(count(world.server(), "GET /bundles/assetbundlesversion"), 2);
  EXPECT_EQ(count(world.server(), "GET auth/Login"), 2) << "the title started over";
  fs::remove_all(data);
}

}  // namespace
