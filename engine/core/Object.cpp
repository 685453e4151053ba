#include "engine/core/Object.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFaults.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

// "a//b/" and "/a/b" both name a then b.
PathSegments::PathSegments(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view s = path.substr(start, end - start);
    if (!s.empty() && s != ".") add(s);
    start = end + 1;
  }
}

// Steps past the room in place move, with the ones before, to the heap.
void PathSegments::add(std::string_view s) {
  if (m_more.empty() && m_size < kInline) {
    m_inline[m_size++] = s;
    return;
  }
  if (m_more.empty()) m_more.assign(m_inline.begin(), m_inline.end());
  m_more.push_back(s);
  ++m_size;
}

// Depth first, so a path still resolves when an earlier sibling of the same
// name lacks the rest of it.
Object* descendPath(Object* from, const PathSegments& segs, std::size_t i) {
  if (i == segs.size()) return from;
  for (Object* c : from->children())
    if (c->name() == segs[i])
      if (Object* found = descendPath(c, segs, i + 1)) return found;
  return nullptr;
}

}  // namespace detail

namespace {

struct Placement {
  Vec3 position;
  Quat rotation;
  Vec3 scale { 1, 1, 1 };
};

// The placement routines' small sums are made in place (a whole-program
// build would otherwise call them out of line from a walking unit's move).
[[gnu::always_inline]] inline Vec3 safeDivide(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
  return { d(a.x, b.x), d(a.y, b.y), d(a.z, b.z) };
}

// A parent's point turned by its world rotation. Most trees are not turned
// at all: a rotation without vector part leaves a finite point where it is,
// the full product only adding signed zeros, which the sum with the parent's
// position (never -0, as it starts at +0) absorbs. The hierarchy walk runs
// for every position read, so the shortcut keeps it cheap with the same bits.
Vec3 turned(const Quat& q, Vec3 v) {
  if (q.x == 0 && q.y == 0 && q.z == 0 && std::isfinite(v.x) && std::isfinite(v.y) &&
      std::isfinite(v.z))
    return v;
  return q.rotate(v);
}

// The object's own step from its parent's world placement p.
Placement placedUnder(const Placement& p, const Object& o) {
  return { p.position + turned(p.rotation, Vec3::scale(p.scale, o.localPosition())),
           p.rotation * o.localRotation(), Vec3::scale(p.scale, o.localScale()) };
}

Placement worldPlacement(const Object* o) {
  if (!o) return {};
  return placedUnder(worldPlacement(o->parent()), *o);
}

// The placement checks below run for every move: they read the floats'
// bits, which give the float comparisons' answers in fewer steps.
[[gnu::always_inline]] inline std::uint32_t bitsOf(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Exponent bits all set: an infinity or not a number.
[[gnu::always_inline]] inline bool finite(Vec3 v) {
  constexpr std::uint32_t kExponent = 0x7f800000u;
  return (bitsOf(v.x) & kExponent) != kExponent && (bitsOf(v.y) & kExponent) != kExponent &&
         (bitsOf(v.z) & kExponent) != kExponent;
}

// Each part of the rotation's vector is a zero of either sign.
[[gnu::always_inline]] inline bool unturned(const Quat& r) {
  return ((bitsOf(r.x) | bitsOf(r.y) | bitsOf(r.z)) & 0x7fffffffu) == 0;
}

// Whether an offset from an unturned parent comes back as it is: a zero
// component takes the full product instead, whose zero sign the local
// position keeps. Normal: an exponent neither all clear nor all set.
[[gnu::always_inline]] inline bool normalOffset(Vec3 d) {
  auto normal = [](float f) { return ((bitsOf(f) >> 23) & 0xffu) - 1u < 0xfeu; };
  return normal(d.x) && normal(d.y) && normal(d.z);
}

// Most layers are unscaled: a division by one is the offset itself.
[[gnu::always_inline]] inline Vec3 unscaled(Vec3 d, Vec3 scale) {
  // One compares equal to itself alone.
  constexpr std::uint32_t kOne = 0x3f800000u;
  if (bitsOf(scale.x) == kOne && bitsOf(scale.y) == kOne && bitsOf(scale.z) == kOne) return d;
  return safeDivide(d, scale);
}

// Position and scale of a tree none of whose objects up to `o` is turned
// (with `withOwn`, `o` itself neither), without composing rotations: the
// sums worldPlacement makes, bit for bit. False when some object is turned
// or a point is not finite; the caller then takes worldPlacement.
bool unturnedPlacement(const Object* o, bool withOwn, Vec3& position, Vec3& scale) {
  if (!o) {
    position = {};
    scale = Vec3::one();
    return true;
  }
  if (!unturnedPlacement(o->parent(), true, position, scale)) return false;
  const Vec3 v = Vec3::scale(scale, o->localPosition());
  if (!finite(v)) return false;
  if (withOwn) {
    const Quat r = o->localRotation();
    if (r.x != 0 || r.y != 0 || r.z != 0) return false;
  }
  position = position + v;
  scale = Vec3::scale(scale, o->localScale());
  return true;
}

// A rectangle setter given what the rectangle holds changes nothing: equal
// bits (a zero keeps its sign) leave the kept placements and the layout be.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether the object and each of its ancestors hold the identity rotation
// itself, bit for bit: their world rotation is then that identity too.
bool identityChain(const Object* o) {
  static constexpr Quat kIdentity {};
  for (; o; o = o->parent()) {
    const Quat r = o->localRotation();
    if (!sameBits(r, kIdentity)) return false;
  }
  return true;
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Copies an object tree with every component; see Object::instantiate.
// The source-to-copy tables are flat and sorted once filled: a pooled copy
// (a health bar, a hit effect) is a tree of a few dozen entries, made by the
// hundred a battle, where hashed tables cost a node per entry.
class CopyContext final : public detail::CloneContext {
public:
  using Pair = std::pair<const Tracked*, Tracked*>;

  // Filled while the structure is copied; sorted before the components are.
  std::vector<Pair> objects;
  std::vector<const Tracked*> sourceComponents;
  // Filled while the components are copied; sorted before the fixups.
  std::vector<Pair> components;

  void sortSources() {
    std::sort(objects.begin(), objects.end(), byKey);
    std::sort(sourceComponents.begin(), sourceComponents.end());
  }

  void handleCopied(void* handle, Tracked* target, Retarget retarget) override {
    m_fixups.erase(handle);
    if (Tracked* copy = lookUp(objects, target)) {
      retarget(handle, copy);
      return;
    }
    // Components of the copy do not exist yet; point the handle later.
    if (std::binary_search(sourceComponents.begin(), sourceComponents.end(), target))
      m_fixups[handle] = { target, retarget };
  }
  void handleMoved(void* from, void* to) override {
    auto it = m_fixups.find(from);
    if (it == m_fixups.end()) return;
    Fixup f = it->second;
    m_fixups.erase(it);
    m_fixups[to] = f;
  }
  void handleDestroyed(void* handle) override {
    if (!m_fixups.empty()) m_fixups.erase(handle);
  }

  void applyFixups() {
    if (m_fixups.empty()) return;
    std::sort(components.begin(), components.end(), byKey);
    for (auto& [handle, f] : m_fixups) f.retarget(handle, lookUp(components, f.target));
    m_fixups.clear();
  }

private:
  struct Fixup {
    Tracked* target { nullptr };
    Retarget retarget { nullptr };
  };

  static bool byKey(const Pair& a, const Pair& b) { return a.first < b.first; }
  static Tracked* lookUp(const std::vector<Pair>& table, const Tracked* key) {
    auto it = std::lower_bound(table.begin(), table.end(), Pair { key, nullptr }, byKey);
    return it != table.end() && it->first == key ? it->second : nullptr;
  }

  std::unordered_map<void*, Fixup> m_fixups;
};

struct ContextGuard {
  explicit ContextGuard(detail::CloneContext* c) : saved(detail::t_cloneContext) {
    detail::t_cloneContext = c;
  }
  ~ContextGuard() { detail::t_cloneContext = saved; }
  detail::CloneContext* saved;
};

}  // namespace

Object* Object::create(std::string name, Object* parent) {
  return detail::world().newObject(std::move(name), parent, nullptr);
}

namespace {
void (*g_activationWatcher)(Object&) = nullptr;
}

Object::~Object() {
  noticeWatch();
}

void Object::setActivationWatcher(void (*watcher)(Object&)) {
  g_activationWatcher = watcher;
}

void Object::tellWatcher() {
  m_watched = false;
  if (g_activationWatcher) g_activationWatcher(*this);
}

std::string Object::path() const {
  std::string p;
  for (const Object* o = this; o; o = o->m_parent) p.insert(0, "/" + o->m_name);
  return p;
}

void Object::setActive(bool active) {
  if (m_destroyed) return;
  if (m_activeSelf != active) layoutChanged(this);
  m_activeSelf = active;
  detail::world().refreshActive(*this);
}

Object* Object::root() const {
  const Object* o = this;
  while (o->m_parent) o = o->m_parent;
  return const_cast<Object*>(o);
}

void Object::reserveChildren(std::size_t count) {
  if (m_children.capacity() >= count) return;
  // Grown by doubling at least, so a count raised one at a time moves the
  // list only now and then.
  m_children.reserve(std::max(count, m_children.capacity() * 2));
}

Object* Object::findChild(std::string_view name) const {
  for (Object* c : m_children)
    if (c->m_name == name) return c;
  return nullptr;
}

Object* Object::tryFind(std::string_view path) const {
  return detail::descendPath(const_cast<Object*>(this), detail::pathSegments(path), 0);
}

Object* Object::find(std::string_view path) const {
  Object* o = tryFind(path);
  if (!o) Console::warning("find: nothing at '" + std::string(path) + "' below " + this->path());
  return o;
}

bool Object::isChildOf(const Object* ancestor) const {
  for (const Object* o = m_parent; o; o = o->m_parent)
    if (o == ancestor) return true;
  return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
  if (m_destroyed) return;
  if (parent == this || (parent && parent->isChildOf(this))) {
    Console::warning("setParent: " + path() + " cannot move under itself");
    return;
  }
  auto& w = detail::world();
  if (parent == m_parent && (parent || m_scene)) return;
  // worldPlacement(o), bit for bit, read from the parent's kept placement
  // where every ancestor holds the identity rotation itself: the parent's
  // world rotation is then that identity and its position and scale the
  // kept ones, so only the object's own step is worked out. A pool's return
  // moves each object it takes back under its folder keeping its placement.
  auto placementOf = [](const Object* o) -> Placement {
    if (!o) return {};
    const Object* up = o->m_parent;
    Placement p;
    if (up && (!identityChain(up) || !up->keptPlacement(p.position, p.scale)))
      return worldPlacement(o);
    return placedUnder(p, *o);
  };
  // Only a move that keeps the world placement reads it.
  const Placement before = keepWorld ? placementOf(this) : Placement {};
  Scene* scene = parent ? parent->m_scene : (m_scene ? m_scene : w.activeScene);
  w.unlink(*this);
  w.link(*this, parent, scene);
  if (keepWorld) {
    const Placement p = placementOf(parent);
    setLocalPosition(
        safeDivide(p.rotation.inverse().rotate(before.position - p.position), p.scale));
    m_rotation = (p.rotation.inverse() * before.rotation).normalized();
    m_hasEulerHint = false;
    m_scale = safeDivide(before.scale, p.scale);
    placementChanged();
  }
  w.refreshActive(*this);
}

int Object::siblingIndex() const {
  static const ObjectList none;
  const ObjectList& v = m_parent ? m_parent->m_children : (m_scene ? m_scene->m_roots : none);
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? 0 : static_cast<int>(it - v.begin());
}

void Object::setSiblingIndex(int index) {
  if (index == -1) return;
  auto* v = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
  if (!v || v->empty()) return;
  auto it = std::find(v->begin(), v->end(), this);
  if (it == v->end()) return;
  v->erase(it);
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(v->size())));
  v->insert(v->begin() + static_cast<std::ptrdiff_t>(at), this);
  layoutChanged(this);
}

void Object::setAsLastSibling() {
  const auto* v = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
  if (v) setSiblingIndex(static_cast<int>(v->size()) - 1);
}

void Object::destroyChildren() {
  for (Object* c : m_children) destroy(c);
}

void Object::setChildrenActive(bool active) {
  // Hooks may reorder the children; go by handle over a snapshot.
  std::vector<ObjectHandle> kids(m_children.begin(), m_children.end());
  for (const ObjectHandle& k : kids)
    if (Object* c = k.get(); c && c->m_parent == this) c->setActive(active);
}

// --- Placement ---

Vec3 Object::rectLocalPosition() const {
  return m_position + anchorOffset();
}

void Object::setRectLocalPosition(Vec3 p) {
  m_position = p - anchorOffset();
  layoutChanged(this);
}

bool Object::keptPlacement(Vec3& position, Vec3& scale) const {
  if (m_worldKnown) {
    position = m_worldPosition;
    scale = m_worldScale;
    return true;
  }
  // The same sums as unturnedPlacement, kept on the way up. A rectangle's
  // local position reads its parent's rectangle: whatever changes that
  // rectangle forgets the parent's placement, and with it this one.
  position = {};
  scale = Vec3::one();
  if (m_parent) {
    if (!m_parent->keptPlacement(position, scale)) return false;
    if (!unturned(m_parent->m_rotation)) return false;
  }
  const Vec3 v = Vec3::scale(scale, m_hasRect ? rectLocalPosition() : m_position);
  if (!finite(v)) return false;
  position = position + v;
  scale = Vec3::scale(scale, m_scale);
  m_worldPosition = position;
  m_worldScale = scale;
  m_worldKnown = true;
  if (m_parent) m_parent->m_childKept = true;
  return true;
}

void Object::forgetPlacement() {
  m_worldKnown = false;
  if (!m_childKept) return;
  m_childKept = false;
  for (Object* c : m_children) c->placementChanged();
}

Vec3 Object::placedPosition() const {
  Vec3 position;
  Vec3 scale;
  if (keptPlacement(position, scale)) return position;
  if (unturnedPlacement(this, false, position, scale)) return position;
  return worldPlacement(this).position;
}

void Object::setPosition(Vec3 p) {
  if (!m_parent) return setLocalPosition(p);
  const Object& parent = *m_parent;
  // A walking unit moves under a kept, unturned layer every frame: the
  // sums of inverseTransformPoint and keptPlacement, made here in one go.
  if (parent.m_worldKnown && !m_hasRect && unturned(parent.m_rotation)) {
    const Vec3 d = p - parent.m_worldPosition;
    if (normalOffset(d)) {
      const Vec3 local = unscaled(d, parent.m_worldScale);
      m_position.x = local.x;
      m_position.y = local.y;
      m_position.z = local.z;
      placementChanged();
      const Vec3 v = Vec3::scale(parent.m_worldScale, m_position);
      if (finite(v)) {
        m_worldPosition = parent.m_worldPosition + v;
        m_worldScale = Vec3::scale(parent.m_worldScale, m_scale);
        m_worldKnown = true;
        parent.m_childKept = true;
      }
      return;
    }
  }
  setLocalPosition(parent.inverseTransformPoint(p));
  // A moved object is read next (a walking unit's position): under a kept
  // parent its placement is kept at once, while the parent's is at hand.
  if (parent.m_worldKnown) {
    Vec3 position;
    Vec3 scale;
    keptPlacement(position, scale);
  }
}

Vec3 Object::lossyScale() const {
  return worldPlacement(this).scale;
}

void Object::setLocalRotation(Quat q) {
  m_rotation = q.normalized();
  m_hasEulerHint = false;
  placementChanged();
}

Vec3 Object::localEulerAngles() const {
  if (m_hasEulerHint && nearlyEqual(Quat::euler(m_eulerHint), m_rotation)) return m_eulerHint;
  return m_rotation.eulerAngles();
}

void Object::setLocalEulerAngles(Vec3 degrees) {
  m_rotation = Quat::euler(degrees);
  m_eulerHint = degrees;
  m_hasEulerHint = true;
  placementChanged();
}

Quat Object::rotation() const {
  return worldPlacement(this).rotation;
}

void Object::setRotation(Quat q) {
  const Quat parentRotation = m_parent ? m_parent->rotation() : Quat {};
  setLocalRotation(parentRotation.inverse() * q.normalized());
}

Vec3 Object::transformPoint(Vec3 local) const {
  const Placement w = worldPlacement(this);
  return w.position + turned(w.rotation, Vec3::scale(w.scale, local));
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
  const bool turnedHere = !unturned(m_rotation);
  // What is kept is read in place (the moving units' layer answers here).
  if (!turnedHere && m_worldKnown) {
    const Vec3 d = world - m_worldPosition;
    if (normalOffset(d)) return unscaled(d, m_worldScale);
  }
  Vec3 position;
  Vec3 scale;
  if (!turnedHere && keptPlacement(position, scale)) {
    const Vec3 d = world - position;
    if (normalOffset(d)) return unscaled(d, scale);
    // An offset with a zero in it (an interface on its plane) takes the
    // rotation's sums for the sign of that zero: under a chain of identity
    // rotations, they are the ones below with the kept placement, which is
    // the one the walk would make.
    if (identityChain(this))
      return safeDivide(Quat {}.inverse().rotate(world - position), scale);
  } else if (unturnedPlacement(this, true, position, scale)) {
    const Vec3 d = world - position;
    if (normalOffset(d)) return safeDivide(d, scale);
  }
  const Placement w = worldPlacement(this);
  return safeDivide(w.rotation.inverse().rotate(world - w.position), w.scale);
}

// --- Rectangle ---

Vec2 Object::parentSize() const {
  if (!m_parent || !m_parent->m_hasRect) return {};
  return { m_parent->width(), m_parent->height() };
}

Vec3 Object::anchorOffset() const {
  if (!m_hasRect || !m_parent || !m_parent->m_hasRect) return {};
  const Rect pr = m_parent->rect();
  return { pr.x + pr.width * lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x),
           pr.y + pr.height * lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y), 0 };
}

void Object::makeRect() {
  if (m_hasRect) return;
  const Vec3 p = localPosition();
  placementChanged();
  layoutChanged(this);
  m_hasRect = true;
  setLocalPosition(p);
}

void Object::setAnchoredPosition(Vec2 p) {
  makeRect();
  if (sameBits(anchoredPosition(), p)) return;
  m_position.x = p.x;
  m_position.y = p.y;
  rectChanged();
}

void Object::setAnchoredPosition3D(Vec3 p) {
  makeRect();
  if (sameBits(m_position, p)) return;
  m_position = p;
  rectChanged();
}

void Object::setAnchorMin(Vec2 a) {
  makeRect();
  if (sameBits(m_anchorMin, a)) return;
  m_anchorMin = a;
  rectChanged();
}

void Object::setAnchorMax(Vec2 a) {
  makeRect();
  if (sameBits(m_anchorMax, a)) return;
  m_anchorMax = a;
  rectChanged();
}

void Object::setAnchors(Vec2 min, Vec2 max) {
  makeRect();
  if (sameBits(m_anchorMin, min) && sameBits(m_anchorMax, max)) return;
  m_anchorMin = min;
  m_anchorMax = max;
  rectChanged();
}

// The pivot places the rectangle in its parent and its children's anchors
// in it: both this placement and the children's kept ones are forgotten.
void Object::setPivot(Vec2 p) {
  makeRect();
  if (sameBits(m_pivot, p)) return;
  m_pivot = p;
  rectChanged();
}

void Object::setSizeDelta(Vec2 s) {
  makeRect();
  if (sameBits(m_sizeDelta, s)) return;
  m_sizeDelta = s;
  rectChanged();
}

// The share of the parent's size an anchor span adds. Most rectangles are
// anchored at a point, and their share is nothing whatever the parent, so
// the walk up the parents' sizes is left out for them.
float Object::spanShare(float span, bool horizontal) const {
  if (span == 0) return 0;
  const Vec2 p = parentSize();
  return span * (horizontal ? p.x : p.y);
}

float Object::width() const {
  if (!m_hasRect) return 0;
  return m_sizeDelta.x + spanShare(m_anchorMax.x - m_anchorMin.x, true);
}

float Object::height() const {
  if (!m_hasRect) return 0;
  return m_sizeDelta.y + spanShare(m_anchorMax.y - m_anchorMin.y, false);
}

void Object::setWidth(float w) {
  makeRect();
  const float x = w - spanShare(m_anchorMax.x - m_anchorMin.x, true);
  if (sameBits(m_sizeDelta.x, x)) return;
  m_sizeDelta.x = x;
  rectChanged();
}

void Object::setHeight(float h) {
  makeRect();
  const float y = h - spanShare(m_anchorMax.y - m_anchorMin.y, false);
  if (sameBits(m_sizeDelta.y, y)) return;
  m_sizeDelta.y = y;
  rectChanged();
}

void Object::setSize(float w, float h) {
  setWidth(w);
  setHeight(h);
}

Rect Object::rect() const {
  const float w = width(), h = height();
  return { -m_pivot.x * w, -m_pivot.y * h, w, h };
}

Rect Object::worldRect() const {
  const Rect r = rect();
  const Vec3 corners[4] = {
    transformPoint({ r.x, r.y, 0 }),
    transformPoint({ r.x + r.width, r.y, 0 }),
    transformPoint({ r.x, r.y + r.height, 0 }),
    transformPoint({ r.x + r.width, r.y + r.height, 0 }),
  };
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return { minX, minY, maxX - minX, maxY - minY };
}

// --- Components ---

Component* Object::attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component* c = component.get();
  c->m_object = this;
  c->m_type = &type;
  m_components.push_back(std::move(component));
  detail::world().componentAdded(*c);
  return c;
}

Component* Object::addComponent(const ComponentType& type) {
  if (!type.create) {
    Console::error("addComponent: " + type.name + " cannot be made without arguments");
    return nullptr;
  }
  return attach(type.create(), type);
}

void Object::visit(bool includeInactive, const std::function<void(Object&)>& visitor) {
  if (!includeInactive && !m_activeInHierarchy) return;
  visitor(*this);
  for (std::size_t i = 0; i < m_children.size(); ++i)
    m_children[i]->visit(includeInactive, visitor);
}

void Object::visitConst(bool includeInactive,
                        const std::function<void(const Object&)>& visitor) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  visitor(*this);
  for (const Object* c : m_children) c->visitConst(includeInactive, visitor);
}

// --- Copies ---

Object* Object::instantiate(const Object& source, Object* parent, CopyPlacement placement) {
  auto& w = detail::world();
  std::string uncopyable;
  source.visitConst(true, [&uncopyable](const Object& o) {
    for (const auto& c : o.m_components)
      if (!c->m_destroyed && !c->m_type->clone)
        uncopyable += (uncopyable.empty() ? "" : ", ") + c->m_type->name + " on " + o.path();
  });
  if (!uncopyable.empty()) {
    SceneFaults::report(SceneFault::Uncopyable, "instantiate: cannot be copied: " + uncopyable,
                        LogLevel::Error);
    return nullptr;
  }
  CopyContext ctx;
  std::vector<std::pair<const Object*, Object*>> pairs;

  // Structure first, so handles to any object of the tree can be remapped
  // while the components are copied.
  auto copyTree = [&](auto& self, const Object& s, Object* into) -> Object* {
    Object* o = into ? w.newObject(s.m_name, into, nullptr) : w.newDetached(s.m_name);
    o->m_tag = s.m_tag;
    o->m_activeSelf = s.m_activeSelf;
    o->m_position = s.m_position;
    o->m_scale = s.m_scale;
    o->m_rotation = s.m_rotation;
    o->m_eulerHint = s.m_eulerHint;
    o->m_hasEulerHint = s.m_hasEulerHint;
    o->m_hasRect = s.m_hasRect;
    o->m_anchorMin = s.m_anchorMin;
    o->m_anchorMax = s.m_anchorMax;
    o->m_pivot = s.m_pivot;
    o->m_sizeDelta = s.m_sizeDelta;
    ctx.objects.emplace_back(&s, o);
    pairs.emplace_back(&s, o);
    for (const auto& c : s.m_components) ctx.sourceComponents.push_back(c.get());
    for (const Object* child : s.m_children) self(self, *child, o);
    return o;
  };
  Object* copy = copyTree(copyTree, source, nullptr);
  ctx.sortSources();

  {
    ContextGuard guard(&ctx);
    for (auto& [from, to] : pairs) {
      for (const auto& c : from->m_components) {
        if (c->m_destroyed) continue;
        const ComponentType& type = *c->m_type;
        std::unique_ptr<Component> made;
        try {
          made = type.clone(*c);
        } catch (const std::exception& e) {
          w.report("copying " + type.name + " on " + from->path() + ": " + e.what());
        } catch (...) {
          w.report("copying " + type.name + " on " + from->path() + ": unknown failure");
        }
        if (!made) {
          Console::warning("instantiate: " + type.name + " on " + from->path() + " not copied");
          continue;
        }
        ctx.components.emplace_back(c.get(), made.get());
        to->attach(std::move(made), type);
      }
    }
    ctx.applyFixups();
  }

  const Placement sourceWorld = worldPlacement(&source);
  detail::placeCopy(*copy, parent, placement, sourceWorld.position, sourceWorld.rotation,
                    sourceWorld.scale);
  return copy;
}

void detail::placeCopy(Object& copy, Object* parent, CopyPlacement placement, Vec3 worldPosition,
                       Quat worldRotation, Vec3 worldScale) {
  auto& w = detail::world();
  if (!parent && !w.activeScene) w.activeScene = w.newScene("");
  w.link(copy, parent, parent ? parent->scene() : w.activeScene);
  switch (placement.mode) {
    case CopyPlacement::Mode::KeepLocal:
      break;
    case CopyPlacement::Mode::KeepWorld: {
      const Placement p = worldPlacement(parent);
      copy.setLocalPosition(
          safeDivide(p.rotation.inverse().rotate(worldPosition - p.position), p.scale));
      copy.setLocalRotation(p.rotation.inverse() * worldRotation);
      copy.setLocalScale(safeDivide(worldScale, p.scale));
      break;
    }
    case CopyPlacement::Mode::Reset:
      copy.setLocalPosition({});
      copy.setLocalScale(Vec3::one());
      copy.setSiblingIndex(placement.siblingIndex);
      break;
  }
  w.refreshActive(copy);
}

void destroy(Object* object, double delay) {
  if (object) detail::world().requestDestroy(object, delay);
}

void destroy(Component* component, double delay) {
  if (component) detail::world().requestDestroy(component, delay);
}

}  // namespace engine
