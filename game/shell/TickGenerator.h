#pragma once
// The client's one-second beat. Registered callbacks run once per second
// of scaled game time, so a paused battle (time scale 0) stops every
// countdown and a speed-up makes them run faster.

#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class TickGenerator {
public:
  // No arguments, no result. Callbacks bound to the same method of the
  // same object are equal, which is what unregister relies on.
  using callback = engine::Delegate<void()>;

  // Makes the instance when there is none, sets its host and starts a beat
  // routine on the host. Every call starts one more routine.
  static void init(engine::Component* host);

  // Appends cb (the same callback may stand more than once). `register` is
  // a C++ keyword, hence the trailing underscore.
  static void register_(const callback& cb);
  // Removes the last entry equal to cb, when there is one.
  static void unregister(const callback& cb);
  // Both do nothing while there is no instance.

  static TickGenerator* instance;

  // The component whose object runs the beat routine.
  engine::Handle<engine::Component> mb;
  // Each beat calls the list as it stood when the beat began.
  engine::CallbackList<> updater;

  // For tests: forgets the instance and its callbacks.
  static void reset();

private:
  static void startTick();
  static engine::Routine tickOn(double delay);
};
