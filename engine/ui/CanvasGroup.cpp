/*
 * Combines the canvas groups on an object and its ancestors into one alpha or one permission. The
 * three static queries share the upward walk in forEachGroup, whose callback folds in a group's
 * value and returns whether to go on. Where no group counts, alpha is 1 and both permissions are
 * true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {

void CanvasGroup::registerType() {
  ComponentRegistry::add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::m_alpha)
      .field("interactable", &CanvasGroup::m_interactable)
      .field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

void CanvasGroup::setAlpha(float a) {
  m_alpha = std::clamp(a, 0.0f, 1.0f);
}

namespace {

// Calls `f` for each group that counts, from the object upwards, until one
// ignores its parents or `f` says stop.
template <class F>
void forEachGroup(const Object& object, F&& f) {
  for (const Object* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!f(*g)) return;
      stop = stop || g->ignoreParentGroups();
    }
    // Checked after all groups on this object, so the others beside an ignoring group still count.
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::effectiveAlpha(const Object& object) {
  float alpha = 1;
  forEachGroup(object, [&](const CanvasGroup& g) {
    // The scene field bypasses setAlpha, hence the clamp here; two nested groups at 0.5 give 0.25.
    alpha *= std::clamp(g.alpha(), 0.0f, 1.0f);
    return true;
  });
  return alpha;
}

bool CanvasGroup::allowsInteraction(const Object& object) {
  bool allowed = true;
  // The assignment is also the return value, so the first group that refuses ends the walk.
  forEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

bool CanvasGroup::allowsRaycasts(const Object& object) {
  bool allowed = true;
  forEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
  return allowed;
}

}  // namespace engine
