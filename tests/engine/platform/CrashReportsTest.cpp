#include "engine/platform/CrashReports.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Console.h"

using namespace engine;

TEST(LocalCrashReports, KeepsKeysAndReportsAndLogsNoValues) {
  Console::clear();
  LocalCrashReports c;
  c.setCustomKey("release_version", "MODE-dev");
  c.setCustomKey("release_version", "MODE-live");
  c.setUserId("USER-99");
  c.recordException({ "UnhandledException", "TEXT-null reference", "at Game.update" });

  EXPECT_EQ(c.customKeys().at("release_version"), "MODE-live");
  EXPECT_EQ(c.userId(), "USER-99");
  ASSERT_EQ(c.reports().size(), 1u);
  EXPECT_EQ(c.reports()[0].stackTrace, "at Game.update");
  EXPECT_TRUE(Console::contains("release_version"));
  EXPECT_TRUE(Console::contains("UnhandledException"));
  for (const char* secret : { "MODE-", "USER-99", "TEXT-" })
    EXPECT_FALSE(Console::contains(secret)) << secret;
}

TEST(LocalCrashReports, DropsReportsWhileCollectionIsDisabled) {
  LocalCrashReports c;
  c.setCollectionEnabled(false);
  EXPECT_FALSE(c.isCollectionEnabled());
  c.recordException({ "E", "m", "" });
  EXPECT_TRUE(c.reports().empty());
  EXPECT_EQ(c.dropped(), 1);
  c.setCollectionEnabled(true);
  c.recordException({ "E", "m", "" });
  EXPECT_EQ(c.reports().size(), 1u);
}

TEST(LocalCrashReports, TakesCallsFromAWorkerThread) {
  LocalCrashReports c;
  std::thread worker([&] {
    for (int i = 0; i < 200; ++i) c.setCustomKey("k" + std::to_string(i % 10), "v");
  });
  for (int i = 0; i < 200; ++i) c.recordException({ "E", "m", "" });
  worker.join();
  EXPECT_EQ(c.customKeys().size(), 10u);
  EXPECT_EQ(c.reports().size(), 200u);
}
