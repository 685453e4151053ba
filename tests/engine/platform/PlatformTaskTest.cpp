/*
 * Checks how a task ends and who hears about it. Each test builds a PlatformTask, ends it through
 * complete, cancel or fault, and looks at what that leaves behind. Continuations are lambdas that
 * write to locals of the test, so the moment and order of their runs can be compared. Those meant
 * for the main thread wait in a CompletionQueue, which the test polls by hand.
 */
#include "engine/platform/PlatformTask.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Console.h"

using namespace engine;

TEST(PlatformTask, FaultFlattensNestedGroupsKeepingOrderAndErrorCodes) {
  PlatformTask<> task;
  TaskError inner { "group", "", { { "c", "", {} } } };
  // "c" lies two groups deep. Three entries go into fault, yet four errors come out, because a
  // group gives way to its members and its own message is dropped.
  TaskError group { "outer group", "", { { "b", "MissingInstanceId", {} }, inner } };
  ASSERT_TRUE(task.fault({ { "a", "", {} }, group, { "d", "InvalidRecipient", {} } }));

  auto errors = task.errors();
  ASSERT_EQ(errors.size(), 4u);
  std::vector<std::string> messages, codes;
  for (const auto& e : errors) {
    messages.push_back(e.message);
    codes.push_back(e.errorCode);
    EXPECT_TRUE(e.inner.empty());
  }
  EXPECT_EQ(messages, (std::vector<std::string> { "a", "b", "c", "d" }));
  EXPECT_EQ(codes, (std::vector<std::string> { "", "MissingInstanceId", "", "InvalidRecipient" }));
  EXPECT_EQ(task.state(), TaskState::Faulted);
  EXPECT_FALSE(task.result().has_value());
}

TEST(PlatformTask, OnlyTheFirstEndCounts) {
  PlatformTask<int> task;
  EXPECT_FALSE(task.operation()->isDone());
  EXPECT_TRUE(task.complete(7));
  // From here on each attempt to end the task returns false and leaves the value 7, the state and
  // the empty error list untouched.
  EXPECT_FALSE(task.cancel());
  EXPECT_FALSE(task.fault({ { "late", "", {} } }));
  EXPECT_FALSE(task.complete(8));
  EXPECT_EQ(task.state(), TaskState::Completed);
  EXPECT_EQ(task.result(), 7);
  EXPECT_TRUE(task.errors().empty());
  EXPECT_TRUE(task.operation()->isDone());
}

TEST(PlatformTask, ContinuationsRunInlineOrOnTheMainThreadsNextPoll) {
  CompletionQueue mainThread;
  PlatformTask<> task(&mainThread);
  std::vector<std::string> ran;
  task.continueWith([&](const PlatformTask<>& t) {
    ran.push_back(std::string("inline ") + toString(t.state()));
  });
  task.continueOnMainThread([&](const PlatformTask<>&) { ran.push_back("main"); });
  // The inline continuation has run by the time cancel returns; the other one needs the poll
  // below.
  task.cancel();
  EXPECT_EQ(ran, (std::vector<std::string> { "inline Cancelled" }));
  mainThread.poll();
  EXPECT_EQ(ran, (std::vector<std::string> { "inline Cancelled", "main" }));

  // Added after the end: the inline one runs at once, the main-thread one still waits.
  task.continueWith([&](const PlatformTask<>&) { ran.push_back("late inline"); });
  task.continueOnMainThread([&](const PlatformTask<>&) { ran.push_back("late main"); });
  EXPECT_EQ(ran.back(), "late inline");
  mainThread.poll();
  EXPECT_EQ(ran.back(), "late main");
}

TEST(PlatformTask, AFailingContinuationIsLoggedAndTheNextStillRuns) {
  Console::clear();
  PlatformTask<> task;
  bool secondRan = false;
  // The exception must stay inside complete(); if it escaped, the second continuation would be
  // skipped and the test would fail.
  task.continueWith([](const PlatformTask<>&) { throw std::runtime_error("continuation broke"); });
  task.continueWith([&](const PlatformTask<>&) { secondRan = true; });
  task.complete();
  EXPECT_TRUE(secondRan);
  EXPECT_TRUE(Console::contains("continuation broke"));
}
