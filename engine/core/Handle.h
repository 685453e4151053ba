#pragma once
// Weak handles to objects, components and routines. A handle never keeps
// its target alive and never dangles: once the target is gone (destroyed at
// the end of a frame, its scene unloaded) the handle reads as none.
//
// Anything a handle can point at derives from Tracked, which takes a slot in
// a process-wide table of generation numbers; the slot's generation moves on
// when the target dies, so a stale handle sees a mismatch instead of freed
// memory. Main thread only.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Tracked;

namespace detail {

// Set while an object tree is being copied, so that handles copied along
// with component fields can be pointed at the copy's own objects. See
// Object::instantiate.
class CloneContext {
public:
  using Retarget = void (*)(void* handle, Tracked* target);

  virtual ~CloneContext() = default;
  virtual void handleCopied(void* handle, Tracked* target, Retarget retarget) = 0;
  virtual void handleMoved(void* from, void* to) = 0;
  virtual void handleDestroyed(void* handle) = 0;
};

extern thread_local CloneContext* t_cloneContext;

// The generation of every identity slot, read by each handle's liveness
// test; kept current by Tracked as slots are made and retired.
struct Generations {
  const std::uint32_t* data { nullptr };
  std::size_t size { 0 };
};
inline Generations g_generations;

}  // namespace detail

class Tracked {
public:
  Tracked();
  // A copy is a new identity: handles to the original do not see it.
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  std::uint32_t trackIndex() const { return m_index; }
  std::uint32_t trackGeneration() const { return m_generation; }

  static bool isLive(std::uint32_t index, std::uint32_t generation) {
    const detail::Generations& g = detail::g_generations;
    return index < g.size && g.data[index] == generation;
  }

  // A new identity in place, as if destroyed and made again: handles made
  // so far read as none. Allocates nothing.
  void renewIdentity();

private:
  std::uint32_t m_index { 0 };
  std::uint32_t m_generation { 0 };
};

template <class T>
class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { bind(target); }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other) {
    if (other.alive()) bind(other.get());
  }

  Handle(const Handle& o) : m_ptr(o.m_ptr), m_index(o.m_index), m_generation(o.m_generation) {
    if (detail::t_cloneContext && alive()) copied();
  }
  Handle(Handle&& o) noexcept : m_ptr(o.m_ptr), m_index(o.m_index), m_generation(o.m_generation) {
    if (detail::t_cloneContext) detail::t_cloneContext->handleMoved(&o, this);
  }
  Handle& operator=(const Handle& o) {
    m_ptr = o.m_ptr;
    m_index = o.m_index;
    m_generation = o.m_generation;
    if (detail::t_cloneContext && alive()) copied();
    return *this;
  }
  Handle& operator=(Handle&& o) noexcept {
    m_ptr = o.m_ptr;
    m_index = o.m_index;
    m_generation = o.m_generation;
    if (detail::t_cloneContext) detail::t_cloneContext->handleMoved(&o, this);
    return *this;
  }
  ~Handle() {
    if (detail::t_cloneContext) detail::t_cloneContext->handleDestroyed(this);
  }

  bool alive() const { return m_ptr && Tracked::isLive(m_index, m_generation); }
  T* get() const { return alive() ? m_ptr : nullptr; }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { m_ptr = nullptr; }

  // The address the handle was made from, alive or not: an identity, never
  // to be dereferenced.
  const void* address() const { return m_ptr; }

  // Two handles are equal when they were made from the same target.
  bool operator==(const Handle& o) const {
    return m_ptr == o.m_ptr && (!m_ptr || m_generation == o.m_generation);
  }
  bool operator==(const T* p) const { return get() == p; }

private:
  template <class>
  friend class Handle;

  void bind(T* target) {
    if (!target) return;
    const Tracked* t = target;
    m_ptr = target;
    m_index = t->trackIndex();
    m_generation = t->trackGeneration();
  }

  void copied() {
    detail::t_cloneContext->handleCopied(
        this, const_cast<Tracked*>(static_cast<const Tracked*>(m_ptr)), &Handle::retarget);
  }

  static void retarget(void* self, Tracked* target) {
    auto* h = static_cast<Handle*>(self);
    h->m_ptr = nullptr;
    if (auto* t = dynamic_cast<T*>(target)) h->bind(t);
  }

  T* m_ptr { nullptr };
  std::uint32_t m_index { 0 };
  std::uint32_t m_generation { 0 };
};

class Object;
using ObjectHandle = Handle<Object>;

}  // namespace engine
