// The runner's developer job: `client --defence-test` opens the battle test
// tool first, plays a test battle from the sample set and comes back to the
// tool with its three balance logs; a stand-in server left running beside it
// is asked nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

TEST(DefenceTestRunTest, TheToolPlaysATestBattleAndNamesItsLogs) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path base =
      fs::path(::testing::TempDir()) / ("defence-test-" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  const ClientRun run = runClientOn(base / "data", world.baseUrl(), "--defence-test");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[runner] defence test: \"scDefenceTest\" open"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("[runner] defence test: back in \"scDefenceTest\""), std::string::npos)
      << run.output;
  for (const std::string kind : { "DefenceLog/2", "DefenceLog/ally/", "DefenceLog/enemy/" }) {
    const std::string line = "[runner] defence test: log " + (base / "data" / kind).string();
    EXPECT_NE(run.output.find(line), std::string::npos) << kind << "\n" << run.output;
  }
  EXPECT_EQ(world.server().requestCount(), 0u) << "a test battle asks no server";
  fs::remove_all(base);
}

}  // namespace
