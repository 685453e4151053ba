#pragma once
// Warnings that a shipped scene is broken: something a screen expects of its
// scene objects or assets is not there (a child object a component binds by
// path, a field value of the file that cannot be used, a component a page
// looks up, a copy that cannot be made, an animation or animator parameter a
// screen plays).
// Each is a line of the log and is counted by kind, so that a run (the
// runner's main job, the screen audits) can be held to none of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace engine {

enum class SceneFault : std::uint8_t {
  MissingComponent,
  Uncopyable,
  MissingAnimation,
  MissingParameter,
  // A child path a component type expects, which the scene or fragment
  // lacks (nothing is made in its place).
  MissingObject,
  // A field value of the file the loader cannot use: a reference to no
  // object, a value of the wrong kind, an unknown field or component type.
  BrokenField,
};

class SceneFaults {
public:
  static constexpr std::size_t kKinds = 6;

  // Logs the text at `level` and counts it under `kind`.
  static void report(SceneFault kind, std::string_view text, LogLevel level = LogLevel::Warning);
  static std::size_t count(SceneFault kind);
  // The texts of the faults reported since the last reset, oldest first
  // (the first kMaxKept of them).
  static std::vector<std::string> lines();
  static constexpr std::size_t kMaxKept = 4096;
  static std::size_t total();
  // "none", or each kind seen with its count ("missing component 2, ...").
  static std::string summary();
  static void reset();
  static const char* name(SceneFault kind);

  // The T on `object`; null, reported as a component `who` expects there,
  // when the object is missing or has none.
  template <class T>
  static T* expect(Object* object, std::string_view who) {
    if (T* found = object ? object->getComponent<T>() : nullptr) return found;
    report(SceneFault::MissingComponent,
           std::string(who) + ": " + (object ? object->path() : std::string("(no object)")) +
               " has no " + componentTypeOf<T>().name);
    return nullptr;
  }
};

}  // namespace engine
