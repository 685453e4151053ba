/*
 * Turns each frame's pointer input into enter, exit, down, up, click and drag calls on widgets.
 * Once installed, process runs in the interface phase, hit-tests once and passes the same hits to
 * the hover, press and release steps. What must last between frames, such as the pressed widget
 * and the drag target, lives in one shared State. Widgets are held there by handle and checked
 * again before use, since one may be disabled between frames.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

namespace {

struct State {
  bool installed { false };
  bool pointerSeen { false };
  float dragThreshold { 10 };
  Handle<Component> hovered;
  Handle<Component> pressed;
  Handle<Component> dragTarget;
  bool dragging { false };
  bool eligibleForClick { false };
  Vec2 pressPosition;
};

State& state() {
  static State s;
  return s;
}

// Null when the widget is gone, disabled or inactive, so callers skip it and it gets no further
// calls.
PointerReceiver* receiver(const Handle<Component>& h) {
  Component* c = h.get();
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<PointerReceiver*>(c);
}

// The first widget taking one of `events`, from the topmost graphic up.
Component* findReceiver(const std::vector<UiHit>& hits, std::uint32_t events) {
  if (hits.empty()) return nullptr;
  // Only the first hit is followed: a label inside a button leads up to the button, but a graphic
  // with no taker above it blocks widgets behind it.
  for (Object* o = hits.front().object; o; o = o->parent())
    for (const auto& c : o->components()) {
      auto* r = dynamic_cast<PointerReceiver*>(c.get());
      if (r && c->isActiveAndEnabled() && (r->pointerEvents() & events)) return c.get();
    }
  return nullptr;
}

bool takes(Component* c, std::uint32_t events) {
  auto* r = dynamic_cast<PointerReceiver*>(c);
  return r && (r->pointerEvents() & events);
}

void updateHover(State& s, const std::vector<UiHit>& hits, const PointerEventData& e) {
  Component* now = findReceiver(hits, PointerReceiver::kHover);
  if (now == s.hovered.get() && now) return;
  // The old widget exits before the new one enters. Moving onto nothing also comes through here,
  // with only the exit sent.
  if (PointerReceiver* old = receiver(s.hovered)) old->handlePointerExit(e);
  s.hovered = now;
  if (now) dynamic_cast<PointerReceiver*>(now)->handlePointerEnter(e);
}

void pointerDown(State& s, const std::vector<UiHit>& hits, const PointerEventData& e) {
  Component* target = findReceiver(hits, PointerReceiver::kDown | PointerReceiver::kClick);
  s.pressed = target;
  // Looked up apart from the press target, so a button inside a draggable list can take the press
  // while the list takes the drag.
  s.dragTarget = findReceiver(hits, PointerReceiver::kDrag);
  s.dragging = false;
  s.eligibleForClick = target != nullptr;
  s.pressPosition = e.position;
  if (target && takes(target, PointerReceiver::kDown))
    dynamic_cast<PointerReceiver*>(target)->handlePointerDown(e);
}

void releasePress(State& s, const PointerEventData& e) {
  if (PointerReceiver* r = receiver(s.pressed); r && takes(s.pressed.get(), PointerReceiver::kDown))
    r->handlePointerUp(e);
}

void pointerHeld(State& s, const PointerEventData& e) {
  PointerReceiver* drag = receiver(s.dragTarget);
  if (!drag) return;
  if (!s.dragging) {
    const float dx = e.position.x - s.pressPosition.x, dy = e.position.y - s.pressPosition.y;
    // Measured from the press point, not per frame: with the default threshold of 10, a move of
    // (6, 8) is exactly 10 long and starts the drag.
    if (std::sqrt(dx * dx + dy * dy) < s.dragThreshold) return;
    s.dragging = true;
    // When another widget takes over the drag, the pressed one is released now and forgotten, so
    // it gets no click and no second release. A widget that is both pressed and dragged can still
    // be clicked.
    if (s.dragTarget.get() != s.pressed.get()) {
      releasePress(s, e);
      s.pressed = nullptr;
      s.eligibleForClick = false;
    }
    drag->handleBeginDrag(e);
  }
  if (e.delta.x != 0 || e.delta.y != 0) drag->handleDrag(e);
}

void pointerUp(State& s, const std::vector<UiHit>& hits, const PointerEventData& e) {
  releasePress(s, e);
  Component* over = findReceiver(hits, PointerReceiver::kDown | PointerReceiver::kClick);
  // A click needs the release to land on the widget that was pressed. The receiver is checked
  // again because the release handler just called may have disabled it.
  if (s.eligibleForClick && over && over == s.pressed.get() && takes(over, PointerReceiver::kClick))
    if (PointerReceiver* r = receiver(s.pressed)) r->handlePointerClick(e);
  if (s.dragging)
    if (PointerReceiver* r = receiver(s.dragTarget)) r->handleEndDrag(e);
  s.pressed = nullptr;
  s.dragTarget = nullptr;
  s.dragging = false;
  s.eligibleForClick = false;
}

}  // namespace

void EventSystem::install() {
  State& s = state();
  if (s.installed) return;
  s.installed = true;
  Engine::get().addSystem(Phase::Interface, "ui.events", &EventSystem::process);
}

void EventSystem::process() {
  State& s = state();
  const Input& in = Input::current();
  PointerEventData e;
  e.position = in.pointerPosition();
  e.delta = in.pointerDelta();
  e.pressPosition = s.pressPosition;
  const bool moved = e.delta.x != 0 || e.delta.y != 0;
  if (in.pointerWentDown() || in.pointerWentUp() || in.pointerHeld() || moved) s.pointerSeen = true;
  // Until the pointer is first used, its starting position must not hover whatever lies under it.
  if (!s.pointerSeen) return;

  const std::vector<UiHit> hits = HitTest::raycastAll(e.position);
  updateHover(s, hits, e);
  if (in.pointerWentDown()) {
    pointerDown(s, hits, e);
    // Lets a release later in this same frame see the new press position.
    e.pressPosition = s.pressPosition;
  } else if (in.pointerHeld()) {
    pointerHeld(s, e);
  }
  // Not an else branch: a press and release within one frame run both steps and can still click.
  if (in.pointerWentUp()) pointerUp(s, hits, e);
}

void EventSystem::reset() {
  State& s = state();
  // Carried over so that a later install does not add the system twice; the rest, including the
  // drag threshold, returns to its defaults.
  const bool installed = s.installed;
  s = State {};
  s.installed = installed;
}

float EventSystem::dragThreshold() {
  return state().dragThreshold;
}

void EventSystem::setDragThreshold(float pixels) {
  if (pixels >= 0) state().dragThreshold = pixels;
}

Component* EventSystem::pressed() {
  return state().pressed.get();
}
Component* EventSystem::hovered() {
  return state().hovered.get();
}

}  // namespace engine
