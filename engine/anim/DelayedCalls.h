#pragma once
// Calls a component makes to itself after a delay of scaled time: by method
// name (see Messages) or with a callable, under a name that cancels it.
//
//   DelayedCalls::invoke(*this, "buttonAppear", 1.0);
//   DelayedCalls::invoke(*this, "endAction", 1.0, [this] { endAction(); });
//   DelayedCalls::cancel(*this, "endAction");
//
// A call is due in the first frame after the one it was made in whose scaled
// time since then reaches the delay (so a delay of 0 waits for the next
// frame, and nothing moves while the time scale is 0); due calls run in the
// order they were made, in the animation phase before the tweens. A call
// runs while its component exists, whether or not it or its object is
// active; the calls of a component that is destroyed (or asked to be) are
// dropped unheard. For a timed destroy, engine::destroy(object, seconds) in
// engine/core.
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class DelayedCalls {
public:
  // Calls the component's method `method` after `delay` seconds.
  static void invoke(Component& owner, std::string method, double delay);
  // Calls `call` after `delay` seconds; `name` is what cancel takes.
  static void invoke(Component& owner, std::string name, double delay, std::function<void()> call);

  // Drops the component's pending calls of the name; every pending call of
  // the component. Return how many were dropped.
  static int cancel(const Component& owner, std::string_view name);
  static int cancelAll(const Component& owner);

  static bool isPending(const Component& owner, std::string_view name);
  static bool isPending(const Component& owner);
  // Pending calls of every component.
  static int pendingCount();
};

}  // namespace engine
