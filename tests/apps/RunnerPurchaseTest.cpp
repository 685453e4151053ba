// The runner in its own sample world: after the battle errand the scripted
// player reads the stage page's dia and silver panels, opens "main_banner"
// (as the home page's banner will), buys the starter pack and traces each
// step to the done button. Against an outside server it buys nothing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

std::string runInOwnWorld(const fs::path& data) {
  const fs::path out = data.string() + ".out";
  const std::string command = std::string("'") + CLIENT_RUNNER + "' --data '" +
                              data.string() + "' > '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(out);
  return "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n" + text.str();
}

TEST(RunnerPurchaseTest, AfterTheBattleThePlayerBuysTheStarterPackFromTheMainBanner) {
  const fs::path data = fs::path(::testing::TempDir()) / ("runner-buy-" + std::to_string(getpid()));
  fs::remove_all(data);
  const std::string output = runInOwnWorld(data);
  fs::remove_all(data);
  fs::remove(testkit::SampleWorld::memoryFileFor(data));
  ASSERT_EQ(output.rfind("exit 0\n", 0), 0u) << output;
  const std::vector<std::string> steps {
    "battle left: back on page main",
    "stage page panels: dia ",
    ", silver 1,100",
    "open \"main_banner\" (as the home page's banner will)",
    "main_banner: \"Starter pack\" at \xE2\x82\xA9 5,500; press its buy button",
    "iap/doCheckPlayerRestrict?",
    "purchase allowed; confirmation: say yes",
    "POST ",
    "iap/doIap?",
    "store purchase verified and consumed",
    "main_banner: buy button \"",
    "\", done; close",
    "purchase errand done",
    "[runner] ended on page main (scene scMain)",
  };
  std::size_t at = 0;
  for (const std::string& step : steps) {
    at = output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << output;
  }
  EXPECT_EQ(output.find("purchase errand: "), std::string::npos) << "no step given up\n" << output;
}

}  // namespace
