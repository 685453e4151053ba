#pragma once
// What the event phase delivers to a widget under the pointer. A widget
// says which events it takes; the event phase gives each event to the
// first widget that takes it, from the topmost graphic under the pointer
// up through its parents. Only enabled widgets on active objects receive.

#include <cstdint>

#include "engine/core/Asset.h"  // Vec2

namespace engine {

struct PointerEventData {
  // Screen pixels.
  Vec2 position;
  Vec2 pressPosition;
  // Movement since the previous frame.
  Vec2 delta;
};

class PointerReceiver {
public:
  enum Event : std::uint32_t {
    kDown = 1u << 0,  // down and the matching up
    kClick = 1u << 1,
    kHover = 1u << 2,  // enter and exit
    kDrag = 1u << 3,   // begin, drag and end
  };

  virtual ~PointerReceiver() = default;
  virtual std::uint32_t pointerEvents() const = 0;

  virtual void handlePointerDown(const PointerEventData&) {}
  virtual void handlePointerUp(const PointerEventData&) {}
  virtual void handlePointerClick(const PointerEventData&) {}
  virtual void handlePointerEnter(const PointerEventData&) {}
  virtual void handlePointerExit(const PointerEventData&) {}
  virtual void handleBeginDrag(const PointerEventData&) {}
  virtual void handleDrag(const PointerEventData&) {}
  virtual void handleEndDrag(const PointerEventData&) {}
};

}  // namespace engine
