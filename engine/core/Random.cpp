#include "engine/core/Random.h"

#include "engine/core/Clock.h"

namespace engine {

namespace {

std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

Random& builtIn() {
  static Random instance;
  return instance;
}

Random* g_current = nullptr;
std::uint64_t g_timeSeedCount = 0;

}  // namespace

Random& Random::current() {
  return g_current ? *g_current : builtIn();
}

void Random::setCurrent(Random* random) {
  g_current = random;
}

std::uint64_t Random::timeSeed() {
  std::uint64_t mix = static_cast<std::uint64_t>(Clock::unixTicks()) ^ (++g_timeSeedCount << 48);
  return splitMix64(mix);
}

void Random::setSeed(std::uint64_t seed) {
  m_seed = seed;
  // SplitMix64 is a bijection of its counter, so two consecutive outputs are
  // never both zero and the state can never be the all-zero one xoshiro
  // cannot leave.
  std::uint64_t s = seed;
  std::uint64_t a = splitMix64(s);
  std::uint64_t b = splitMix64(s);
  m_state = { static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32) };
}

std::uint32_t Random::next() {
  auto& s = m_state;
  const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  // Multiply-and-shift, rejecting the few low products that would make some
  // results more likely than others.
  std::uint64_t m = static_cast<std::uint64_t>(next()) * span;
  if (static_cast<std::uint32_t>(m) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(m) < threshold) {
      m = static_cast<std::uint64_t>(next()) * span;
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::range(float min, float max) {
  if (min == max) return min;
  const float t = value();
  if (t >= 1.0f) return max;
  // Separate statements so no compiler fuses them into one multiply-add,
  // which would round differently on some machines.
  const float span = max - min;
  const float offset = span * t;
  const float v = min + offset;
  // Rounding may step just past the far end; the range is closed, so clamp.
  if (min < max) return v > max ? max : v;
  return v < max ? max : v;
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 (not 2^24)
  // makes 1 reachable.
  return static_cast<float>(next() >> 8) / 16777215.0f;
}

}  // namespace engine
