#pragma once
// The random source the game draws from. The generator is our own
// (xoshiro128** seeded through SplitMix64) and every draw is plain integer
// and single-precision arithmetic, so a seed gives the same stream on every
// platform and standard library: equal seeds give equal battles.
//
// Range rules: an integer range excludes its top, a float range includes
// both ends.

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
  static constexpr std::uint64_t kDefaultSeed { 0 };

  explicit Random(std::uint64_t seed = kDefaultSeed) { setSeed(seed); }

  // The instance the game draws from unless it holds its own. setCurrent
  // puts another in its place (a test's, the battle tool's); null restores
  // the built-in one, which starts at kDefaultSeed.
  static Random& current();
  static void setCurrent(Random* random);

  // A seed taken from the wall clock (Clock, so a frozen clock gives
  // repeatable seeds) mixed with a per-process count, so two generators made
  // at the same instant still differ.
  static std::uint64_t timeSeed();

  // Restarts the stream.
  void setSeed(std::uint64_t seed);
  // The seed last set, not the position in the stream.
  std::uint64_t seed() const { return m_seed; }

  // The next 32 raw bits.
  std::uint32_t next();

  // A whole number in [min, max); min when max <= min. Every value is
  // equally likely (no modulo bias), whatever the span.
  int range(int min, int max);

  // A number in [min, max], both ends included; min when they are equal.
  // Reversed bounds draw from [max, min].
  float range(float min, float max);

  // A number in [0, 1], both ends included, on a grid of 2^24 steps.
  float value();

private:
  std::uint64_t m_seed { kDefaultSeed };
  std::array<std::uint32_t, 4> m_state {};
};

}  // namespace engine
