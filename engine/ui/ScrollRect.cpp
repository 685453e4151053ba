/*
 * Turns a normalised position into a place for the content and back. extent() measures both
 * rectangles in the viewport's space; position() and place() are inverses built on it, and
 * moveContent() does the moving. m_stored keeps the position for when there is nothing to scroll,
 * and m_pending asks afterLayout() to place it again once sizes are known. Setting, dragging and
 * layout all call syncScrollbars(), and a bar that changes by itself comes back through the follow
 * methods.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/HitTest.h"
#include "engine/ui/UiFields.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Differences below this are rounding, not content hidden by the viewport.
constexpr float kEpsilon = 1e-3f;

// NaN is caught first because std::clamp would pass it through, and it would then spread into the
// content's position.
float unit(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float along(Vec3 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

void ScrollRect::registerType() {
  ComponentRegistry::add<ScrollRect>("ScrollRect")
      .field("viewport", &ScrollRect::m_viewport)
      .field("horizontal", &ScrollRect::m_horizontal)
      .field("vertical", &ScrollRect::m_vertical)
      .field("horizontalScrollbar", &ScrollRect::m_horizontalScrollbar)
      .field("verticalScrollbar", &ScrollRect::m_verticalScrollbar)
      .field("onValueChanged", &ScrollRect::onValueChanged)
      .child("content", &ScrollRect::m_content, "Viewport/Content");
}

Object* ScrollRect::viewport() const {
  if (Object* v = m_viewport.get()) return v;
  return object();
}

// Each axis is set and notified on its own, so a change of both calls listeners twice, the first
// time with only x moved.
void ScrollRect::setNormalizedPosition(Vec2 p) {
  Object::layoutChanged(object());
  setPosition(0, p.x);
  setPosition(1, p.y);
}

// Carries all four content corners into the viewport's space and keeps the lowest and highest, so
// a scaled or turned content is measured by the box it covers there. Returns false, leaving `out`
// alone, when there is no content.
bool ScrollRect::extent(int axis, Extent& out) const {
  const Object* view = viewport();
  const Object* content = m_content.get();
  if (!view || !content) return false;
  const Rect vr = view->rect();
  const Rect cr = content->rect();
  float lo = 0, hi = 0;
  bool first = true;
  for (float x : { cr.x, cr.x + cr.width })
    for (float y : { cr.y, cr.y + cr.height }) {
      const float a =
          along(view->inverseTransformPoint(content->transformPoint({ x, y, 0 })), axis);
      lo = first ? a : std::min(lo, a);
      hi = first ? a : std::max(hi, a);
      first = false;
    }
  out.viewMin = axis == 0 ? vr.x : vr.y;
  out.viewSize = axis == 0 ? vr.width : vr.height;
  out.contentMin = lo;
  out.contentSize = hi - lo;
  return true;
}

float ScrollRect::position(int axis) const {
  Extent e;
  if (!extent(axis, e) || e.hidden() <= kEpsilon) return axis == 0 ? m_stored.x : m_stored.y;
  // With the viewport from 0 to 100 and the content from -50 to 250, 200 is hidden and the
  // position is 50 / 200 = 0.25.
  return unit((e.viewMin - e.contentMin) / e.hidden());
}

void ScrollRect::moveContent(int axis, float delta) {
  Object* view = viewport();
  Object* content = m_content.get();
  if (!view || !content || delta == 0) return;
  const Vec3 d = axis == 0 ? Vec3 { delta, 0, 0 } : Vec3 { 0, delta, 0 };
  // The step is given in the viewport's space but the content moves in its parent's. Transforming
  // both ends and subtracting cancels the translation and leaves the scale and rotation in
  // between.
  const Vec3 from = view->transformPoint({}), to = view->transformPoint(d);
  if (Object* parent = content->parent()) {
    const Vec3 offset = parent->inverseTransformPoint(to) - parent->inverseTransformPoint(from);
    content->setLocalPosition(content->localPosition() + offset);
  } else {
    content->setPosition(content->position() + (to - from));
  }
}

void ScrollRect::place(int axis) {
  Extent e;
  if (!extent(axis, e)) return;
  const float v = axis == 0 ? m_stored.x : m_stored.y;
  float target = 0;
  // The inverse of position(): with 200 hidden, a viewport starting at 0 and a stored 0.25, the
  // content starts at -50.
  if (e.hidden() > kEpsilon)
    target = e.viewMin - v * e.hidden();
  else if (axis == 0)
    target = e.viewMin;  // against the left edge
  else
    target = e.viewMin + e.viewSize - e.contentSize;  // against the top edge
  moveContent(axis, target - e.contentMin);
}

void ScrollRect::setPosition(int axis, float v) {
  Object::layoutChanged(object());
  const Vec2 before = normalizedPosition();
  (axis == 0 ? m_stored.x : m_stored.y) = unit(v);
  // Placed at once so that the position reads back straight away, and left pending because a
  // coming layout pass may change the content's size and with it the offset this value needs.
  m_pending[axis] = true;
  place(axis);
  syncScrollbars();
  notifyIfMoved(before);
}

void ScrollRect::notifyIfMoved(Vec2 before) {
  // Compares what reads back, not what was asked for, so a value clamped to the current position
  // notifies nobody.
  const Vec2 now = normalizedPosition();
  if (now != before) onValueChanged.invoke(now);
}

void ScrollRect::handleDrag(const PointerEventData& e) {
  Object* view = viewport();
  if (!view) return;
  const auto from =
      HitTest::screenToLocal(*view, { e.position.x - e.delta.x, e.position.y - e.delta.y });
  const auto to = HitTest::screenToLocal(*view, e.position);
  if (!from || !to) return;
  const Vec2 before = normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? m_horizontal : m_vertical)) continue;
    Extent x;
    if (!extent(axis, x) || x.hidden() <= kEpsilon) continue;
    const float wanted = x.contentMin + along(*to - *from, axis);
    // The content may start anywhere from viewMin - hidden (far end shown) to viewMin (near end
    // shown): -200 to 0 with 200 hidden. The check above keeps the lower bound below the upper, as
    // std::clamp requires.
    const float clamped = std::clamp(wanted, x.viewMin - x.hidden(), x.viewMin);
    moveContent(axis, clamped - x.contentMin);
    (axis == 0 ? m_stored.x : m_stored.y) = position(axis);
    // A drag replaces any position still waiting for layout; left pending, the next pass would
    // place the content again from the stored value.
    m_pending[axis] = false;
  }
  syncScrollbars();
  notifyIfMoved(before);
}

void ScrollRect::afterLayout() {
  for (int axis = 0; axis < 2; ++axis) {
    if (!m_pending[axis]) continue;
    m_pending[axis] = false;
    place(axis);
  }
  syncScrollbars();
}

void ScrollRect::syncScrollbars() {
  // While this is set the follow methods ignore the bars, so writing to a bar cannot move the
  // content in return.
  m_syncing = true;
  Scrollbar* bars[2] = { m_horizontalScrollbar.get(), m_verticalScrollbar.get() };
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (!bar) continue;
    Extent e;
    const bool known = extent(axis, e);
    // A viewport of 100 over content of 300 gives a handle a third of the bar long; with nothing
    // to scroll the handle fills it.
    bar->setSize(known && e.contentSize > kEpsilon && e.hidden() > kEpsilon
                     ? e.viewSize / e.contentSize
                     : 1.0f);
    bar->setValueWithoutNotify(position(axis));
  }
  m_syncing = false;
}

UiEvent<float>::Listener ScrollRect::follower(int axis) {
  return UiEvent<float>::Listener::bind(
      this, axis == 0 ? &ScrollRect::followHorizontal : &ScrollRect::followVertical);
}

void ScrollRect::followHorizontal(float v) {
  if (!m_syncing) setPosition(0, v);
}

void ScrollRect::followVertical(float v) {
  if (!m_syncing) setPosition(1, v);
}

void ScrollRect::listen(Scrollbar* s, int axis) {
  // A copied scroll view arrives with its copied scrollbar already
  // following it (the copy remaps the listener), so never add twice.
  if (s && !s->onValueChanged.hasListener(follower(axis)))
    s->onValueChanged.addListener(follower(axis));
}

void ScrollRect::unlisten(Scrollbar* s) {
  if (!s) return;
  for (int axis = 0; axis < 2; ++axis) s->onValueChanged.removeListener(follower(axis));
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
  Object::layoutChanged(object());
  // The old bar is released before the handle is overwritten, or it would go on driving this view.
  // When the view is disabled the new bar is only stored, and onEnable() attaches it.
  unlisten(m_horizontalScrollbar.get());
  m_horizontalScrollbar = s;
  if (isActiveAndEnabled()) listen(s, 0);
  syncScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
  Object::layoutChanged(object());
  unlisten(m_verticalScrollbar.get());
  m_verticalScrollbar = s;
  if (isActiveAndEnabled()) listen(s, 1);
  syncScrollbars();
}

void ScrollRect::onEnable() {
  LayoutPass::track(*this, *this);
  listen(m_horizontalScrollbar.get(), 0);
  listen(m_verticalScrollbar.get(), 1);
}

void ScrollRect::onDisable() {
  unlisten(m_horizontalScrollbar.get());
  unlisten(m_verticalScrollbar.get());
}

}  // namespace engine
