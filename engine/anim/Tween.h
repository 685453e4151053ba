#pragma once
// Tweens: moves, shakes, scales, turns, fades and value changes spread over
// time with an easing curve, the way game screens and battle effects animate.
//
//   Tween::moveTo(card, slotPosition, { .duration = 0.5f, .onComplete = [=] { unlock(); } });
//   Tween::fadeTo(cover, 0, { .duration = 0 });                  // at once
//   Tween::scaleFrom(notice, { 0, 0, 0 }, { .duration = 0.5f });
//   Tween::valueTo(bar, [=] { return fill(); }, [=](float v) { setFill(v); }, 1.0f,
//                  { .duration = 1, .ease = Ease::Linear, .completeMessage = "showLevelUp",
//                    .completeTarget = popup, .completeArg = 0.4f });
//
// Timing. Every tween advances in the frame loop's animation phase, starting
// with the first frame after the one it was made in, on its clock (scaled by
// default, unscaled, or real). The delay passes first, on the same clock; then
// the start values are read and the curve runs for `duration` seconds. A
// duration of 0 jumps to the aim: at once when there is no delay, else when
// the delay has passed. The completion fires once, in the animation phase of
// the frame the tween reaches its aim, after the final value is applied:
// first onComplete, then the message. A tween made between frames or in a
// frame's updates therefore completes, for duration d at a fixed step dt, in
// the ceil((delay + d) / dt)-th following frame (the first one for d = 0).
//
// Targets. Tweens on one object run side by side; a new one cancels nothing.
// The "by" kinds (moveBy, rotateBy) and shakes add their change frame by
// frame, so they combine with other motion of the object (a knock-back while
// the unit walks); the "to" and "from" kinds set the value. "From" kinds put
// the object at the given start at once, then tween back to where it was.
// While the target object is inactive its tweens wait; once its destruction
// is asked for they end without completing. Fades reach the components
// ColorAccess knows (all of them below the object unless includeChildren is
// false).
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Messages.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

enum class TimeMode {
  // Frame time times the time scale: stands still while the scale is 0.
  Scaled,
  // Frame time ignoring the time scale.
  Unscaled,
  // The engine's real clock (which tests may jump).
  Real,
};

enum class Space { World, Local };

// Set with designated initialisers, in this order.
struct TweenOptions {
  float duration { 1 };
  float delay { 0 };
  // Shakes ignore it: they fade out linearly.
  Ease ease { Ease::OutExpo };
  TimeMode time { TimeMode::Scaled };
  // Moves and shakes: world or local position.
  Space space { Space::World };
  // Fades and colour tweens: the object's descendants too.
  bool includeChildren { true };
  std::function<void()> onComplete;
  // A method by name (see Messages), called on completeTarget, or on the
  // tween's own object when that is not given. A completeTarget that has
  // been destroyed gets nothing.
  std::string completeMessage;
  ObjectHandle completeTarget;
  MessageArg completeArg;
};

// A started tween, by weak reference.
class TweenHandle {
public:
  TweenHandle() = default;
  // For the tween runner.
  explicit TweenHandle(Handle<Tracked> state) : m_state(std::move(state)) {}

  // Neither completed, stopped nor ended with its target.
  bool running() const;
  explicit operator bool() const { return running(); }
  // Ends it where it is, without completion. Safe on an ended or empty handle.
  void stop();

private:
  Handle<Tracked> m_state;
};

class Tween {
public:
  static TweenHandle moveTo(Object* target, Vec3 aim, TweenOptions options = {});
  static TweenHandle moveBy(Object* target, Vec3 amount, TweenOptions options = {});
  static TweenHandle moveFrom(Object* target, Vec3 from, TweenOptions options = {});
  // Random offsets up to `amount` on each axis, shrinking to nothing by the
  // end, where the object is back where the shake found it. The offsets come
  // from a generator of the tweens' own, so shaking never disturbs the
  // game's random stream.
  static TweenHandle shakePosition(Object* target, Vec3 amount, TweenOptions options = {});
  // Local scale.
  static TweenHandle scaleTo(Object* target, Vec3 aim, TweenOptions options = {});
  static TweenHandle scaleFrom(Object* target, Vec3 from, TweenOptions options = {});
  // Euler degrees about the object's own axes.
  static TweenHandle rotateBy(Object* target, Vec3 degrees, TweenOptions options = {});

  // Alpha of every colourable component (ColorAccess) of the object.
  static TweenHandle fadeTo(Object* target, float alpha, TweenOptions options = {});
  static TweenHandle fadeFrom(Object* target, float alpha, TweenOptions options = {});
  static TweenHandle colorTo(Object* target, Color aim, TweenOptions options = {});
  static TweenHandle colorFrom(Object* target, Color from, TweenOptions options = {});

  // Values of anything, through a setter. `owner` (may be null) ties the
  // tween to an object: it waits while the owner is inactive, ends with it,
  // receives the message and is counted by stopAll(owner).
  static TweenHandle value(Object* owner, float from, float to, std::function<void(float)> set,
                           TweenOptions options = {});
  static TweenHandle valueTo(Object* owner, std::function<float()> get,
                             std::function<void(float)> set, float aim, TweenOptions options = {});
  static TweenHandle colorTo(Object* owner, std::function<Color()> get,
                             std::function<void(Color)> set, Color aim, TweenOptions options = {});

  // Stops every running tween of the object (not of its children), without
  // completion; returns how many.
  static int stopAll(Object* target);
  // The same for the object and every object below it; branches that never
  // held a tween are passed over without a look.
  static int stopAllBelow(Object* root);
  // Running tweens of the object; of every object.
  static int count(const Object* target);
  static int count();
};

}  // namespace engine
