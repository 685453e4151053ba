/*
 * Holds the buttons of a CountAdder over engine frames and checks how its count moves. Build sets
 * the start, minimum, maximum and update callback; a press starts the stepping and onRelease ends
 * it. The step grows by one each time while the button stays down, and the count stays within the
 * limits. SetCount and SetMaxCount write the count directly.
 */
#include "shell/CountAdder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

// Frames of 0.125 s: a held button steps at once, then every fourth frame
// (the 0.3 s delay is first reached after three frames of counting).
class CountAdderTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    // The engine owns the counter, so this pointer is valid only until the next Engine::reset.
    adder = engine::Object::create("counter")->addComponent<CountAdder>();
  }
  void TearDown() override { engine::Engine::reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::get().step(0.125f);
  }
  // The count after each of n frames.
  std::vector<int> counts(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      frames(1);
      out.push_back(adder->GetCurCount());
    }
    return out;
  }

  CountAdder* adder { nullptr };
};

TEST_F(CountAdderTest, HoldingPlusStepsAtOnceThenByGrowingStepsUpToTheMaximum) {
  adder->Build(5, 0, 6, nullptr);
  adder->onPressPlus();
  // The first step reaches the maximum of 6, and further holding changes nothing.
  EXPECT_EQ(counts(6), (std::vector<int> { 6, 6, 6, 6, 6, 6 }));

  adder->onRelease();
  adder->Build(0, 0, 1000, nullptr);
  adder->onPressPlus();
  // Steps of 1, 2, 3 and 4 fall on frames 1, 5, 9 and 13, giving 1, 3, 6 and 10.
  EXPECT_EQ(counts(13), (std::vector<int> { 1, 1, 1, 1, 3, 3, 3, 3, 6, 6, 6, 6, 10 }));
}

TEST_F(CountAdderTest, StepGrowthStopsAtMaxPlusCountAndReleaseStartsOver) {
  adder->Build(0, 0, 1000, nullptr);
  adder->maxPlusCount = 2;
  adder->onPressPlus();
  frames(13);
  EXPECT_EQ(adder->GetCurCount(), 1 + 2 + 2 + 2);

  adder->onRelease();
  adder->onPressPlus();
  frames(1);
  EXPECT_EQ(adder->GetCurCount(), 8) << "after a release the next press steps by 1 at once";
}

TEST_F(CountAdderTest, HoldingMinusStopsAtTheMinimum) {
  adder->Build(4, 2, 10, nullptr);
  adder->onPressMinus();
  // The second step would be 2, from 3 to 1, but the minimum of 2 holds it.
  EXPECT_EQ(counts(5), (std::vector<int> { 3, 3, 3, 3, 2 }));
  frames(8);
  EXPECT_EQ(adder->GetCurCount(), 2);
}

TEST_F(CountAdderTest, UpdateRunsEveryActiveFrameAndAfterSetCountButNotOnBuild) {
  int updates = 0;
  adder->Build(3, 0, 9, [&] { ++updates; });
  EXPECT_EQ(updates, 0);
  frames(2);
  EXPECT_EQ(updates, 2);

  adder->SetCount(42);
  EXPECT_EQ(adder->GetCurCount(), 42) << "no clamping";
  adder->SetMaxCount();
  EXPECT_EQ(adder->GetCurCount(), 9);
  // Two frames, one SetCount and one SetMaxCount make four updates.
  EXPECT_EQ(updates, 4);

  adder->object()->setActive(false);
  adder->onPressPlus();
  frames(3);
  EXPECT_EQ(updates, 4) << "an inactive counter neither steps nor updates";
}

TEST_F(CountAdderTest, PlusPressCallsTheButtonCallbackUntilTheNextBuild) {
  int pressed = 0;
  adder->Build(0, 0, 9, nullptr);
  adder->SetButtonPressedCallback([&] { ++pressed; });
  adder->onPressPlus();
  adder->onRelease();
  adder->onPressMinus();
  EXPECT_EQ(pressed, 1);

  // Build drops the button callback, so SetButtonPressedCallback has to be called after it.
  adder->Build(0, 0, 9, nullptr);
  adder->onPressPlus();
  EXPECT_EQ(pressed, 1);
}

}  // namespace
