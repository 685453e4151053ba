#pragma once
// Rich-text colour tags read for drawing: the visible text (the same that
// TextMetrics measures) with the colour each of its bytes is drawn in.
// <color=#rrggbb>, <color=#rrggbbaa> and a few colour names change the
// colour until the matching </color>; the other tags TextMetrics knows take
// no room and change nothing drawn here. With rich text off nothing is a
// tag, nor between <noparse> and </noparse> (TextMetrics::escapeTags wraps
// text from outside, another player's name, that way).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichText {
  std::string visible;
  // One per byte of `visible`.
  std::vector<Color> colours;

  static RichText parse(std::string_view text, Color base, bool richText = true);
  // A colour value as a tag gives it; false when it is not one.
  static bool parseColour(std::string_view value, Color& out);
};

}  // namespace engine
