#pragma once
// The interface-event phase: turns this frame's pointer input into widget
// events. It runs in the engine's interface phase, after input and before
// starts and updates, so a click's effect is there for every update of
// the same frame.
//
// Per frame, with the pointer at its position of this frame:
// - hover: the first widget taking hover events, from the topmost graphic
//   under the pointer up through its parents, gets enter; the one before
//   gets exit. Hover is tracked once the pointer has been used.
// - went down: the first widget taking down or click events gets down;
//   the first taking drags is remembered.
// - held and moved: once the pointer has moved `dragThreshold` pixels from
//   where it went down, the drag widget gets begin-drag, then a drag every
//   frame it moves. A drag that begins on another widget than the pressed
//   one ends the press without a click.
// - went up: the pressed widget gets up, and a click when the pointer is
//   over the same widget; an active drag gets end-drag.
// The topmost graphic decides even when nothing on it takes the event: a
// graphic over a button blocks its clicks.

#include "engine/core/Engine.h"

namespace engine {

class Component;

class EventSystem {
public:
  // Adds the phase to the engine (once; later calls do nothing).
  static void install();
  // One frame's events; what the phase runs.
  static void process();
  // Forgets the pressed, hovered and dragged widgets.
  static void reset();

  static float dragThreshold();
  static void setDragThreshold(float pixels);

  // The widgets currently pressed and hovered (null when none).
  static Component* pressed();
  static Component* hovered();
};

}  // namespace engine
