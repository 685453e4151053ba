#pragma once
// What a requester hands to an asset request and gets back with the result:
// as a rule the widget that is to show the asset, sometimes a container the
// screen keeps (a sprite list, a sprite map). The loader never looks inside;
// the completion handlers ask for the kind they expect and get none when the
// target has gone meanwhile, so a screen closed during a load is skipped.
//
// Scene objects and components are held by weak handle (gone once destroyed
// or asked to be destroyed); containers by weak pointer (gone once the screen
// drops its last reference).

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class LoadTarget {
public:
  LoadTarget() = default;
  LoadTarget(std::nullptr_t) {}
  // A component or object of the scene.
  LoadTarget(engine::Tracked* target) : m_tracked(target) {}
  // A container the requester owns.
  template <class T>
  requires(!std::is_base_of_v<engine::Tracked, T>) LoadTarget(const std::shared_ptr<T>& container)
      : m_shared(container), m_sharedType(typeid(T)), m_hasShared(container != nullptr) {}

  // The target as a T, or null when there is none, it is gone, or it is of
  // another kind.
  template <class T>
  requires std::is_base_of_v<engine::Tracked, T> T* get() const {
    engine::Tracked* t = m_tracked.get();
    if (!t || isDying(*t)) return nullptr;
    return dynamic_cast<T*>(t);
  }
  template <class T>
  requires(!std::is_base_of_v<engine::Tracked, T>) std::shared_ptr<T> get()
  const {
    if (!m_hasShared || m_sharedType != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(m_shared.lock());
  }

  // Something was given and it is still there.
  bool alive() const {
    if (engine::Tracked* t = m_tracked.get()) return !isDying(*t);
    return m_hasShared && !m_shared.expired();
  }

private:
  static bool isDying(const engine::Tracked& t) {
    if (auto* c = dynamic_cast<const engine::Component*>(&t)) return c->isDestroying();
    if (auto* o = dynamic_cast<const engine::Object*>(&t)) return o->isDestroying();
    return false;
  }

  engine::Handle<engine::Tracked> m_tracked;
  std::weak_ptr<void> m_shared;
  std::type_index m_sharedType { typeid(void) };
  bool m_hasShared { false };
};
