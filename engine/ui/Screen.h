#pragma once
// The size of the screen in pixels, as the interface sees it. The runner
// points it at the device; tests set a size directly. Canvas scaling and
// the hit test read it, so a change shows in the next query.

#include <functional>

#include "engine/core/Asset.h"  // Vec2

namespace engine {

class Screen {
public:
  // 1280 x 720 until told otherwise.
  static float width();
  static float height();
  static Vec2 size() { return { width(), height() }; }

  // A fixed size; non-positive values are ignored.
  static void setSize(float width, float height);
  // Asked on every query (the device's current resolution); null goes back
  // to the fixed size. A non-positive answer falls back to the fixed size.
  static void setSizeSource(std::function<Vec2()> source);
};

}  // namespace engine
