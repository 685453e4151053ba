#pragma once
// The data of the animator stand-in: named states with a length, a loop flag,
// a speed and timed events (methods by name, see Messages), the parameters
// (triggers, bools, ints, floats) and the transitions between states. One
// small JSON file per controller:
//
//   {
//     "defaultState": "idle",                                 else the first state
//     "parameters": { "arrowPlay": "trigger", "level": "bool", "count": "int", "speed": "float" },
//     "states": [
//       { "name": "idle", "duration": 1.0, "loop": true },
//       { "name": "play", "duration": 0.5, "speed": 1,
//         "events": [ { "time": 0.2, "function": "doEffect" }, { "time": 0.5, "function": "doEnd",
//         "arg": 1 } ] },
//       { "name": "end", "duration": 0 }
//     ],
//     "transitions": [
//       { "from": "idle", "to": "play", "conditions": [ { "parameter": "arrowPlay" } ] },
//       { "from": "play", "to": "end", "exitTime": 1.0 },
//       { "from": "any",  "to": "up",  "conditions": [ { "parameter": "level", "equals": true } ]
//       }, { "from": "up",   "to": "idle", "conditions": [ { "parameter": "count", "greater": 3 } ]
//       }
//     ]
//   }
//
// A condition on a trigger holds while the trigger is set; on a bool it
// compares with "equals"; on an int or float it takes one of "equals",
// "notEquals", "greater", "less". A transition with neither conditions nor
// an exit time leaves at exit time 1. Entries that do not make sense are
// skipped with a warning (a transition naming an unknown state or
// parameter, a state without a name or with a negative length); a text that
// is not a JSON object is an error. Decoding never throws.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Messages.h"
#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type { AnimatorParameterType::Trigger };
};

struct AnimatorEvent {
  float time { 0 };
  std::string function;
  MessageArg arg;
};

struct AnimatorState {
  std::string name;
  float duration { 0 };
  bool loop { false };
  float speed { 1 };
  // By time.
  std::vector<AnimatorEvent> events;
};

struct AnimatorCondition {
  enum class Mode { If, Equals, NotEquals, Greater, Less };
  int parameter { 0 };
  Mode mode { Mode::If };
  // Bools compare as 0 and 1.
  double value { 0 };
};

struct AnimatorTransition {
  // -1: from any state (other than `to`).
  int from { -1 };
  int to { 0 };
  std::optional<float> exitTime;
  std::vector<AnimatorCondition> conditions;
};

class AnimatorController : public Asset {
public:
  struct DecodeResult {
    std::shared_ptr<AnimatorController> controller;
    std::string error;
    std::vector<std::string> warnings;
  };

  explicit AnimatorController(std::string name) : Asset(std::move(name)) {}
  AssetKind kind() const override { return AssetKind::Animator; }

  static DecodeResult decode(std::string_view name, std::string_view json);
  static std::shared_ptr<Asset> decodeAsset(std::string_view name,
                                            std::span<const std::uint8_t> bytes);

  const std::vector<AnimatorState>& states() const { return m_states; }
  const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
  const std::vector<AnimatorTransition>& transitions() const { return m_transitions; }
  // -1 when there are no states.
  int defaultState() const { return m_states.empty() ? -1 : m_default; }
  int findState(std::string_view name) const;
  int findParameter(std::string_view name) const;
  // No transition leaves the state: none from it, and none from any state
  // to another. An animator settled in it only counts its time.
  bool isClosed(int state) const { return std::isinf(earliestExit(state)); }
  // No transition leaves the state before its normalized time reaches this:
  // the smallest exit time among those that leave it, 0 when one of them
  // has none, infinity when none leaves it (a closed state).
  float earliestExit(int state) const { return m_earliestExit[static_cast<std::size_t>(state)]; }
  // The time in the state (seconds of its clip) from which its normalized
  // time, the time over the duration to a float, may reach earliestExit:
  // every time below it gives a normalized time below, bit for bit as the
  // animator works it out, so its step compares the time and divides none.
  // NaN where the state has no such time (no duration, or an earliest exit
  // of 0): the animator works the normalized time out.
  double exitFrom(int state) const { return m_exitFrom[static_cast<std::size_t>(state)]; }

  // For code that builds controllers without a file. States first; the
  // first added is the default until setDefaultState.
  int addState(AnimatorState state);
  int addParameter(std::string name, AnimatorParameterType type);
  void addTransition(AnimatorTransition transition);
  void setDefaultState(int state) { m_default = state; }
  // Transitions added to any controller so far: an animator resting in a
  // closed state looks at it again when this moves.
  static std::uint64_t transitionsAdded();

private:
  std::vector<AnimatorState> m_states;
  std::vector<AnimatorParameter> m_parameters;
  std::vector<AnimatorTransition> m_transitions;
  // Per state: see earliestExit.
  std::vector<float> m_earliestExit;
  // Per state: see exitFrom.
  std::vector<double> m_exitFrom;
  int m_default { 0 };
};

template <>
struct AssetKindOf<AnimatorController> {
  static constexpr AssetKind value = AssetKind::Animator;
};

}  // namespace engine
