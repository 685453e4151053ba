#include "engine/platform/DependencyCheck.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Console.h"

using namespace engine;

TEST(LocalDependencyCheck, EndsWithTheConfiguredStatusOnALaterPoll) {
  struct Case {
    DependencyStatus status;
    const char* name;
    bool appReady;
  };
  Case cases[] = {
    { DependencyStatus::Available, "Available", true },
    { DependencyStatus::UnavailableMissing, "UnavailableMissing", false },
    { DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired", false },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionQueue queue;
    LocalDependencyCheck check({ c.status, false }, queue);
    auto task = check.checkAndFixDependencies();
    EXPECT_FALSE(task.isDone());
    queue.poll();
    ASSERT_TRUE(task.isCompleted());
    EXPECT_EQ(task.result(), c.status);
    EXPECT_STREQ(toString(*task.result()), c.name);
    EXPECT_EQ(dependencyStatusFromName(c.name), c.status);
    EXPECT_EQ(check.isAppReady(), c.appReady);
  }
  EXPECT_FALSE(dependencyStatusFromName("available").has_value());
}

TEST(LocalDependencyCheck, CanEndOnAWorkerThreadWhileMainThreadContinuationsWaitForAPoll) {
  CompletionQueue queue;
  LocalDependencyCheck check({ DependencyStatus::Available, true }, queue);
  const auto mainId = std::this_thread::get_id();
  std::mutex mutex;
  std::optional<std::thread::id> endLoggedOn;
  Console::setListener([&](const ConsoleLine& line) {
    std::lock_guard lock(mutex);
    if (line.text.find("dependency check ended") != std::string::npos)
      endLoggedOn = std::this_thread::get_id();
  });
  std::optional<std::thread::id> postedRanOn;
  auto task = check.checkAndFixDependencies();
  task.continueOnMainThread([&](const auto& t) {
    EXPECT_EQ(t.result(), DependencyStatus::Available);
    postedRanOn = std::this_thread::get_id();
  });
  check.join();
  Console::setListener({});
  ASSERT_TRUE(task.isCompleted());
  ASSERT_TRUE(endLoggedOn.has_value());
  EXPECT_NE(*endLoggedOn, mainId);
  EXPECT_FALSE(postedRanOn.has_value());
  queue.poll();
  EXPECT_EQ(postedRanOn, mainId);
  EXPECT_TRUE(check.isAppReady());
}

TEST(LocalDependencyCheck, DisposingTheAppEndsItUntilTheNextSuccessfulCheck) {
  CompletionQueue queue;
  LocalDependencyCheck check({}, queue);
  check.disposeApp();
  EXPECT_EQ(check.disposals(), 0);  // nothing to dispose yet
  check.checkAndFixDependencies();
  queue.poll();
  check.disposeApp();
  EXPECT_FALSE(check.isAppReady());
  EXPECT_EQ(check.disposals(), 1);
}
