#pragma once
// Which interface graphics are under a screen position.
//
// A graphic takes part when it is enabled on an active object, is a
// raycast target, lies under an enabled canvas, and no canvas group above
// it stops raycasts. Below a scroll view's viewport, only what lies inside
// the viewport is hit, as only that is drawn. Results come topmost first: canvases by sorting order
// (higher on top; equal orders by scene load order, then hierarchy), and
// within a canvas reverse draw order, the later sibling (and a child over
// its parent) on top. Positions come from the rectangles: anchors, pivot,
// size, parents' placement, and the canvas scale factor (see Canvas.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"  // Vec2
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;
class Object;

struct UiHit {
  Graphic* graphic { nullptr };
  Object* object { nullptr };
  std::string name;
};

class HitTest {
public:
  static std::vector<UiHit> raycastAll(Vec2 screen);
  // Only graphics on the canvas's object or below it (nested canvases
  // included).
  static std::vector<UiHit> raycast(const Canvas& canvas, Vec2 screen);

  // Where a screen position falls in the object's local space (null when
  // the object is under no canvas).
  static std::optional<Vec3> screenToLocal(const Object& object, Vec2 screen);
  // The screen position of the centre of the object's rectangle (null when
  // it is under no canvas).
  static std::optional<Vec2> screenCenter(const Object& object);
  // Whether the screen position lies on the object's rectangle.
  static bool contains(const Object& object, Vec2 screen);
};

}  // namespace engine
