#pragma once
// The layout pass: sizes and places interface rectangles once a frame, at
// the end of the frame (the engine's layout phase), or at once on a forced
// rebuild. Until the first pass has run, layout groups report a preferred
// size of 0 and content rectangles keep the size the scene gave them.
//
// A pass works in four steps over the enabled participants on active
// objects: root canvases take the screen size; sizes are computed from the
// deepest object up (a layout group's preferred size from its children, a
// content size fitter's rectangle from that); children are placed from the
// top down; then scroll views re-apply positions set before the content
// had its size and update their scrollbars.

#include "engine/core/Component.h"

namespace engine {

class Object;

class LayoutParticipant {
public:
  virtual ~LayoutParticipant() = default;

protected:
  friend class LayoutPass;
  virtual void beforeLayout() {}
  virtual void computeSize() {}
  virtual void placeChildren() {}
  virtual void afterLayout() {}
};

class LayoutPass {
public:
  // Every participant in every loaded scene.
  static void run();
  // The participants on `root` and below it, now.
  static void forceRebuild(Object& root);
  // Participants call this when they are enabled, as the component and as
  // the participant it is.
  static void track(Component& component, LayoutParticipant& participant);

private:
  // Under `root` when given, else every tree or, with `changedOnly`, the
  // trees marked changed.
  static void layout(const Object* root, bool changedOnly = false);
};

}  // namespace engine
