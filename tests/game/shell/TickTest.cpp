/*
 * Steps quarter-second frames to check the shared one-second beat, the countdown timers that run
 * on it and a counter kept per name. The beat calls its registered callbacks in order. A
 * RemainTimer joins that list when it is given a count and leaves it when it reaches zero, is
 * stopped or is destroyed. TickGenerator::init has to come before any registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "shell/Counter.h"
#include "shell/RemainTimer.h"
#include "shell/TickGenerator.h"

namespace {

struct Host : engine::Component {};

// The beat runs on a host object; frames of 0.25 s put four frames in a beat.
class TickTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    TickGenerator::reset();
    host = engine::Object::create("host")->addComponent<Host>();
  }
  void TearDown() override {
    engine::Engine::reset();
    TickGenerator::reset();
  }
  void seconds(double s) {
    // Adding 0.5 rounds to the nearest frame: seconds(1) steps 4 frames and seconds(0.25) steps 1.
    for (int i = 0; i < static_cast<int>(s / 0.25 + 0.5); ++i) engine::Engine::get().step(0.25f);
  }

  Host* host { nullptr };
  std::vector<std::string> events;
};

TEST_F(TickTest, FirstBeatComesAtOnceThenOncePerScaledSecond) {
  int beats = 0;
  TickGenerator::init(host);  // the first beat runs before anything is registered
  TickGenerator::register_(TickGenerator::callback([&] { ++beats; }));
  seconds(1);
  EXPECT_EQ(beats, 1);
  seconds(2);
  EXPECT_EQ(beats, 3);

  engine::Engine::get().setTimeScale(0);
  seconds(5);
  EXPECT_EQ(beats, 3) << "a paused game has no beats";
  engine::Engine::get().setTimeScale(2);
  seconds(2);
  // Two seconds at double speed are four scaled seconds, so about four beats join the 3; the bound
  // leaves room for one at the edge.
  EXPECT_GE(beats, 6) << "a speed-up makes beats come faster";
}

TEST_F(TickTest, RegisteringBeforeInitHasNoEffect) {
  int beats = 0;
  // With no generator yet the callback is dropped, not queued for the later init.
  TickGenerator::register_(TickGenerator::callback([&] { ++beats; }));
  TickGenerator::init(host);
  seconds(3);
  EXPECT_EQ(beats, 0);
}

TEST_F(TickTest, ABeatWorksOnTheListAsItStoodWhenTheBeatBegan) {
  TickGenerator::init(host);
  TickGenerator::callback late([&] { events.push_back("late"); });
  TickGenerator::callback second([&] { events.push_back("second"); });
  TickGenerator::callback first([&] {
    events.push_back("first");
    // True only in the first beat, so the list is changed once. That beat still calls second,
    // already unregistered, and leaves late for the next one.
    if (events.size() == 1) {
      TickGenerator::register_(late);
      TickGenerator::unregister(second);
    }
  });
  TickGenerator::register_(first);
  TickGenerator::register_(second);
  seconds(1);
  EXPECT_EQ(events, (std::vector<std::string> { "first", "second" }));
  seconds(1);
  EXPECT_EQ(events, (std::vector<std::string> { "first", "second", "first", "late" }));
}

TEST_F(TickTest, ACallbackRegisteredTwiceRunsTwiceAndUnregisterTakesOne) {
  TickGenerator::init(host);
  int runs = 0;
  TickGenerator::callback cb([&] { ++runs; });
  TickGenerator::register_(cb);
  TickGenerator::register_(cb);
  seconds(1);
  EXPECT_EQ(runs, 2);
  TickGenerator::unregister(cb);
  seconds(1);
  // One of the two entries is left, so the second beat adds 1 to the 2 runs before.
  EXPECT_EQ(runs, 3);
}

TEST_F(TickTest, CountdownTicksThenCompletesBeforeTheTickAtZero) {
  TickGenerator::init(host);
  seconds(0.25);  // past the immediate first beat
  RemainTimer timer;
  timer.setTickCallback(
      TickGenerator::callback([&] { events.push_back("tick " + std::to_string(timer.count)); }));
  timer.setCompleteCallback(TickGenerator::callback(
      [&] { events.push_back("complete " + std::to_string(timer.count)); }));
  // Beats take the count from 3 to 2, 1 and 0. At 0 complete runs before the tick, and the timer
  // then leaves the list, so the remaining seconds add no events.
  timer.setCount(3);
  seconds(5);
  EXPECT_EQ(events, (std::vector<std::string> { "tick 2", "tick 1", "complete 0", "tick 0" }));
  EXPECT_FALSE(timer.is_tick);
  EXPECT_EQ(TickGenerator::instance->updater.size(), 0u);
}

TEST_F(TickTest, SetCountOnARunningTimerChangesTheCountWithoutASecondRegistration) {
  TickGenerator::init(host);
  seconds(0.25);
  RemainTimer timer;
  int ticks = 0;
  timer.setTickCallback(TickGenerator::callback([&] { ++ticks; }));
  timer.setCount(2);
  timer.setCount(5);
  EXPECT_EQ(timer.count, 5);
  EXPECT_EQ(TickGenerator::instance->updater.size(), 1u);
  seconds(1);
  EXPECT_EQ(ticks, 1) << "one handler, one tick per beat";
  EXPECT_EQ(timer.count, 4);
}

TEST_F(TickTest, StoppingAndIdleTimers) {
  TickGenerator::init(host);
  seconds(0.25);
  RemainTimer timer;
  int calls = 0;
  timer.setTickCallback(TickGenerator::callback([&] { ++calls; }));
  timer.setCompleteCallback(TickGenerator::callback([&] { ++calls; }));
  timer.setCount(4);
  // Setting 0 stops a running timer without calling complete, unlike counting down to 0.
  timer.setCount(0);
  EXPECT_EQ(timer.count, 0);
  EXPECT_FALSE(timer.is_tick);
  seconds(3);
  EXPECT_EQ(calls, 0);

  RemainTimer idle;
  idle.count = 7;
  idle.tickOff();
  EXPECT_EQ(idle.count, 7);
}

TEST_F(TickTest, CompleteCallbackMayRestartTheTimer) {
  TickGenerator::init(host);
  seconds(0.25);
  RemainTimer timer;
  int rounds = 0;
  timer.setCompleteCallback(TickGenerator::callback([&] {
    // Each restart happens inside complete, before that beat's tick, so the tick already sees the
    // new count: "1:1", "2:1". In the third round there is no restart and the tick reports "3:0".
    if (++rounds < 3) timer.setCount(1);
  }));
  timer.setTickCallback(TickGenerator::callback(
      [&] { events.push_back(std::to_string(rounds) + ":" + std::to_string(timer.count)); }));
  timer.setCount(1);
  seconds(4);
  EXPECT_EQ(events, (std::vector<std::string> { "1:1", "2:1", "3:0" }));
}

TEST_F(TickTest, ATimerDestroyedWhileRunningLeavesTheBeat) {
  TickGenerator::init(host);
  {
    RemainTimer timer;
    timer.setCount(10);
    EXPECT_EQ(TickGenerator::instance->updater.size(), 1u);
  }
  EXPECT_EQ(TickGenerator::instance->updater.size(), 0u);
  // Further beats would call into the destroyed timer if its entry were still listed.
  seconds(2);
}

TEST_F(TickTest, ATimerDestroyedByAnEarlierCallbackOfTheSameBeatIsSkipped) {
  TickGenerator::init(host);
  seconds(0.25);
  auto victim = std::make_unique<RemainTimer>();
  RemainTimer killer;
  killer.setTickCallback(TickGenerator::callback([&] { victim.reset(); }));
  // Started before the victim, so it comes first in the beat's list. The victim is destroyed while
  // its own entry is still due in that beat, and must be skipped, whereas a callback that is
  // merely unregistered still runs.
  killer.setCount(5);
  int victimTicks = 0;
  victim->setTickCallback(TickGenerator::callback([&] { ++victimTicks; }));
  victim->setCount(5);
  seconds(2);
  EXPECT_EQ(victimTicks, 0);
  // Only the killer remains; its later ticks reset an empty pointer, which does nothing.
  EXPECT_EQ(TickGenerator::instance->updater.size(), 1u);
}

TEST(CounterTest, CountsPerName) {
  Counter::instance.reset();  // other tests may have counted already
  EXPECT_EQ(Counter::next("comm"), 1);
  EXPECT_EQ(Counter::next("comm"), 2);
  EXPECT_EQ(Counter::next("comm"), 3);
  EXPECT_EQ(Counter::next("other"), 1);
  // A separate Counter keeps its own numbers, so "comm" starts at 1 again despite the shared count
  // of 3.
  Counter own;
  EXPECT_EQ(own.getNext("comm"), 1);
}

}  // namespace
