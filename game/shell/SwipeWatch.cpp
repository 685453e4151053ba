/*
 * Turns each frame's pointer state into a swipe result, with the caller's startPos carrying the
 * press between frames.
 */
#include "shell/SwipeWatch.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Screen.h"

namespace swipe {

Result watch(engine::Vec3& startPos, const engine::Vec3& blank, std::string_view maskName) {
  const engine::Input& input = engine::Input::current();
  const engine::Vec2 at = input.pointerPosition();
  if (input.pointerWentDown()) {
    // A press outside the mask leaves startPos blank, so its release gives None.
    startPos = blank;
    for (const engine::UiHit& hit : engine::HitTest::raycastAll(at))
      if (hit.name == maskName) {
        startPos = { at.x, at.y, 0 };
        break;
      }
  }
  if (!input.pointerWentUp() || startPos == blank) return Result::None;
  const engine::Vec3 from = startPos;
  startPos = blank;
  const float dx = at.x - from.x;
  const float dy = at.y - from.y;
  // Distance counts both axes: on a 1000-wide screen a move of 60 is a Tap, 150 a swipe.
  if (std::sqrt(dx * dx + dy * dy) < engine::Screen::width() * 0.1f) return Result::Tap;
  return at.x > from.x ? Result::Right : Result::Left;
}

}  // namespace swipe
