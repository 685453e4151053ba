#pragma once
// A scene object: a name (any UTF-8), a parent and ordered children, an
// active flag of its own and an effective one, a placement (position, scale,
// rotation, and for interface objects a rectangle), and components.
//
// Objects are owned by their scene and destroyed by the engine; code holds
// them as Object* for the moment and as ObjectHandle across frames.
// Everything here is main-thread only and never throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectList.h"
#include "engine/core/SlabPool.h"

namespace engine {

class Scene;
namespace detail {
struct RecycleBin;
}

// Where a copy goes under its new parent.
struct CopyPlacement {
  enum class Mode {
    // The source's local position, rotation, scale (and rectangle).
    KeepLocal,
    // The source's world position, rotation and scale.
    KeepWorld,
    // Local position zero, unit scale, at `siblingIndex` (-1: last).
    Reset,
  };
  Mode mode { Mode::KeepLocal };
  int siblingIndex { -1 };

  static CopyPlacement keepLocal() { return {}; }
  static CopyPlacement keepWorld() { return { Mode::KeepWorld, -1 }; }
  static CopyPlacement reset(int siblingIndex = -1) { return { Mode::Reset, siblingIndex }; }
};

// An object's components, in the slab pool beside its other small lists.
using ComponentList =
    std::vector<std::unique_ptr<Component>, detail::SlabAllocator<std::unique_ptr<Component>>>;

class Object final : public Tracked {
public:
  // A new active object under `parent`, or at the root of the active scene.
  static Object* create(std::string name = "Object", Object* parent = nullptr);

  // Copies `source` and its subtree under `parent` (null: the active scene's
  // root): names, flags, placement, every component with its field values.
  // Handles in the copied fields that point into the source subtree point
  // into the copy; others keep their target. An active copy runs its awake
  // and onEnable hooks before this returns. Null, with an error naming each
  // component type that cannot be copied and its object, when the subtree
  // holds one.
  static Object* instantiate(const Object& source, Object* parent = nullptr,
                             CopyPlacement placement = {});

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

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

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  // Null for an object not in any scene (a copy being built).
  Scene* scene() const { return m_scene; }
  // "/root/child/name", for messages.
  std::string path() const;

  // --- Activity ---
  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  // Runs awake/onEnable (becoming active) or onDisable (becoming inactive)
  // on this object and the affected descendants before it returns.
  void setActive(bool active);
  // Asked to be destroyed at the end of the frame, itself or an ancestor.
  bool isDestroying() const { return m_dying; }

  // For an engine service that holds work for an object while it is
  // inactive (the tweens wait on their target): once watched, the object
  // tells the watcher, once, when it becomes active in the hierarchy, starts
  // being destroyed or is deleted, and the watch ends. One watcher for the
  // whole engine; null stops the notices.
  void watchActivation() { m_watched = true; }
  static void setActivationWatcher(void (*watcher)(Object&));
  // For an engine service that holds work on objects (the tweens on their
  // targets): marks this object and its ancestors as having some at or
  // below them, so that a walk looking for it passes over the branches
  // never marked. A marked object moved under another marks its new
  // ancestors too. The mark stays until the walk's owner clears it, having
  // ended the work of the whole branch; one owner for the whole engine.
  void markBranch() {
    for (Object* o = this; o && !o->m_branchMarked; o = o->m_parent) o->m_branchMarked = true;
  }
  bool branchMarked() const { return m_branchMarked; }
  void clearBranchMark() { m_branchMarked = false; }

  // --- Hierarchy ---
  Object* parent() const { return m_parent; }
  Object* root() const;
  const ObjectList& children() const { return m_children; }
  std::size_t childCount() const { return m_children.size(); }
  // Room for at least `count` children, so that adding them up to that many
  // allocates nothing (a pool's folder that takes back every object it made).
  void reserveChildren(std::size_t count);
  Object* child(std::size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
  }
  // The first direct child with the name; null when none (not logged).
  Object* findChild(std::string_view name) const;
  // A descendant by relative path ("a/b/c"; a trailing "/" is fine; "" or
  // "." is this object). Inactive objects are found too. A miss gives null
  // and a warning line; tryFind is the same without the line.
  Object* find(std::string_view path) const;
  Object* tryFind(std::string_view path) const;
  bool isChildOf(const Object* ancestor) const;

  // Moves under `parent` (null: the root of this object's scene). With
  // keepWorld the world position, rotation and scale stay; otherwise the
  // local ones do. Moving under an inactive parent runs onDisable, under an
  // active one (again) onEnable. Moving under one's own descendant is
  // refused and logged.
  void setParent(Object* parent, bool keepWorld = true);
  void detachToRoot(bool keepWorld = true) { setParent(nullptr, keepWorld); }
  int siblingIndex() const;
  // Clamped to the valid range; -1 keeps the current place.
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // Asks for every child to be destroyed at the end of the frame.
  void destroyChildren();
  // Sets the own flag of every direct child.
  void setChildrenActive(bool active);

  // --- Placement (single precision) ---
  Vec3 localPosition() const { return m_hasRect ? rectLocalPosition() : m_position; }
  void setLocalPosition(Vec3 p) {
    if (m_hasRect) {
      setRectLocalPosition(p);
      placementChanged();
      return;
    }
    // Field by field: a whole-vector copy here is built on the stack and
    // read back wider than it was written, which stalls the store.
    m_position.x = p.x;
    m_position.y = p.y;
    m_position.z = p.z;
    placementChanged();
  }
  Vec3 position() const {
    if (m_worldKnown) return m_worldPosition;
    return placedPosition();
  }
  void setPosition(Vec3 p);
  Vec3 localScale() const { return m_scale; }
  void setLocalScale(Vec3 s) {
    m_scale = s;
    placementChanged();
  }
  // The product of the scales up the chain.
  Vec3 lossyScale() const;
  Quat localRotation() const { return m_rotation; }
  // Stored normalised.
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // A count that moves whenever something the interface layout reads may
  // have changed: a rectangle, an object's children or their order, what is
  // active or being destroyed, a component added, enabled or removed (and
  // the layout's own inputs on the interface side). The layout pass skips a
  // frame in which it has not moved.
  static std::uint64_t layoutStamp() { return s_layoutStamp; }
  // A change whose place is not known: the next pass lays out everything.
  static void layoutChanged() {
    ++s_layoutStamp;
    s_layoutEverywhere = true;
  }
  // A change at `at` (everything when null): the next pass lays out the
  // tree `at` stands in, from its topmost object down. Within the tree the
  // change is stamped on `at` itself and, as one of its children changed,
  // on its parent: a layout component reads only its own object, that
  // object's children and, through its rectangle, its ancestors' rectangles.
  static void layoutChanged(const Object* at) {
    const std::uint64_t stamp = ++s_layoutStamp;
    if (!at) {
      s_layoutEverywhere = true;
      return;
    }
    at->m_layoutSelfAt = stamp;
    if (at->m_parent) at->m_parent->m_layoutChildrenAt = stamp;
    while (at->m_parent) at = at->m_parent;
    at->m_layoutDirty = true;
  }
  // The stamps of the last change of this object's own rectangle, state or
  // components, and of the last change among its children (0: none yet).
  std::uint64_t layoutSelfChangedAt() const { return m_layoutSelfAt; }
  std::uint64_t layoutChildrenChangedAt() const { return m_layoutChildrenAt; }
  // Whether a change of unknown place came since the last clear, and
  // whether this (topmost) object's tree changed: read and cleared by the
  // layout pass.
  static bool layoutChangedEverywhere() { return s_layoutEverywhere; }
  static void clearLayoutChangedEverywhere() { s_layoutEverywhere = false; }
  bool layoutDirty() const { return m_layoutDirty; }
  void clearLayoutDirty() const { m_layoutDirty = false; }

  // --- Rectangle (interface objects) ---
  // An object turns into a rectangle object on the first rectangle setter,
  // keeping its local position at that moment. Defaults: anchors and pivot at the centre,
  // 100 x 100. The anchored position is the pivot's offset from the anchor
  // point inside the parent's rectangle.
  bool hasRect() const { return m_hasRect; }
  void makeRect();
  Vec2 anchoredPosition() const { return toVec2(m_position); }
  void setAnchoredPosition(Vec2 p);
  Vec3 anchoredPosition3D() const { return m_position; }
  void setAnchoredPosition3D(Vec3 p);
  Vec2 anchorMin() const { return m_anchorMin; }
  Vec2 anchorMax() const { return m_anchorMax; }
  Vec2 pivot() const { return m_pivot; }
  // These keep the anchored position and size delta, so the rectangle can
  // move or resize within its parent.
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  void setAnchors(Vec2 min, Vec2 max);
  void setPivot(Vec2 p);
  Vec2 sizeDelta() const { return m_sizeDelta; }
  void setSizeDelta(Vec2 s);
  float width() const;
  float height() const;
  void setWidth(float w);
  void setHeight(float h);
  void setSize(float w, float h);
  // In local coordinates, relative to the pivot.
  Rect rect() const;
  // The axis-aligned bounds of the rectangle's corners in world coordinates.
  Rect worldRect() const;

  // --- Components ---
  // Adds a new T. On an active object its awake and onEnable run at once.
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  // By type record (a registered name); null when the type cannot be made.
  Component* addComponent(const ComponentType& type);
  const ComponentList& components() const { return m_components; }

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // On this object or the nearest ancestor that has one. Inactive objects
  // count only with includeInactive.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;
  // This object and its descendants, depth first in child order.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // Only objects the filter accepts contribute (their descendants are still
  // searched).
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive,
                                          const std::function<bool(const Object&)>& filter) const;

  // Visits this object and its descendants depth first in child order;
  // skips inactive subtrees unless includeInactive.
  void visit(bool includeInactive, const std::function<void(Object&)>& visitor);

private:
  friend class detail::World;
  friend class Scene;

  explicit Object(std::string name) : m_name(std::move(name)) {}

  Component* attach(std::unique_ptr<Component> component, const ComponentType& type);
  Vec3 anchorOffset() const;
  Vec3 rectLocalPosition() const;
  void setRectLocalPosition(Vec3 p);
  Vec2 parentSize() const;
  float spanShare(float span, bool horizontal) const;
  void visitConst(bool includeInactive, const std::function<void(const Object&)>& visitor) const;
  // The world position and scale kept for a tree with no turned ancestor
  // (rectangles included: their anchors read the parent's rectangle, whose
  // every change forgets the kept placements below it); false when the tree
  // is not such a one (or a point is not finite) and the caller takes the
  // full product.
  bool keptPlacement(Vec3& position, Vec3& scale) const;
  // position() when nothing is kept for this object.
  Vec3 placedPosition() const;
  // The local placement of this object changed, or its parent: what was
  // kept for it and its descendants is dropped. Kept placements hold only
  // under kept parents, so a subtree with nothing kept is left at once.
  void placementChanged() {
    if (m_worldKnown) forgetPlacement();
  }
  void forgetPlacement();
  // A rectangle's own fields changed: its placement and the layout.
  void rectChanged() {
    placementChanged();
    layoutChanged(this);
  }
  // Tells the watcher, when watched, and ends the watch.
  void noticeWatch() {
    if (m_watched) tellWatcher();
  }
  void tellWatcher();

  // What a frame reads comes first, in the object's first cache line: the
  // flags, the position and whether it is a rectangle.
  // The local position, or for a rectangle object the anchored position.
  Vec3 m_position;
  bool m_hasRect { false };
  bool m_activeSelf { true };
  bool m_activeInHierarchy { false };
  bool m_destroyRequested { false };
  bool m_dying { false };
  bool m_destroyed { false };
  bool m_hasEulerHint { false };
  // Whether m_worldPosition and m_worldScale hold (see keptPlacement).
  mutable bool m_worldKnown { false };
  // Whether some child may hold a kept placement: a move then tells only
  // the children that do, and leaves the rest unread (a number's dozens of
  // digit pictures, say).
  mutable bool m_childKept { false };
  bool m_watched { false };
  // Some object at or below this one was marked (see markBranch).
  bool m_branchMarked { false };
  // On a topmost object: something its tree's layout reads changed.
  mutable bool m_layoutDirty { false };
  // Kept placement (see keptPlacement), in the first line with the flags:
  // a walking unit's position is read from here every frame.
  mutable Vec3 m_worldPosition;
  mutable Vec3 m_worldScale;
  Vec3 m_scale { 1, 1, 1 };
  Quat m_rotation;

  Object* m_parent { nullptr };
  Scene* m_scene { nullptr };
  ComponentList m_components;
  ObjectList m_children;
  std::string m_name;
  std::string m_tag;

  // The Euler angles last set, given back while the rotation still matches.
  Vec3 m_eulerHint;
  Vec2 m_anchorMin { 0.5f, 0.5f };
  Vec2 m_anchorMax { 0.5f, 0.5f };
  Vec2 m_pivot { 0.5f, 0.5f };
  Vec2 m_sizeDelta { 100, 100 };
  // See layoutSelfChangedAt() and layoutChildrenChangedAt().
  mutable std::uint64_t m_layoutSelfAt { 0 };
  mutable std::uint64_t m_layoutChildrenAt { 0 };

  static inline std::uint64_t s_layoutStamp = 0;
  static inline bool s_layoutEverywhere = false;

  // On the objects of a template's copy: the node of the template's pristine
  // tree each was made as; on the copy's root, the template's recycle bin.
  const Object* m_recycleSource { nullptr };
  std::weak_ptr<detail::RecycleBin> m_recycleBin;
};

// Asks for the object (with its subtree) or the component to be destroyed:
// at the end of this frame, or of the first frame in which `delay` seconds
// of scaled time have passed. It then runs onDisable and onDestroy, leaves
// its parent, and every handle to it reads as none. Null is ignored.
void destroy(Object* object, double delay = 0);
void destroy(Component* component, double delay = 0);

// --- Template definitions ---

namespace detail {

template <class T>
constexpr std::uint32_t hookMaskOf() {
  std::uint32_t mask = 0;
  if constexpr (requires { &T::update; }) {
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kHookUpdate;
  } else {
    mask |= kHookUpdate;
  }
  if constexpr (requires { &T::lateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
      mask |= kHookLateUpdate;
  } else {
    mask |= kHookLateUpdate;
  }
  if constexpr (requires { &T::fixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
      mask |= kHookFixedUpdate;
  } else {
    mask |= kHookFixedUpdate;
  }
  constexpr bool focus = [] {
    if constexpr (requires { &T::onApplicationFocus; })
      return !std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)>;
    else
      return true;
  }();
  constexpr bool pause = [] {
    if constexpr (requires { &T::onApplicationPause; })
      return !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>;
    else
      return true;
  }();
  if (focus || pause) mask |= kHookAppEvents;
  if constexpr (requires { &T::onEnable; }) {
    if constexpr (!std::is_same_v<decltype(&T::onEnable), void (Component::*)()>)
      mask |= kHookOnEnable;
  } else {
    mask |= kHookOnEnable;
  }
  if constexpr (requires { &T::onDisable; }) {
    if constexpr (!std::is_same_v<decltype(&T::onDisable), void (Component::*)()>)
      mask |= kHookOnDisable;
  } else {
    mask |= kHookOnDisable;
  }
  return mask;
}

template <class T>
concept HasExecutionOrder = requires {
  { T::kExecutionOrder } -> std::convertible_to<int>;
};

std::string demangledName(const std::type_info& type);

}  // namespace detail

template <class T>
ComponentType& componentTypeOf() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static ComponentType* type = [] {
    auto* t = new ComponentType(std::type_index(typeid(T)));
    t->name = detail::demangledName(typeid(T));
    t->hooks = detail::hookMaskOf<T>();
    if constexpr (detail::HasExecutionOrder<T>) t->executionOrder = T::kExecutionOrder;
    if constexpr (std::is_default_constructible_v<T>)
      t->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>)
      t->clone = [](const Component& c) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
      };
    // A type with its own copy constructor but the implicit assignment: the
    // source is always a never-woken pristine copy, whose run-time state is
    // the constructed one, so member-wise assignment gives what the copy
    // constructor gives.
    if constexpr (std::is_copy_assignable_v<T>)
      t->assign = [](Component& to, const Component& from) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#ifdef __clang__
#pragma GCC diagnostic ignored "-Wdeprecated-copy-with-user-provided-copy"
#endif
        static_cast<T&>(to) = static_cast<const T&>(from);
#pragma GCC diagnostic pop
      };
    t->findOn = [](const Object& o) -> Component* { return o.getComponent<T>(); };
    return t;
  }();
  return *type;
}

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto c = std::unique_ptr<Component>(new T(std::forward<Args>(args)...));
  return static_cast<T*>(attach(std::move(c), componentTypeOf<T>()));
}

namespace detail {
// A component as T, or null. A final T has no subtypes, so the component's
// own type record settles it, which costs a compare where the cast walks
// the type info (comparing names when the types differ). Every component
// carries the record of its dynamic type: it is attached with it.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    return &c->type() == &componentTypeOf<T>() ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* Object::getComponent() const {
  for (const auto& c : m_components)
    if (auto* t = detail::componentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_components)
    if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::getComponentInParent(bool includeInactive) const {
  for (const Object* o = this; o; o = o->m_parent) {
    if (!includeInactive && !o->m_activeInHierarchy) continue;
    if (auto* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  visitConst(includeInactive, [&](const Object& o) {
    if (!found) found = o.getComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  visitConst(includeInactive, [&](const Object& o) {
    for (const auto& c : o.m_components)
      if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
  });
  return out;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(
    bool includeInactive, const std::function<bool(const Object&)>& filter) const {
  std::vector<T*> out;
  visitConst(includeInactive, [&](const Object& o) {
    if (filter && !filter(o)) return;
    for (const auto& c : o.m_components)
      if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
  });
  return out;
}

template <class T>
T* Component::getComponent() const {
  return m_object ? m_object->getComponent<T>() : nullptr;
}

}  // namespace engine
