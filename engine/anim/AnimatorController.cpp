/*
 * Turns an animator's JSON text into a controller and keeps, beside its states, the exit times
 * that let an animator skip looking at transitions. decode() parses the text and hands the root to
 * a Reader, which adds parameters, states and transitions one by one, turning names into indexes
 * and leaving a warning for each entry it drops. addState() and addTransition() keep two tables in
 * step with the states: the least normalized exit time, and the least time in the state that
 * reaches it. Both use the same rule for which transitions leave a state. A counter shared by all
 * controllers tells resting animators that a transition was added.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Keeps a later get<float>() in range: a number such as 1e39 fits a double but no float, so it is
// refused here.
bool floatNumber(const Json& j) {
  return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

std::optional<AnimatorParameterType> parameterType(const Json& j) {
  if (!j.is_string()) return std::nullopt;
  const auto s = j.get<std::string>();
  if (s == "trigger") return AnimatorParameterType::Trigger;
  if (s == "bool") return AnimatorParameterType::Bool;
  if (s == "int") return AnimatorParameterType::Int;
  if (s == "float") return AnimatorParameterType::Float;
  return std::nullopt;
}

std::optional<MessageArg> eventArg(const Json& j) {
  if (j.is_boolean()) return MessageArg(j.get<bool>());
  // The range is tested as a double, before narrowing. An integer beyond int, such as 3000000000,
  // falls through to the next test and is sent as a float.
  if (j.is_number_integer() && j.get<double>() >= std::numeric_limits<int>::min() &&
      j.get<double>() <= std::numeric_limits<int>::max())
    return MessageArg(j.get<int>());
  if (floatNumber(j)) return MessageArg(j.get<float>());
  if (j.is_string()) return MessageArg(j.get<std::string>());
  return std::nullopt;
}

// Fills a controller from parsed JSON. It holds references to both the controller and the warning
// list, so the two must outlive it. A bad entry costs a warning and, at most, that entry; reading
// goes on with the next.
class Reader {
public:
  Reader(AnimatorController& c, std::vector<std::string>& warnings)
      : m_c(c), m_warnings(warnings) {}

  // The order matters: the default state and the transitions name states, and conditions name
  // parameters, and each name is looked up among what has been added so far.
  void read(const Json& root) {
    if (root.contains("parameters")) parameters(root["parameters"]);
    if (root.contains("states")) states(root["states"]);
    if (m_c.states().empty()) warn("no states");
    if (root.contains("defaultState")) defaultState(root["defaultState"]);
    if (root.contains("transitions")) transitions(root["transitions"]);
  }

private:
  void warn(std::string text) { m_warnings.push_back(std::move(text)); }

  void parameters(const Json& j) {
    if (!j.is_object()) return warn("\"parameters\" is not an object");
    for (const auto& [name, type] : j.items()) {
      const auto t = parameterType(type);
      if (!t || name.empty() || m_c.findParameter(name) >= 0) {
        warn("parameter '" + name + "' skipped: repeated, or not trigger, bool, int or float");
        continue;
      }
      m_c.addParameter(name, *t);
    }
  }

  void states(const Json& j) {
    if (!j.is_array()) return warn("\"states\" is not a list");
    for (const auto& s : j) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
          s["name"].get<std::string>().empty()) {
        warn("a state without a name skipped");
        continue;
      }
      AnimatorState state;
      state.name = s["name"].get<std::string>();
      // Names must stay unique, since transitions are resolved through findState, which gives the
      // first match.
      if (m_c.findState(state.name) >= 0) {
        warn("state '" + state.name + "' repeated; the first one is kept");
        continue;
      }
      if (s.contains("duration")) {
        if (!floatNumber(s["duration"]) || s["duration"].get<double>() < 0) {
          warn("state '" + state.name + "' skipped: its duration must be 0 or more");
          continue;
        }
        state.duration = s["duration"].get<float>();
      }
      if (s.contains("loop") && s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
      if (s.contains("speed")) {
        // Unlike a bad duration, a bad speed does not drop the state, so transitions that name it
        // still resolve.
        if (floatNumber(s["speed"]) && s["speed"].get<double>() >= 0)
          state.speed = s["speed"].get<float>();
        else
          warn("state '" + state.name + "': speed must be 0 or more; 1 used");
      }
      // Read after the duration, which bounds the times the events may have.
      if (s.contains("events")) events(state, s["events"]);
      m_c.addState(std::move(state));
    }
  }

  void events(AnimatorState& state, const Json& j) {
    if (!j.is_array()) return warn("events of state '" + state.name + "' are not a list");
    for (const auto& e : j) {
      if (!e.is_object() || !e.contains("time") || !floatNumber(e["time"]) ||
          !e.contains("function") || !e["function"].is_string()) {
        warn("an event of state '" + state.name + "' without a time and a function skipped");
        continue;
      }
      AnimatorEvent ev;
      ev.time = e["time"].get<float>();
      ev.function = e["function"].get<std::string>();
      // Both ends are allowed: an event at exactly the duration fires as the play or loop
      // completes.
      if (ev.time < 0 || ev.time > state.duration) {
        warn("event '" + ev.function + "' lies outside state '" + state.name + "'; skipped");
        continue;
      }
      if (e.contains("arg")) {
        const auto arg = eventArg(e["arg"]);
        if (!arg) {
          warn("event '" + ev.function + "': its argument is not a bool, number or text; skipped");
          continue;
        }
        ev.arg = *arg;
      }
      state.events.push_back(std::move(ev));
    }
    // The animator walks events in list order and moves its fired-up-to mark to each one's time,
    // skipping those at or before the mark. An earlier event listed after a later one would be
    // lost.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
  }

  void defaultState(const Json& j) {
    const int s = j.is_string() ? m_c.findState(j.get<std::string>()) : -1;
    if (s < 0)
      warn("default state is not one of the states; the first one is used");
    else
      m_c.setDefaultState(s);
  }

  void transitions(const Json& j) {
    if (!j.is_array()) return warn("\"transitions\" is not a list");
    for (const auto& t : j) {
      if (auto tr = transition(t))
        m_c.addTransition(std::move(*tr));
      else
        warn(
            "a transition skipped: it needs \"from\" (a state or \"any\"), \"to\" (a state) and "
            "conditions on known parameters");
    }
  }

  std::optional<AnimatorTransition> transition(const Json& t) {
    if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
        !t["to"].is_string())
      return std::nullopt;
    AnimatorTransition tr;
    const auto from = t["from"].get<std::string>();
    tr.from = from == "any" ? -1 : m_c.findState(from);
    tr.to = m_c.findState(t["to"].get<std::string>());
    // The index -1 stands both for "any" and for a name not found, so the text itself has to tell
    // them apart.
    if ((from != "any" && tr.from < 0) || tr.to < 0) return std::nullopt;
    if (t.contains("exitTime")) {
      if (!floatNumber(t["exitTime"]) || t["exitTime"].get<double>() < 0) return std::nullopt;
      tr.exitTime = t["exitTime"].get<float>();
    }
    if (t.contains("conditions")) {
      if (!t["conditions"].is_array()) return std::nullopt;
      for (const auto& c : t["conditions"]) {
        auto cond = condition(c);
        // One unreadable condition drops the whole transition; kept without it, the transition
        // would be taken when it should not be.
        if (!cond) return std::nullopt;
        tr.conditions.push_back(*cond);
      }
    }
    // With neither an exit time nor conditions it would hold at the first step. An exit time of 1
    // makes it wait until the state has played through once.
    if (!tr.exitTime && tr.conditions.empty()) tr.exitTime = 1.0f;
    return tr;
  }

  std::optional<AnimatorCondition> condition(const Json& c) {
    if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string())
      return std::nullopt;
    AnimatorCondition cond;
    cond.parameter = m_c.findParameter(c["parameter"].get<std::string>());
    if (cond.parameter < 0) return std::nullopt;
    const auto type = m_c.parameters()[cond.parameter].type;
    // A trigger needs only its parameter named; comparison keys beside it are not read.
    if (type == AnimatorParameterType::Trigger) return cond;
    static const std::pair<const char*, AnimatorCondition::Mode> kModes[] = {
      { "equals", AnimatorCondition::Mode::Equals },
      { "notEquals", AnimatorCondition::Mode::NotEquals },
      { "greater", AnimatorCondition::Mode::Greater },
      { "less", AnimatorCondition::Mode::Less },
    };
    // The first key found in table order decides and the others are ignored: with both "less" and
    // "greater" given, "greater" is used.
    for (const auto& [key, mode] : kModes) {
      if (!c.contains(key)) continue;
      const Json& v = c[key];
      if (type == AnimatorParameterType::Bool) {
        if (!v.is_boolean() ||
            (mode != AnimatorCondition::Mode::Equals && mode != AnimatorCondition::Mode::NotEquals))
          return std::nullopt;
        // The same 1 and 0 that Animator::setBool stores, so the two compare exactly.
        cond.value = v.get<bool>() ? 1 : 0;
      } else {
        if (!v.is_number() || !std::isfinite(v.get<double>())) return std::nullopt;
        cond.value = v.get<double>();
      }
      cond.mode = mode;
      return cond;
    }
    return std::nullopt;
  }

  AnimatorController& m_c;
  std::vector<std::string>& m_warnings;
};

}  // namespace

AnimatorController::DecodeResult AnimatorController::decode(std::string_view name,
                                                            std::string_view json) {
  DecodeResult result;
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    result.error = "animator '" + std::string(name) + "' is not a JSON object";
    return result;
  }
  auto c = std::make_shared<AnimatorController>(std::string(name));
  Reader(*c, result.warnings).read(root);
  result.controller = std::move(c);
  return result;
}

// Null when the text is no JSON object, after logging the error; warnings alone still give a
// controller.
std::shared_ptr<Asset> AnimatorController::decodeAsset(std::string_view name,
                                                       std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto result = decode(name, text);
  for (const auto& w : result.warnings)
    Console::warning("animator '" + std::string(name) + "': " + w);
  if (!result.controller) Console::error(result.error);
  return result.controller;
}

int AnimatorController::findState(std::string_view name) const {
  for (std::size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// As the animator chooses: a transition from the state, or one from any
// state to another.
bool leaves(const AnimatorTransition& t, int state) {
  return t.from == state || (t.from < 0 && t.to != state);
}

// Relaxed order is enough, since only the count itself is read and no other data is published
// through it.
std::atomic<std::uint64_t> g_transitionsAdded { 0 };

// Without an exit time a transition may hold at once, which counts as 0.
float exitOf(const AnimatorTransition& t) {
  return t.exitTime && *t.exitTime > 0 ? *t.exitTime : 0.0f;
}

// The least time t whose normalized time, static_cast<float>(t / duration),
// is `exit` or more. Dividing by a positive duration and rounding to a
// float keep the order of times, so every time below it gives less.
double firstTimeReaching(float exit, float duration) {
  const double d = duration;
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // NaN means no such time can be given; the animator then compares its normalized time with the
  // earliest exit instead. An infinite exit, of a state nothing leaves, is never reached.
  if (!(d > 0) || !std::isfinite(d) || !(exit > 0)) return kNone;
  if (std::isinf(exit)) return kInf;
  // The least double that rounds to a float of `exit` or more: halfway to
  // the float below (exact in a double), unless that tie goes down.
  const float below = std::nextafter(exit, 0.0f);
  // For exit 1 and duration 2, x is 1 - 2^-25, a tie that rounds up to 1, and the result is 2 -
  // 2^-24, just under 2.
  double x = (static_cast<double>(below) + static_cast<double>(exit)) / 2;
  if (static_cast<float>(x) < exit) x = std::nextafter(x, kInf);
  // The least time whose quotient reaches x lies within a few steps of the
  // product, each rounded once.
  double t = x * d;
  // Climb until the quotient reaches x, then below step back while the time before still does.
  // Either walk gives up after 64 steps, and the caller falls back as for any NaN.
  for (int i = 0; t / d < x; ++i) {
    if (i == 64) return kNone;
    t = std::nextafter(t, kInf);
  }
  for (int i = 0;; ++i) {
    if (i == 64) return kNone;
    const double lower = std::nextafter(t, -kInf);
    if (!(lower / d >= x)) break;
    t = lower;
  }
  return t;
}

}  // namespace

// The new state's index is also its place in both exit tables, so the three lists must grow
// together. Transitions from "any" added earlier already count for it; with none leaving, its
// earliest exit is infinite.
int AnimatorController::addState(AnimatorState state) {
  m_states.push_back(std::move(state));
  const int added = static_cast<int>(m_states.size()) - 1;
  float earliest = std::numeric_limits<float>::infinity();
  for (const AnimatorTransition& t : m_transitions)
    if (leaves(t, added)) earliest = std::min(earliest, exitOf(t));
  m_earliestExit.push_back(earliest);
  m_exitFrom.push_back(firstTimeReaching(earliest, m_states.back().duration));
  return added;
}

// Only the minimum matters: if exits at 0.8 and then 0.5 are added to a state, its entry becomes
// 0.5 and the time is worked out again from that.
void AnimatorController::addTransition(AnimatorTransition transition) {
  for (std::size_t s = 0; s < m_earliestExit.size(); ++s)
    if (leaves(transition, static_cast<int>(s))) {
      m_earliestExit[s] = std::min(m_earliestExit[s], exitOf(transition));
      m_exitFrom[s] = firstTimeReaching(m_earliestExit[s], m_states[s].duration);
    }
  // Moved from only after the loop above has read it.
  m_transitions.push_back(std::move(transition));
  g_transitionsAdded.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t AnimatorController::transitionsAdded() {
  return g_transitionsAdded.load(std::memory_order_relaxed);
}

// Does not look for repeats; the Reader checks first. The index returned is what conditions store
// and what the animator's own value list is indexed by.
int AnimatorController::addParameter(std::string name, AnimatorParameterType type) {
  m_parameters.push_back({ std::move(name), type });
  return static_cast<int>(m_parameters.size()) - 1;
}

}  // namespace engine
