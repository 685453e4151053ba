#pragma once
// The switch for drawing. Off (the default), nothing of engine/render runs
// and text is measured by the fixed rule of TextMetrics. On, interface text
// is measured with the font the renderer draws it with, so that layout and
// the picture agree.

namespace engine {

class Drawing {
public:
  // False when the font cannot be opened (drawing stays off).
  static bool enable();
  static void disable();
  static bool enabled();
};

}  // namespace engine
