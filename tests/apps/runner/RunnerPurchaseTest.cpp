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

TEST(RunnerPurchaseTest, AfterTheBattleThePlayerBuysTheStarterPackFromTheMainBanner) {
  const ClientRun& run = ownWorldRun();
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& output = run.output;
  const std::vector<std::string> steps {
    "battle left: back on page main",
    // The silver the world paid and charged by then.
    "stage page panels: dia ",
    ", silver 2,800",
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
  std::string missing;
  EXPECT_NE(inOrder(output, steps, &missing), std::string::npos) << missing << "\n" << output;
  EXPECT_EQ(output.find("purchase errand: "), std::string::npos) << "no step given up\n" << output;
}

}  // namespace
