/*
 * Pins down the generator's exact output and the rules of its ranges: integer ranges leave out the
 * top, float ranges may include both ends. Fixed seeds make the draws repeatable, so even the
 * statistical checks give the same result on each run. The tests draw from their own instances,
 * except where the shared current instance or the clock-based seed is the subject; those two put
 * the global state back at the end.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"

using namespace engine;

namespace {
std::vector<std::uint32_t> draw(Random& r, int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next());
  return out;
}
}  // namespace

// Values worked out by hand from the published generator definitions; a
// change here would change every recorded battle.
TEST(RandomTest, StreamMatchesReferenceValues) {
  Random zero(0);
  EXPECT_EQ(draw(zero, 4),
            (std::vector<std::uint32_t> { 0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405 }));
  Random other(12345);
  EXPECT_EQ(draw(other, 4),
            (std::vector<std::uint32_t> { 0x89f4befd, 0x94e95a78, 0x7a8293bc, 0xf0f3ccf8 }));

  Random ints(2024);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(ints.range(-5, 5));
  EXPECT_EQ(got, (std::vector<int> { -4, -2, 2, -5, 2, 2, 3, -5 }));

  Random floats(7);
  // Compared exactly, not approximately: a change in the last bit of the conversion to float must
  // fail.
  EXPECT_EQ(floats.value(), 0.4193505346775055f);
  EXPECT_EQ(floats.value(), 0.3618946969509125f);
  EXPECT_EQ(floats.value(), 0.6968157887458801f);
}

TEST(RandomTest, SameSeedRepeatsAndReseedRestarts) {
  Random a(99);
  Random b(99);
  auto first = draw(a, 16);
  EXPECT_EQ(first, draw(b, 16));
  EXPECT_NE(first, draw(a, 16));

  a.setSeed(99);
  EXPECT_EQ(a.seed(), 99u);
  EXPECT_EQ(draw(a, 16), first);
}

TEST(RandomTest, IntegerRangeExcludesTop) {
  struct Case {
    int min;
    int max;
  };
  // The last two spans do not fit an int: INT_MIN to INT_MAX is 2^32 - 1 wide and -1 to INT_MAX is
  // 2^31, so a plain max - min would overflow.
  const Case cases[] = { { 0, 1 }, { -5, 5 }, { 3, 4 }, { INT_MIN, INT_MAX }, { -1, INT_MAX } };
  Random r(5);
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      int v = r.range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
    }
  }

  // Every value of a small span turns up.
  std::vector<int> seen(10, 0);
  // Results run from -5 to 4, so adding 5 gives an index from 0 to 9.
  for (int i = 0; i < 1000; ++i) ++seen[static_cast<std::size_t>(r.range(-5, 5) + 5)];
  for (int count : seen) EXPECT_GT(count, 0);
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesMin) {
  Random r(1);
  const auto before = Random(1).next();
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(7, 3), 7);
  EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
  // They draw nothing, so the stream is where it was.
  EXPECT_EQ(r.next(), before);
}

// With a span of 3 * 2^30, folding 32 random bits by a plain modulo would
// put half the draws in the lowest third.
TEST(RandomTest, IntegerRangeHasNoModuloBias) {
  Random r(42);
  const int min = INT_MIN;
  // Summed in 64 bits because 3 * 2^30 overflows int. The result is 2^30, and the lowest third
  // ends at -2^30.
  const int max = static_cast<int>(std::int64_t { INT_MIN } + 3 * (std::int64_t { 1 } << 30));
  const int lowThirdEnd = INT_MIN + (1 << 30);
  const int n = 30000;
  int low = 0;
  for (int i = 0; i < n; ++i) low += r.range(min, max) < lowThirdEnd ? 1 : 0;
  // Chance spread over 30000 draws is about 0.003, so 0.02 leaves room for it, while the biased
  // share of 0.5 lies far outside.
  EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatDrawsStayInsideClosedRange) {
  struct Case {
    float min;
    float max;
  };
  const Case cases[] = {
    { 0.0f, 1.0f }, { -0.25f, 0.25f }, { 2.0f, 3.5f }, { 0.6f, 1.0f }, { 1.0f, 0.0f }
  };
  Random r(3);
  for (const auto& c : cases) {
    // One case has its ends swapped, so the bounds are sorted before checking.
    const float lo = c.min < c.max ? c.min : c.max;
    const float hi = c.min < c.max ? c.max : c.min;
    for (int i = 0; i < 5000; ++i) {
      float v = r.range(c.min, c.max);
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
    }
  }
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);

  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    sum += u;
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomTest, InstancesAreIndependentAndCurrentIsReplaceable) {
  Random battle(10);
  Random cosmetic(10);
  const auto expected = Random(10).next();
  for (int i = 0; i < 50; ++i) cosmetic.range(0, 100);
  EXPECT_EQ(battle.next(), expected);

  Random& builtIn = Random::current();
  Random mine(1);
  Random::setCurrent(&mine);
  EXPECT_EQ(&Random::current(), &mine);
  // Null brings back the built-in instance. This has to happen before mine goes out of scope,
  // since current() refers to that very object.
  Random::setCurrent(nullptr);
  EXPECT_EQ(&Random::current(), &builtIn);
}

TEST(RandomTest, TimeSeedsTakenAtOneInstantDiffer) {
  // With the clock frozen, the two seeds cannot differ through time alone.
  Clock::freeze(Clock::fromCivil(2024, 5, 1));
  EXPECT_NE(Random::timeSeed(), Random::timeSeed());
  Clock::reset();
}
