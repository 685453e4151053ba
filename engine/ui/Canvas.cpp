/*
 * Finds a canvas's root, its scale factor and its draw order by walking up the hierarchy, and
 * converts between screen pixels and world points. Both conversions go through the root's
 * rectangle from screenRect and the shared scale factor, so each undoes the other. Enabling a
 * canvas joins it to the layout pass, where refreshSize keeps a root's rectangle in step with the
 * screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"
#include "engine/core/Object.h"

namespace engine {

// Kept in the order of RenderMode's enumerators, which is what ties a name to its value.
inline constexpr std::array<std::string_view, 3> kRenderModeNames { "ScreenSpaceOverlay",
                                                                    "ScreenSpaceCamera",
                                                                    "WorldSpace" };
template <>
struct FieldCodec<RenderMode> : NamedEnumCodec<RenderMode, kRenderModeNames> {};

namespace {

// The search starts at the parent object, so a canvas never finds itself; null means it is a root.
Canvas* parentCanvas(const Canvas& c) {
  const Object* o = c.object();
  if (!o || !o->parent()) return nullptr;
  return o->parent()->getComponentInParent<Canvas>(true);
}

// The root canvas's rectangle in its local space, as the screen sees it.
Rect screenRect(const Canvas& root) {
  const Object& o = *root.object();
  if (root.renderMode() == RenderMode::WorldSpace) return o.rect();
  const float sf = root.scaleFactor();
  const float w = Screen::width() / sf, h = Screen::height() / sf;
  // Puts the pivot at the local origin: a 1920x1080 screen at factor 1.5 with a centred pivot
  // gives x -640, y -360, width 1280, height 720.
  const Vec2 pivot = o.hasRect() ? o.pivot() : Vec2 { 0.5f, 0.5f };
  return { -pivot.x * w, -pivot.y * h, w, h };
}

}  // namespace

void Canvas::registerType() {
  ComponentRegistry::add<Canvas>("Canvas")
      .field("renderMode", &Canvas::m_renderMode)
      .field("sortingOrder", &Canvas::m_sortingOrder)
      .field("overrideSorting", &Canvas::m_overrideSorting)
      .field("scaleFactor", &Canvas::m_scaleFactor);
}

bool Canvas::isRootCanvas() const {
  return parentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = parentCanvas(*c)) c = p;
  return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
  const Canvas* c = this;
  // Stops at the first canvas that overrides sorting, or at the root, whose own order counts even
  // without the override.
  while (!c->m_overrideSorting) {
    Canvas* p = parentCanvas(*c);
    if (!p) break;
    c = p;
  }
  return c->m_sortingOrder;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (const Object* o = root->object()) {
    const auto* scaler = o->getComponent<CanvasScaler>();
    // A world-space root ignores its scaler, as its size does not follow the screen, and uses its
    // own factor.
    if (scaler && scaler->enabled() && root->m_renderMode != RenderMode::WorldSpace)
      return scaler->scaleFactor();
  }
  return root->m_scaleFactor;
}

void Canvas::setScaleFactor(float factor) {
  Object::layoutChanged(object());
  if (factor > 0) m_scaleFactor = factor;
}

// Needs the root canvas to be on an object. With the 1280x720 rectangle above, pixel (960, 540)
// becomes local (0, 0) before the object's transform is applied.
Vec3 Canvas::screenToCanvas(Vec2 screen) const {
  const Canvas* root = rootCanvas();
  const float sf = scaleFactor();
  const Rect r = screenRect(*root);
  return root->object()->transformPoint({ r.x + screen.x / sf, r.y + screen.y / sf, 0 });
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
  const Canvas* root = rootCanvas();
  const float sf = scaleFactor();
  const Rect r = screenRect(*root);
  const Vec3 local = root->object()->inverseTransformPoint(world);
  return { (local.x - r.x) * sf, (local.y - r.y) * sf };
}

void Canvas::refreshSize() {
  Object* o = object();
  // Only a screen-space root is resized; nested and world-space canvases keep the rectangle they
  // were given.
  if (!o || m_renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  const float sf = scaleFactor();
  const float w = Screen::width() / sf, h = Screen::height() / sf;
  if (!o->hasRect() || o->width() != w || o->height() != h) o->setSize(w, h);
}

void Canvas::onEnable() {
  LayoutPass::track(*this, *this);
  refreshSize();
}

}  // namespace engine
