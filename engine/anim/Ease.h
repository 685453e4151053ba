#pragma once
// Easing curves for tweens: the standard Penner family, each mapping the
// share of a tween's time that has passed (0..1) to the share of the way to
// its aim. Every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween
// always ends on its aim; Back and Elastic overshoot in between.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The curve at t; t outside 0..1 is clamped.
float evaluate(Ease ease, float t);

// Names as game data writes them: "linear", "easeOutExpo", "easeInOutCubic"...
// (case-insensitive; the "ease" prefix is optional). Nothing for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
const char* toString(Ease ease);

}  // namespace engine
