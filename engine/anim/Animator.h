#pragma once
// The animator stand-in: plays the states of an AnimatorController, one at a
// time on one layer, and follows its transitions.
//
// Each frame, while enabled on an active object, in the animation phase: the
// state's time moves by the frame's scaled time times speed() times the
// state's own speed (a state entered in this frame waits for the next one);
// its events up to the new time fire, once per play or loop, as messages to
// the animator's object (see Messages); then the first transition that
// applies is taken (from "any" first, then from the state, in file order),
// which enters its target at time 0 and consumes the triggers its
// conditions used. At most one transition per frame.
//
// Becoming enabled on an active object (activation of the object, or
// enabling the component) starts the default state at time 0 with the
// parameters at their defaults; every time after the first it also adds one
// to restartCount(): effects restart when they are shown again.
//
// An effect playing its clip (a state without events that its transitions
// leave only at an exit time) has nothing to do but count its time until
// then: the list that steps the animators passes it over meanwhile, and it
// makes up the steps it missed, each as its frame would have made it,
// before its time is read or anything about it changes, and when it is due
// again. What any reader sees is the same, bit for bit.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace detail {
template <class T>
class ActiveList;
}

class Animator : public Component {
public:
  // The list that steps the animators may pass one over.
  static constexpr bool kDefersSteps = true;

  Animator() = default;
  // A copy takes the controller and speed; it starts afresh when enabled.
  Animator(const Animator& other);
  // As a copy: the controller and speed, and none of the other's run, so a
  // recycled template copy's animator starts as a fresh copy's does.
  Animator& operator=(const Animator& other);

  const std::shared_ptr<const AnimatorController>& controller() const { return m_controller.asset; }
  // Starts its default state at once.
  void setController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return m_speed; }
  // Negative counts as 0.
  void setSpeed(float s);

  // Enters the state at the given share of its length (0..1). Unknown names
  // are logged and change nothing.
  void play(std::string_view state, float normalizedTime = 0);
  // The default state at time 0, parameters at their defaults.
  void restart();

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;

  // "" without a controller or states.
  std::string currentStateName() const;
  // Compares in place: a check made every frame copies no name.
  bool isInState(std::string_view name) const;
  // Time in the state over its length (1 for a state of no length once it
  // has run); grows past 1 while a state plays on or loops.
  float normalizedTime() const;
  int restartCount() const { return m_restarts; }

  void onEnable() override;
  void onDisable() override;

  template <class T>
  static void describe(ComponentTypeBuilder<T>& type) {
    type.field("controller", &Animator::m_controller).field("speed", &Animator::m_speed);
  }

  // Moves on whenever a transition is added to any controller: resting
  // animators look again at the states they settled in.
  static std::uint64_t restEpoch();

  // Whether animators are passed over while their steps would only count
  // time (on by default); off, every running animator steps every frame.
  static void setDeferQuietSteps(bool on);
  // Whether this animator is being passed over now.
  bool stepsPutOff() const { return m_madeUpTo != 0; }

private:
  friend class detail::ActiveList<Animator>;
  void step();
  // The step of a frame of scaled time dt and number frame; true when it
  // ended before the state's earliest exit.
  bool stepAt(float dt, std::int64_t frame);
  // After a step that ended before the exit: passes the animator over while
  // its steps only count time.
  void deferWhileQuiet();
  // Makes the steps put off, up to the run the list says it has had; with
  // `resume`, steps every frame again. Its fields are its own, whatever
  // the constness of the caller's view.
  void settle(bool resume) const {
    if (m_madeUpTo != 0) const_cast<Animator*>(this)->makeUp(resume);
  }
  void makeUp(bool resume);
  void makeUpThrough(std::uint64_t run);
  void enter(int state, float normalizedTime);
  // The time in the state; a resting animator's is read from the clock.
  double timeInState() const;
  void rest();
  void wake();
  void fireEvents(double upTo);
  bool conditionsHold(const AnimatorTransition& t) const;
  bool takeTransition();
  double* parameter(std::string_view name, AnimatorParameterType type, const char* what);
  double parameterValue(std::string_view name, AnimatorParameterType type) const;

  AssetRef<AnimatorController> m_controller;
  float m_speed { 1 };

  int m_state { -1 };
  double m_time { 0 };
  // Loops finished in this state, and the loop time up to which events fired.
  int m_loops { 0 };
  double m_firedUpTo { -1 };
  std::int64_t m_enteredInFrame { 0 };
  // Moves on with every state entered, so an event handler that changes the
  // state stops the rest of the step.
  std::uint64_t m_entries { 0 };
  bool m_ran { false };
  // Settled in a closed state with no events, it leaves the step to the
  // clock: m_time was its time when the list's run clock read m_restClock.
  bool m_resting { false };
  double m_restClock { 0 };
  std::vector<double> m_parameters;
  bool m_everEnabled { false };
  int m_restarts { 0 };
  // The last run of the list whose step it has had while its steps are put
  // off; 0 while it steps every frame.
  std::uint64_t m_madeUpTo { 0 };
  // The time in the state of its exit when its steps were put off.
  double m_deferredExit { 0 };
};

}  // namespace engine
