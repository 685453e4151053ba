#pragma once
// A loaded scene: a named set of root objects. Scenes are loaded and
// unloaded through the Engine (by name, single or additive, asynchronously);
// a scene's objects are owned by it and destroyed when it unloads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ObjectList.h"

namespace engine {

class Object;
namespace detail {
class World;
}

enum class LoadMode { Single, Additive };

class Scene {
public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_name; }
  // True from activation until it starts unloading.
  bool isLoaded() const { return m_activated && !m_unloading; }
  // The scene that holds objects kept across single loads.
  bool isPersistent() const { return m_persistent; }
  const ObjectList& roots() const { return m_roots; }

  // A new active root object in this scene (inactive in effect until the
  // scene activates).
  Object* createRoot(std::string name);
  // By path whose first segment names a root of this scene ("a/b/c"; a
  // leading "/" is allowed). A miss gives null and a warning line; tryFind
  // is the same without the line.
  Object* find(std::string_view path) const;
  Object* tryFind(std::string_view path) const;

private:
  friend class detail::World;
  friend class Object;

  explicit Scene(std::string name) : m_name(std::move(name)) {}

  std::string m_name;
  ObjectList m_roots;
  bool m_activated { false };
  bool m_unloading { false };
  bool m_persistent { false };
  std::uint64_t m_serial { 0 };
};

// A scene load or unload in progress. Done on a later frame than the one
// that asked for it; `error` is set (and the operation done) when the scene
// is unknown or its file cannot be read.
class SceneOperation : public AsyncOperation {
public:
  bool isDone() const override { return m_done; }
  float progress() const override { return m_done ? 1.0f : m_progress; }
  const std::string& sceneName() const { return m_sceneName; }
  bool isLoad() const { return m_load; }
  LoadMode mode() const { return m_mode; }
  const std::string& error() const { return m_error; }
  bool failed() const { return !m_error.empty(); }

private:
  friend class detail::World;

  std::string m_sceneName;
  bool m_load { true };
  LoadMode m_mode { LoadMode::Additive };
  bool m_done { false };
  float m_progress { 0 };
  std::string m_error;
  int m_stepsTaken { 0 };
  std::uint64_t m_sceneSerial { 0 };
};

}  // namespace engine
