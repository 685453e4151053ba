// The crawl against a server given by address: the sample world started
// here stands for a real server's test instance. The crawl reaches the cash
// shop by its road, taps what it may and leaves every purchase with real
// money untapped; its report names the screen's controls and ends in its
// summary line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/SampleWorld.h"
#include "tests/apps/ClientRun.h"

namespace {

namespace fs = std::filesystem;

TEST(RunnerCrawlTest, AgainstAServerPurchasesWithRealMoneyAreLeftUntapped) {
  testkit::SampleWorld world;
  ASSERT_TRUE(world.start());
  const fs::path data = fs::path(::testing::TempDir()) / ("runner-crawl-" + std::to_string(getpid()));
  const fs::path report = data.string() + ".report.md";
  fs::remove_all(data);
  const ClientRun run = runClientOn(data, world.baseUrl(),
                                    "-q --crawl '" + report.string() + "' --crawl-screen pay_new");
  const std::string text = readWhole(report);
  fs::remove_all(data);
  fs::remove(report);
  EXPECT_EQ(run.exitCode, 0) << run.output << text;
  EXPECT_NE(run.output.find("crawl: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" 0 not allowed"), std::string::npos) << run.output;
  EXPECT_NE(text.find("## pay_new\n"), std::string::npos) << text;
  EXPECT_NE(text.find("a purchase with real money, left untapped"), std::string::npos) << text;
  EXPECT_EQ(text.find("iap/doIap"), std::string::npos) << "nothing bought\n" << text;
  EXPECT_EQ(text.find("iap/doCheckPlayerRestrict"), std::string::npos) << text;
}

}  // namespace
