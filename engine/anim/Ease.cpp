/*
 * Turns a share of a tween's time into a share of its way along a chosen curve, and maps curves to
 * names and back. evaluate is the way in: it settles the ends and the linear curve itself, then
 * looks in a small per-thread table and works out the formula only on a miss. The formulas may
 * therefore assume a share strictly between 0 and 1. The name table serves both directions of the
 * lookup.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/core/Ascii.h"

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas of one steepness, each moved to its own centre and raised so that neighbours
// meet. For t = 0.5 the second applies: t becomes about -0.045, and n * t * t + 0.75 gives
// 0.765625.
double outBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double inPower(double t, int p) {
  return std::pow(t, p);
}
double outPower(double t, int p) {
  return 1 - std::pow(1 - t, p);
}
// The halves meet at 0.5 for every power. With p = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
double inOutPower(double t, int p) {
  return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Works in double and does not clamp its result: the back and elastic curves leave the range 0 to
// 1 on purpose.
double curve(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return inPower(t, 2);
    case Ease::OutQuad:
      return outPower(t, 2);
    case Ease::InOutQuad:
      return inOutPower(t, 2);
    case Ease::InCubic:
      return inPower(t, 3);
    case Ease::OutCubic:
      return outPower(t, 3);
    case Ease::InOutCubic:
      return inOutPower(t, 3);
    case Ease::InQuart:
      return inPower(t, 4);
    case Ease::OutQuart:
      return outPower(t, 4);
    case Ease::InOutQuart:
      return inOutPower(t, 4);
    case Ease::InQuint:
      return inPower(t, 5);
    case Ease::OutQuint:
      return outPower(t, 5);
    case Ease::InOutQuint:
      return inOutPower(t, 5);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo:
      // At t = 0 this would be 2^-10, about 0.001, rather than 0.
      return std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // The circle curves need t within 0 to 1; beyond it the root would be of a negative number
      // and give NaN.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5
                 ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) /
                       2;
    case Ease::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      // A sine with a period of 0.3 that fades around 1. At t = 0.15 the sine is at its peak and
      // the result is about 1.35.
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      const double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : std::pow(2, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce:
      // The out curve turned about its middle; the in-out form below plays this one at half size,
      // then the out curve at half size.
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumeration, which then moves linearly.
  return t;
}

struct Named {
  Ease ease;
  const char* name;
};

// The size must match the rows: a spare element would hold a null name, which easeFromName would
// read as a string. A new curve needs a row here as well as a case in curve; without the row
// toString answers "?".
constexpr std::array<Named, 31> kNames { {
    { Ease::Linear, "linear" },
    { Ease::InQuad, "easeInQuad" },
    { Ease::OutQuad, "easeOutQuad" },
    { Ease::InOutQuad, "easeInOutQuad" },
    { Ease::InCubic, "easeInCubic" },
    { Ease::OutCubic, "easeOutCubic" },
    { Ease::InOutCubic, "easeInOutCubic" },
    { Ease::InQuart, "easeInQuart" },
    { Ease::OutQuart, "easeOutQuart" },
    { Ease::InOutQuart, "easeInOutQuart" },
    { Ease::InQuint, "easeInQuint" },
    { Ease::OutQuint, "easeOutQuint" },
    { Ease::InOutQuint, "easeInOutQuint" },
    { Ease::InSine, "easeInSine" },
    { Ease::OutSine, "easeOutSine" },
    { Ease::InOutSine, "easeInOutSine" },
    { Ease::InExpo, "easeInExpo" },
    { Ease::OutExpo, "easeOutExpo" },
    { Ease::InOutExpo, "easeInOutExpo" },
    { Ease::InCirc, "easeInCirc" },
    { Ease::OutCirc, "easeOutCirc" },
    { Ease::InOutCirc, "easeInOutCirc" },
    { Ease::InBack, "easeInBack" },
    { Ease::OutBack, "easeOutBack" },
    { Ease::InOutBack, "easeInOutBack" },
    { Ease::InElastic, "easeInElastic" },
    { Ease::OutElastic, "easeOutElastic" },
    { Ease::InOutElastic, "easeInOutElastic" },
    { Ease::InBounce, "easeInBounce" },
    { Ease::OutBounce, "easeOutBounce" },
    { Ease::InOutBounce, "easeInOutBounce" },
} };

}  // namespace

// Shares outside 0 to 1 are held to the ends, and NaN gives 0 because the first test is written as
// a negation.
float evaluate(Ease ease, float t) {
  // Pinned ends: the formulas of the exponential and elastic curves only
  // come close to 0 and 1 there, and a tween must land on its aim.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  // Tweens of one length at a steady frame rate ask the same shares frame
  // after frame (a battle's floating numbers by the hundred), and most
  // curves cost a power or a sine: the last values asked are kept, by the
  // share's bits, in a small table of the thread's own.
  struct Kept {
    // An unused entry cannot match by accident: zero bits mean a share of 0 and the ease is
    // Linear, and both have returned before the lookup.
    std::uint32_t bits { 0 };
    Ease ease { Ease::Linear };
    float value { 0 };
  };
  thread_local std::array<Kept, 256> kept {};
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(t);
  // The multiplication carries differences in the low bits up into the top eight, which then pick
  // one of the 256 entries.
  const std::uint32_t mixed = (bits ^ (static_cast<std::uint32_t>(ease) << 24)) * 0x9E3779B1u;
  Kept& k = kept[mixed >> 24];
  // Both parts of the key are compared, so two requests that share an entry only overwrite each
  // other and never get the wrong value.
  if (k.bits == bits && k.ease == ease) return k.value;
  const float value = static_cast<float>(curve(ease, t));
  k = { bits, ease, value };
  return value;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& n : kNames) {
    const std::string_view full = n.name;
    if (equalsIgnoreCase(name, full)) return n.ease;
    // The prefix may be left out, so "OutQuad" finds the same curve as "easeOutQuad", in either
    // case of letters.
    if (full.starts_with("ease") && equalsIgnoreCase(name, full.substr(4))) return n.ease;
  }
  return std::nullopt;
}

// The pointer is to a string literal, so it stays valid for the whole run.
const char* toString(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "?";
}

}  // namespace engine
