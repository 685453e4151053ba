#include "engine/ui/HitTest.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

struct Candidate {
  Graphic* graphic { nullptr };
  int sortingOrder { 0 };
  std::size_t drawIndex { 0 };
};

struct Walk {
  Vec2 screen;
  const Object* within { nullptr };
  std::vector<Candidate> hits;
  std::size_t drawIndex { 0 };
};

bool insideRect(const Object& o, Vec3 local) {
  const Rect r = o.rect();
  if (r.width <= 0 || r.height <= 0) return false;
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

// Depth first in draw order, carrying the canvas the object draws in,
// whether a canvas group above stops raycasts, and the viewport of a scroll
// view above still to be met: what lies below a viewport is hit only inside
// it, as it is drawn only there.
void visit(Object& o, Canvas* canvas, bool blocked, bool inside, Walk& walk,
           const Object* viewport = nullptr) {
  if (!o.activeInHierarchy()) return;
  // One pass over the components: this runs for every object, every frame
  // the pointer is in use, so it makes no lists.
  for (const auto& c : o.components()) {
    if (auto* cv = dynamic_cast<Canvas*>(c.get())) {
      if (!cv->enabled()) return;  // a disabled canvas draws nothing below it
      canvas = cv;
    } else if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      blocked = (g->ignoreParentGroups() ? false : blocked) || !g->blocksRaycasts();
    }
  }
  inside = inside || &o == walk.within;
  if (canvas && !blocked && inside) {
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g) continue;
      const std::size_t index = walk.drawIndex++;
      if (!g->enabled() || !g->raycastTarget()) continue;
      if (!insideRect(o, o.inverseTransformPoint(canvas->screenToCanvas(walk.screen)))) continue;
      walk.hits.push_back({ g, canvas->effectiveSortingOrder(), index });
    }
  }
  if (canvas) {
    const Vec2 at = walk.screen;
    auto outside = [&](const Object& v) {
      return !insideRect(v, v.inverseTransformPoint(canvas->screenToCanvas(at)));
    };
    if (&o == viewport && outside(o)) return;
    for (const auto& c : o.components())
      if (auto* sr = dynamic_cast<ScrollRect*>(c.get()))
        if (const Object* vp = sr->viewport()) {
          if (vp == &o && outside(o)) return;
          if (vp != &o) viewport = vp;
        }
  }
  for (Object* child : o.children()) visit(*child, canvas, blocked, inside, walk, viewport);
}

std::vector<UiHit> run(Vec2 screen, const Object* within) {
  Walk walk;
  walk.screen = screen;
  walk.within = within;
  for (Scene* scene : Engine::get().scenes())
    for (Object* root : scene->roots()) visit(*root, nullptr, false, within == nullptr, walk);
  std::stable_sort(walk.hits.begin(), walk.hits.end(), [](const Candidate& a, const Candidate& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
  });
  std::vector<UiHit> out;
  out.reserve(walk.hits.size());
  for (const Candidate& c : walk.hits)
    out.push_back({ c.graphic, c.graphic->object(), c.graphic->object()->name() });
  return out;
}

}  // namespace

std::vector<UiHit> HitTest::raycastAll(Vec2 screen) {
  return run(screen, nullptr);
}

std::vector<UiHit> HitTest::raycast(const Canvas& canvas, Vec2 screen) {
  if (!canvas.object()) return {};
  return run(screen, canvas.object());
}

std::optional<Vec3> HitTest::screenToLocal(const Object& object, Vec2 screen) {
  const Canvas* canvas = object.getComponentInParent<Canvas>(true);
  if (!canvas) return std::nullopt;
  return object.inverseTransformPoint(canvas->screenToCanvas(screen));
}

std::optional<Vec2> HitTest::screenCenter(const Object& object) {
  const Canvas* canvas = object.getComponentInParent<Canvas>(true);
  if (!canvas) return std::nullopt;
  const Rect r = object.rect();
  return canvas->worldToScreen(object.transformPoint({ r.x + r.width / 2, r.y + r.height / 2, 0 }));
}

bool HitTest::contains(const Object& object, Vec2 screen) {
  const auto local = screenToLocal(object, screen);
  return local && insideRect(object, *local);
}

}  // namespace engine
