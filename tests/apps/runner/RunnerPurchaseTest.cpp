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
    // The silver the world paid and charged by then (the attendance
    // relay's 1,000 among it, the level-ups of cards 1001 and 2001 at 50
    // each off it).
    "stage page panels: dia ",
    ", silver 3,700",
    "tap the stage page's back button",
    "home: tap mainBanner for \"main_banner\"",
    "main_banner: \"Starter pack\" at \xE2\x82\xA9 5,500",
    "tap the starter pack's buy button",
    "iap/doCheckPlayerRestrict?",
    "popup Decision",
    "tap the question's yes button",
    "POST ",
    "iap/doIap?",
    "purchase: confirmation answered",
    "store purchase verified and consumed",
    "main_banner: buy button \"",
    "\", done; close",
    "tap main_banner's close button",
    "purchase errand done",
    "[runner] ended on page main (scene scMain)",
  };
  std::string missing;
  EXPECT_NE(inOrder(output, steps, &missing), std::string::npos) << missing << "\n" << output;
  EXPECT_EQ(output.find("purchase errand: "), std::string::npos) << "no step given up\n" << output;
}

}  // namespace
