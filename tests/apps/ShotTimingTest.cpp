// Which frame's picture the shots folder keeps for a change of screen: the
// screen settled with nothing loading over it, or the last frame before the
// player acts on it or the next change comes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/client/ShotTiming.h"

namespace {

// What happens on the frames after a change at frame 100.
struct Event {
  long frame;
  enum What { Act, Change, LoadFrom, LoadUntil } what;
};

struct Case {
  const char* name;
  std::vector<Event> events;
  long lastFrame;
  // The frame whose picture stands for the change, and whether it is one
  // with nothing loading.
  long picture;
  bool quiet;
};

std::optional<ShotTiming::Kept> keptFor(const Case& c) {
  ShotTiming timing;
  bool loading = false;
  for (long f = 100; f <= c.lastFrame; ++f) {
    ShotTiming::Seen seen { f, f == 100 ? "popups-daily_quest" : "", false, false };
    for (const Event& e : c.events) {
      if (e.frame != f) continue;
      if (e.what == Event::Act) seen.acted = true;
      if (e.what == Event::Change) seen.changed = "popups-rewardget";
      if (e.what == Event::LoadFrom) loading = true;
      if (e.what == Event::LoadUntil) loading = false;
    }
    seen.loading = loading;
    const ShotTiming::Step step = timing.step(seen);
    for (const auto& kept : { step.keepBefore, step.keepAfter })
      if (kept && kept->frame == 100) return kept;
    EXPECT_TRUE(step.draw || !timing.waiting()) << c.name << " at " << f;
  }
  const auto kept = timing.finish();
  return kept && kept->frame == 100 ? kept : std::nullopt;
}

TEST(ShotTimingTest, AChangeIsPicturedSettledWithNothingLoadingOverIt) {
  const Case cases[] = {
    { "settled", {}, 200, 130, true },
    // The player's tap reaches frame 128 and starts a request: the
    // picture is the one the player acted on, without the overlay.
    { "acted before settling", { { 128, Event::Act }, { 129, Event::LoadFrom } }, 200, 127, true },
    // The popup's own request is answered after the settling time.
    { "its request answered late",
      { { 100, Event::LoadFrom }, { 150, Event::LoadUntil } },
      200,
      150,
      true },
    // The next change comes while the player's request is in flight: the
    // last frame before the request.
    { "next change mid-request",
      { { 110, Event::Act }, { 111, Event::LoadFrom }, { 115, Event::Change } },
      200,
      109,
      true },
    // Loading all along until the next change: the last frame before it.
    { "loading until the next change",
      { { 100, Event::LoadFrom }, { 160, Event::Change } },
      200,
      159,
      false },
    // Acted on at once, on the frame the change showed.
    { "acted on its first frame", { { 101, Event::Act } }, 200, 100, true },
    // The run ends while it loads.
    { "run ends loading", { { 100, Event::LoadFrom } }, 120, 120, false },
  };
  for (const Case& c : cases) {
    const auto kept = keptFor(c);
    ASSERT_TRUE(kept) << c.name;
    EXPECT_EQ(kept->what, "popups-daily_quest") << c.name;
    EXPECT_EQ(kept->picture, c.picture) << c.name;
    EXPECT_EQ(kept->quiet, c.quiet) << c.name;
  }
}

TEST(ShotTimingTest, NothingIsDrawnOrKeptWithoutAChange) {
  ShotTiming timing;
  for (long f = 1; f < 50; ++f) {
    const ShotTiming::Step step = timing.step({ f, "", f % 3 == 0, f % 7 == 0 });
    EXPECT_FALSE(step.draw || step.remember || step.keepBefore || step.keepAfter) << f;
  }
  EXPECT_FALSE(timing.finish());
}

}  // namespace
