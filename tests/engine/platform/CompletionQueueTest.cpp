#include "engine/platform/CompletionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Console.h"

using namespace engine;

TEST(CompletionQueue, WorkPostedDuringAPollWaitsForTheNextPoll) {
  CompletionQueue queue;
  std::vector<int> ran;
  queue.post([&] {
    ran.push_back(1);
    queue.post([&] { ran.push_back(3); });
  });
  queue.post([&] { ran.push_back(2); });
  queue.poll();
  EXPECT_EQ(ran, (std::vector<int> { 1, 2 }));
  queue.poll();
  EXPECT_EQ(ran, (std::vector<int> { 1, 2, 3 }));
}

TEST(CompletionQueue, FailingWorkIsLoggedAndTheRestStillRuns) {
  Console::clear();
  CompletionQueue queue;
  bool laterRan = false;
  queue.post([] { throw std::runtime_error("boom in handler"); });
  queue.post([&] { laterRan = true; });
  queue.poll();
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(Console::contains("boom in handler"));
}

TEST(CompletionQueue, GuardedWorkIsDroppedOnceItsOwnerIsGone) {
  CompletionQueue queue;
  int ran = 0;
  auto owner = std::make_shared<int>(0);
  queue.post(owner, [&] { ++ran; });
  queue.post(owner, [&] { ++ran; });
  queue.poll();
  queue.post(owner, [&] { ++ran; });
  owner.reset();
  queue.poll();
  EXPECT_EQ(ran, 2);
}

TEST(CompletionQueue, TakesWorkFromOtherThreadsAndRunsItOnThePollingThread) {
  CompletionQueue queue;
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i)
    workers.emplace_back([&] {
      for (int j = 0; j < 100; ++j)
        queue.post([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(queue.drain(), 1);
  ASSERT_EQ(ranOn.size(), 400u);
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}
