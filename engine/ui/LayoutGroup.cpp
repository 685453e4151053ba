/*
 * Does the work the layout groups share: joins the layout pass on enabling, gathers the children
 * to lay out, and turns a top-left position into an anchored one.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/UiFields.h"

namespace engine {

// [left, right, top, bottom] or {"left", "right", "top", "bottom"}.
template <>
struct FieldCodec<Padding> {
  static bool read(const nlohmann::json& j, Padding& out, FieldContext& ctx) {
    static const char* const names[] = { "left", "right", "top", "bottom" };
    float v[4] = { out.left, out.right, out.top, out.bottom };
    if (!detail::readFloats(j, v, 4, 4, names, ctx)) return false;
    out = { v[0], v[1], v[2], v[3] };
    return true;
  }
};

void LayoutGroup::addLayoutGroupFields(ComponentType& type) {
  ComponentTypeBuilder<LayoutGroup>(type)
      .field("padding", &LayoutGroup::m_padding)
      .field("childAlignment", &LayoutGroup::m_childAlignment);
}

void LayoutGroup::onEnable() {
  LayoutPass::track(*this, *this);
}

const std::vector<Object*>& LayoutGroup::layoutChildren() const {
  std::vector<Object*>& out = m_layoutChildren;
  out.clear();
  if (!object()) return out;
  // Inactive children and those being destroyed take up no place.
  for (Object* c : object()->children())
    if (c->activeSelf() && !c->isDestroying()) out.push_back(c);
  return out;
}

void LayoutGroup::placeChild(Object& child, float x, float y, Vec2 size) {
  const Vec2 corner { 0, 1 };
  // Anchors and size are written only where they differ from what is wanted.
  if (child.anchorMin() != corner || child.anchorMax() != corner || !child.hasRect())
    child.setAnchors(corner, corner);
  if (child.width() != size.x || child.height() != size.y) child.setSize(size.x, size.y);
  const Vec2 pivot = child.pivot();
  // Moves from the corner to the pivot and flips y, which grows upwards here: a 100 by 50 child at
  // (10, 20) with a centred pivot lands at (60, -45).
  child.setAnchoredPosition({ x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y) });
}

}  // namespace engine
