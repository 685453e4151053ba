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
//
// A frame's pass over a changed tree sizes and places again only the
// participants whose inputs changed since they last did: something on
// their own object, among its children, or an ancestor's rectangle (see
// Object::layoutChanged). The others would put everything where it stands.

#include <cstdint>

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

private:
  // The layout stamp as the last beforeLayout(), computeSize() and
  // placeChildren() began (0: not since it was last tracked).
  std::uint64_t m_preparedAt { 0 };
  std::uint64_t m_sizedAt { 0 };
  std::uint64_t m_placedAt { 0 };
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
