#pragma once
// The sideways swipe of the carousels: a press that lands on the object of
// a given name starts a swipe, its release ends it. The carousels keep the
// press position themselves (blank while none is held).

#include <string_view>

#include "engine/core/Math.h"

namespace swipe {

enum class Result {
  None,
  // Released within a tenth of the screen width of the press.
  Tap,
  Right,
  Left,
};

// One frame of the pointer.
Result watch(engine::Vec3& startPos, const engine::Vec3& blank, std::string_view maskName);

}  // namespace swipe
