/*
 * Compares the easing curves with known values, checks their ends and their names, and makes sure
 * that repeated questions give identical results. The last test takes reference values on a
 * separate thread, then asks the same questions again on the main thread in shuffled order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/anim/Ease.h"

using namespace engine;

TEST(EaseTest, CurvesMatchTheirFormulasAtSamplePoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The points are chosen so that the formulas give easy numbers. OutExpo at 0.1 is 1 - 2^-1 =
  // 0.5, and InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875. InBack, OutBack and OutElastic show that
  // a curve may leave the range 0 to 1 on its way.
  const Case cases[] = {
    { Ease::Linear, 0.25f, 0.25f },        { Ease::InQuad, 0.5f, 0.25f },
    { Ease::OutQuad, 0.5f, 0.75f },        { Ease::InOutQuad, 0.25f, 0.125f },
    { Ease::InOutQuad, 0.75f, 0.875f },    { Ease::InCubic, 0.5f, 0.125f },
    { Ease::OutCubic, 0.5f, 0.875f },      { Ease::InOutCubic, 0.25f, 0.0625f },
    { Ease::InOutCubic, 0.5f, 0.5f },      { Ease::InOutCubic, 0.75f, 0.9375f },
    { Ease::InExpo, 0.5f, 0.03125f },      { Ease::OutExpo, 0.1f, 0.5f },
    { Ease::OutExpo, 0.5f, 0.96875f },     { Ease::InOutExpo, 0.25f, 0.015625f },
    { Ease::InOutExpo, 0.75f, 0.984375f }, { Ease::InSine, 0.5f, 0.2928932f },
    { Ease::OutSine, 0.5f, 0.7071068f },   { Ease::InCirc, 0.5f, 0.1339746f },
    { Ease::InBack, 0.5f, -0.0876975f },   { Ease::OutBack, 0.5f, 1.0876975f },
    { Ease::OutElastic, 0.1f, 1.25f },     { Ease::OutBounce, 0.5f, 0.765625f },
    { Ease::InBounce, 0.5f, 0.234375f },
  };
  for (const auto& c : cases)
    EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f) << toString(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // The loop relies on the enumerators being contiguous from zero with InOutBounce last. A curve
  // added after it would go untested here and below.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto e = static_cast<Ease>(i);
    // The ends are compared exactly, without a tolerance. A plain 2^(10t - 10) would give about
    // 0.001 at zero, so such a curve has to be pinned there.
    EXPECT_EQ(evaluate(e, 0), 0.0f) << toString(e);
    EXPECT_EQ(evaluate(e, 1), 1.0f) << toString(e);
    EXPECT_EQ(evaluate(e, -3), 0.0f) << toString(e);
    EXPECT_EQ(evaluate(e, 7), 1.0f) << toString(e);
  }
}

TEST(EaseTest, NamesAsGameDataWritesThem) {
  // The "ease" prefix is optional and letter case is ignored. Unknown and empty names give no
  // value, not a default curve.
  EXPECT_EQ(easeFromName("easeInOutExpo"), Ease::InOutExpo);
  EXPECT_EQ(easeFromName("linear"), Ease::Linear);
  EXPECT_EQ(easeFromName("OUTEXPO"), Ease::OutExpo);
  EXPECT_EQ(easeFromName("easeinoutcubic"), Ease::InOutCubic);
  EXPECT_EQ(easeFromName("spring"), std::nullopt);
  EXPECT_EQ(easeFromName(""), std::nullopt);
}

// Values are kept per thread by the share's bits: whatever was asked
// between, a share asked again gives the bits of its first asking.
TEST(EaseTest, AShareAskedAgainGivesTheSameBitsWhateverWasAskedBetween) {
  std::vector<std::pair<Ease, float>> asks;
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e)
    for (int i = 1; i < 600; ++i)
      asks.emplace_back(static_cast<Ease>(e), static_cast<float>(i) / 600.0f);
  // Each asked once, on a thread of its own: the curve's own values.
  std::vector<float> direct(asks.size());
  // Values kept by the main thread cannot reach this one. The join comes before the results are
  // read and before the temporary thread object goes away.
  std::thread([&] {
    for (std::size_t i = 0; i < asks.size(); ++i)
      direct[i] = evaluate(asks[i].first, asks[i].second);
  }).join();
  std::vector<std::size_t> order(asks.size());
  std::iota(order.begin(), order.end(), std::size_t { 0 });
  std::mt19937 rng(7);
  // Later rounds ask for the same shares after different neighbours, so a kept value that was
  // replaced in between has to be worked out again to the same bits.
  for (int round = 0; round < 3; ++round) {
    std::shuffle(order.begin(), order.end(), rng);
    for (std::size_t i : order)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(evaluate(asks[i].first, asks[i].second)),
                std::bit_cast<std::uint32_t>(direct[i]))
          << toString(asks[i].first) << " at " << asks[i].second;
  }
}
