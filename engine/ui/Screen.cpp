/*
 * Answers each size query from the source if one is set, else from the fixed size; no answer is
 * kept between queries.
 */
#include "engine/ui/Screen.h"

#include <utility>

namespace engine {

namespace {

struct ScreenState {
  Vec2 fixed { 1280, 720 };
  std::function<Vec2()> source;
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

Vec2 current() {
  ScreenState& s = state();
  if (s.source) {
    const Vec2 v = s.source();
    // Both sides must be positive: an answer of 0 x 720 is dropped whole, not mixed with the fixed
    // size.
    if (v.x > 0 && v.y > 0) return v;
  }
  return s.fixed;
}

}  // namespace

float Screen::width() {
  return current().x;
}
float Screen::height() {
  return current().y;
}

void Screen::setSize(float width, float height) {
  if (width > 0 && height > 0) state().fixed = { width, height };
}

void Screen::setSizeSource(std::function<Vec2()> source) {
  state().source = std::move(source);
}

}  // namespace engine
