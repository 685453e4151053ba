#pragma once
// The base of every behaviour attached to an object.
//
// Hooks, in the order they can run (full timing rules in docs/engine.md):
//   awake       once, when the object first becomes effectively active
//   onEnable    each time the component becomes enabled on an active object
//   start       once, in the frame loop's start phase, before the first update
//   fixedUpdate each fixed step, update each frame, lateUpdate after animation
//   onDisable   each time it stops being enabled and active (also on destroy)
//   onDestroy   once, when it or its object is destroyed (if it ever awoke)
// Override them as public members: the engine looks at which per-frame hooks
// a type overrides and keeps only those types in its per-frame lists.
// A failure thrown out of a hook ends that hook only; it is reported through
// Engine::onUnhandledException and a Console exception line.
//
// Components are made by Object::addComponent<T>() or from scene files; the
// object owns them. Keep references to other components and objects in
// Handle<T> fields, never raw pointers, so that a destroyed target reads as
// none and copies remap them.

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SlabPool.h"

namespace engine {

class Object;
namespace detail {
class World;
}

class Component : public Tracked {
public:
  Component() = default;
  // A copy takes the enabled flag and the derived class's fields; it belongs
  // to no object until the engine attaches it.
  Component(const Component& other) : Tracked(other), m_enabled(other.m_enabled) {}
  Component& operator=(const Component& other) {
    m_enabled = other.m_enabled;
    return *this;
  }
  ~Component() override;

  // Kept in the engine's slab pool (SlabPool.h), beside others of their size.
  static void* operator new(std::size_t size) { return detail::SlabPool::allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    detail::SlabPool::deallocate(block, size);
  }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
    (void)size;
    ::operator delete(block, align);
  }

  Object* object() const { return m_object; }
  const ComponentType& type() const { return *m_type; }

  // The component's own flag. Changing it on an active object runs
  // onEnable or onDisable at once.
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled) {
    if (enabled != m_enabled) applyEnabled(enabled);
  }
  // Enabled, and its object effectively active.
  bool isActiveAndEnabled() const { return m_running; }
  // Its object (or it) has been asked to be destroyed at the end of the frame.
  bool isDestroying() const;

  // Lookups on the owning object (defined in Object.h).
  template <class T>
  T* getComponent() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Application events, delivered in the input phase to every enabled
  // component on an active object that overrides them.
  virtual void onApplicationFocus(bool /*focused*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}

  // Routines. Starting one on an inactive object is refused (logged) and
  // gives an empty handle. Disabling the component does not stop them;
  // deactivating or destroying its object does.
  RoutineHandle startRoutine(Routine routine);
  RoutineHandle startRoutine(std::string name, Routine routine);
  void stopRoutine(const RoutineHandle& routine);
  // Every running routine of this component started under the name.
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Calls `call` after `delay` seconds of scaled time, as a routine named
  // `name` (so stopRoutine(name) cancels it); runs while the object stays
  // active, in the routine phase.
  RoutineHandle callLater(std::string name, double delay, std::function<void()> call);

private:
  friend class Object;
  friend class detail::World;

  void applyEnabled(bool enabled);

  Object* m_object { nullptr };
  const ComponentType* m_type { nullptr };
  bool m_enabled { true };
  bool m_awoken { false };
  // onEnable has run without a matching onDisable.
  bool m_running { false };
  bool m_started { false };
  bool m_startQueued { false };
  bool m_destroyRequested { false };
  bool m_destroyed { false };
  // Position in the per-frame lists: execution order, then creation order.
  std::uint64_t m_sequence { 0 };
  int m_listOrder { 0 };
  std::uint32_t m_listed { 0 };
  int m_routineCount { 0 };
};

}  // namespace engine

#include "engine/core/Object.h"
