/*
 * Follows the page loading overlay from startLoading to its removal, with hooks that record calls
 * in place of a real overlay. Removal needs two things: loadComplete has been called and
 * TextureLoader::reqCount is no longer above zero. A watcher checks this as frames are stepped,
 * and a timeout ends the wait if the count never falls.
 */
#include <vector>

#include "LoaderTestSupport.h"
#include "title/ImageLoader.h"

using namespace loadertest;

namespace {

class PageLoadingWatcherTest : public LoaderTest {
protected:
  void SetUp() override {
    // The base SetUp resets TextureLoader, so the hooks are set after it.
    LoaderTest::SetUp();
    TextureLoader::addPageLoadingHook = [this](bool cover) {
      shown = true;
      covers.push_back(cover);
    };
    TextureLoader::removePageLoadingHook = [this] {
      shown = false;
      ++removals;
      removedAt = engine::Engine::get().realTime();
    };
  }

  bool shown { false };
  std::vector<bool> covers;
  int removals { 0 };
  // Engine real time of the latest removal; -1 means none has happened yet.
  double removedAt { -1 };
};

TEST_F(PageLoadingWatcherTest, OverlayGoesInTheFrameAfterTheLastCompletion) {
  TextureLoader::startLoading(0);
  EXPECT_TRUE(shown);
  for (int i = 0; i < 3; ++i) ++TextureLoader::reqCount;
  // Called with three requests still pending, so from here only the count keeps the overlay up.
  TextureLoader::loadComplete();

  // Completions arrive over two seconds.
  for (int i = 0; i < 3; ++i) {
    // Seven frames of 0.1 s per round, 2.1 s over the three rounds.
    step(7);
    EXPECT_TRUE(shown) << "before completion " << i;
    ImageLoader::procImgLoadOnly(nullptr, nullptr);
  }
  step();
  EXPECT_FALSE(shown);
  EXPECT_EQ(removals, 1);
  EXPECT_TRUE(TextureLoader::onLoadComplete);
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(PageLoadingWatcherTest, NothingPendingWaitsForLoadComplete) {
  TextureLoader::startLoading(0);
  step(20);
  EXPECT_TRUE(shown);
  TextureLoader::loadComplete();
  step();
  EXPECT_FALSE(shown);
}

TEST_F(PageLoadingWatcherTest, ImmediateCompletionRemovesOverlayAfterFirstWait) {
  struct Case {
    float delay;
    // Upper bound in seconds after startLoading. The lower bound is the 0.1 s first wait plus the
    // delay, so a delay of 1 must end between 1.1 and 1.25 s.
    double removedBy;
  } cases[] = { { 0, 0.25 }, { 1, 1.25 } };
  for (const auto& c : cases) {
    // The loop reuses one fixture, and the wait below looks for exactly one removal.
    removals = 0;
    const double begun = engine::Engine::get().realTime();
    TextureLoader::startLoading(c.delay);
    TextureLoader::loadComplete();
    ASSERT_TRUE(stepUntil([&] { return removals == 1; }, 40, 0.05f)) << c.delay;
    EXPECT_GE(removedAt - begun, 0.1 + c.delay - 1e-6) << c.delay;
    EXPECT_LE(removedAt - begun, c.removedBy) << c.delay;
  }
}

TEST_F(PageLoadingWatcherTest, CountBelowZeroCountsAsNothingPending) {
  TextureLoader::startLoading(0);
  // A completion of a request made before the page started loading.
  ImageLoader::procImgMain(nullptr, nullptr);
  EXPECT_EQ(TextureLoader::reqCount, -1);
  TextureLoader::loadComplete();
  step(3);
  EXPECT_FALSE(shown);
}

TEST_F(PageLoadingWatcherTest, GivesUpAfter41SecondsWithTheLoggedLine) {
  TextureLoader::startLoading(0);
  ++TextureLoader::reqCount;
  const double begun = engine::Engine::get().realTime();
  step(408, 0.1f);  // 0.1 s first wait, then 40.7 s of watching
  EXPECT_TRUE(shown);
  EXPECT_FALSE(engine::Console::contains("Texture Load Timeout!"));
  // 40.8 s have passed by now; the removal is due near 41.1 s, well within the ten more frames
  // allowed.
  ASSERT_TRUE(stepUntil([&] { return !shown; }, 10));
  EXPECT_NEAR(removedAt - begun, 41.1, 0.15);
  EXPECT_TRUE(
      engine::Console::contains("Texture Load Timeout! - reqCount=1 / onLoadComplete=False"));
  // The request never completed: the timeout itself brings the count from 1 to 0 and sets
  // onLoadComplete.
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(TextureLoader::onLoadComplete);
}

TEST_F(PageLoadingWatcherTest, PopupLoadingUsesTransparentCover) {
  TextureLoader::startLoadingTr();
  TextureLoader::startLoading(0);
  // startLoadingTr passes false to the hook and startLoading passes true, in call order.
  EXPECT_EQ(covers, (std::vector<bool> { false, true }));
  TextureLoader::loadComplete();
  step(3);
  // Both watchers see the same fields; each removes once.
  EXPECT_EQ(removals, 2);
}

TEST_F(PageLoadingWatcherTest, PausedGameTimeDoesNotHoldTheOverlay) {
  // With a time scale of 0 scaled time stands still, so the watcher's waits have to run on real
  // time.
  engine::Engine::get().setTimeScale(0);
  step();
  TextureLoader::startLoading(0);
  TextureLoader::loadComplete();
  step(3);
  EXPECT_FALSE(shown);
}

TEST_F(PageLoadingWatcherTest, WithoutCallbackFieldsStayAsTheyAre) {
  // Without a callback the removal hook is not run and the count keeps its -2.
  TextureLoader::callback = nullptr;
  TextureLoader::startLoading(0);
  TextureLoader::reqCount = -2;
  TextureLoader::loadComplete();
  step(3);
  EXPECT_EQ(TextureLoader::reqCount, -2);
  EXPECT_EQ(removals, 0);
}

}  // namespace
