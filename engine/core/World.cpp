/*
 * Runs the game world one frame at a time. step() advances the clocks, then polls, handles scene
 * operations and events, and runs fixed steps, starts, updates, routines, late updates and
 * end-of-frame work, with destruction last. Activating an object wakes and enables its components,
 * and those that have started enter update lists sorted by execution order and wake sequence. A
 * destroy request only marks its target until purge() deletes it or parks it for reuse. Since
 * hooks can change nearly anything, walks go by handle or index, and changes made during a pass
 * are set aside until it ends.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Input.h"
#include "engine/core/SceneLoader.h"

namespace engine::detail {
namespace {

// Time sums are doubles of float steps; a wait of 1 s after ten steps of
// 0.1 s must not miss by a rounding error and slip a frame.
constexpr double kTimeEpsilon = 1e-9;

// Builds the tail of a failure message. A null component adds nothing, a type without a name is
// called "component", and a component with no object leaves out the path.
std::string describe(const Component* c) {
  if (!c) return "";
  std::string s = " in " + (c->type().name.empty() ? std::string("component") : c->type().name);
  if (c->object()) s += " on " + c->object()->path();
  return s;
}

// An exception_ptr can only be read by throwing it again, so the message is fetched in a local
// catch. A null pointer and an exception not derived from std::exception both give the fallback
// text.
std::string failureText(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
  }
  return "unknown failure";
}

// The result indexes m_systems, m_pendingSystems and m_runningSystems, so a phase's value has to
// fall within the seven slots that removeSystem() walks.
std::size_t phaseIndex(Phase p) {
  return static_cast<std::size_t>(p);
}

// Most waits are frames and times, which carry only their kind and seconds:
// a routine's wait is set and cleared every frame, so the condition, the
// operation and the routine are touched only where one of the two has one.
void takeWait(WaitSpec& to, WaitSpec&& from) {
  to.kind = from.kind;
  to.seconds = from.seconds;
  to.rawOperation = from.rawOperation;
  // When only the target holds a condition, the empty one is still moved over it, or the new wait
  // would keep the old condition. The same goes for the two fields below.
  if (to.condition || from.condition) to.condition = std::move(from.condition);
  if (to.operation || from.operation) to.operation = std::move(from.operation);
  if (to.routine.address() || from.routine.address()) to.routine = std::move(from.routine);
}

void clearWait(WaitSpec& w) {
  w.kind = WaitKind::None;
  w.seconds = 0;
  w.rawOperation = nullptr;
  if (w.condition) w.condition = nullptr;
  if (w.operation) w.operation.reset();
  if (w.routine.address()) w.routine = {};
}

}  // namespace

World& world() {
  return Engine::get().world();
}

// --- UpdateList ---

void UpdateList::insert(Component* c, int order, std::uint64_t sequence, bool destroying) {
  // The entry copies the object pointer and the destroying flag, so both must be kept in step with
  // the component; setDestroying() does that for the flag.
  Entry e { order, destroying, sequence, c, c->object() };
  // The sorted vector must not shift while a run walks it, so a component listed by a hook waits
  // in m_pending until settle().
  if (m_running) {
    m_pending.push_back(e);
    return;
  }
  auto it = std::lower_bound(
      m_entries.begin(), m_entries.end(), e,
      [](const Entry& a, const Entry& b) { return before(a, b.order, b.sequence); });
  // A component switched off and on again finds its old place still held.
  if (it != m_entries.end() && it->order == order && it->sequence == sequence && !it->component) {
    it->component = c;
    it->object = c->object();
    it->destroying = destroying;
    --m_holes;
    return;
  }
  m_entries.insert(it, e);
}

// The order and sequence must be the ones given to insert(), since the sorted entries are searched
// by that key and not by pointer.
void UpdateList::remove(Component* c, int order, std::uint64_t sequence) {
  // A component listed and taken off again within one run is still only pending, and there it can
  // be erased outright.
  for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
    if (it->component == c) {
      m_pending.erase(it);
      return;
    }
  auto it = std::lower_bound(
      m_entries.begin(), m_entries.end(), Entry { order, false, sequence, c, nullptr },
      [](const Entry& a, const Entry& b) { return before(a, b.order, b.sequence); });
  if (it == m_entries.end() || it->component != c) return;
  // Leave a hole with the key kept; closing it now would shift the rest.
  it->component = nullptr;
  it->object = nullptr;
  ++m_holes;
  // During a run the holes are left alone, because erasing them would move entries under the walk.
  if (!m_running) settle();
}

// The returned pointer goes into a vector, so it holds only until the next insert(), remove() or
// settle().
UpdateList::Entry* UpdateList::find(Component* c, int order, std::uint64_t sequence) {
  for (Entry& e : m_pending)
    if (e.component == c) return &e;
  auto it = std::lower_bound(
      m_entries.begin(), m_entries.end(), Entry { order, false, sequence, c, nullptr },
      [](const Entry& a, const Entry& b) { return before(a, b.order, b.sequence); });
  return it != m_entries.end() && it->component == c ? &*it : nullptr;
}

void UpdateList::setDestroying(Component* c, int order, std::uint64_t sequence, bool destroying) {
  if (Entry* e = find(c, order, sequence)) e->destroying = destroying;
}

// Must be called with m_running false: otherwise insert() would append to m_pending while the loop
// below walks it.
void UpdateList::settle() {
  // Erasing costs a pass over the whole list, so it waits for more than 64 holes that also make up
  // over half the entries. With 100 holes, a list of 300 is left alone and a list of 199 is
  // packed.
  if (m_holes > 64 && m_holes * 2 > m_entries.size()) {
    std::erase_if(m_entries, [](const Entry& e) { return e.component == nullptr; });
    m_holes = 0;
  }
  if (!m_pending.empty()) {
    for (const Entry& e : m_pending) insert(e.component, e.order, e.sequence, e.destroying);
    m_pending.clear();
  }
}

// --- World ---

World::World() {
  // An unnamed scene stands ready from the start, so objects made without a parent or a scene have
  // somewhere to go.
  activeScene = newScene("");
}

World::~World() {
  // Passing false keeps clear() from making a new empty scene in a world that is going away.
  clear(false);
}

// Scenes made here count as activated at once, so their objects can wake as they are linked.
// Scenes that stepSceneOps() builds go another way and wake only in activateScene().
Scene* World::newScene(std::string name) {
  auto scene = std::unique_ptr<Scene>(new Scene(std::move(name)));
  scene->m_serial = ++m_sceneSerial;
  scene->m_activated = true;
  Scene* s = scene.get();
  scenes.push_back(std::move(scene));
  return s;
}

// Made on first request. The scene is owned by the scenes list like the others and persistentScene
// only points at it, so the two must be cleared together.
Scene* World::ensurePersistentScene() {
  if (persistentScene) return persistentScene;
  persistentScene = newScene("DontDestroyOnLoad");
  persistentScene->m_persistent = true;
  return persistentScene;
}

// Scenes come in list order with the persistent one last, and those being unloaded are left out.
std::vector<Scene*> World::orderedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes)
    if (!s->m_persistent && !s->m_unloading) out.push_back(s.get());
  if (persistentScene) out.push_back(persistentScene);
  return out;
}

template <class F>
void World::guarded(Component* c, const char* what, F&& f) {
  // A failure ends here after being reported, so one throwing hook does not keep the rest of the
  // frame from running.
  try {
    f();
  } catch (...) {
    reportFailure(what, c);
  }
}

void World::reportFailure(const char* what, const Component* c) {
  std::string why;
  try {
    // Rethrows the exception being handled to read its message, so this may only be called from
    // inside a catch block; with no active exception, a bare throw ends the program.
    throw;
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {
    why = "unknown failure";
  }
  report("exception in " + std::string(what) + describe(c) + ": " + why);
}

void World::report(const std::string& message) {
  Console::write(LogLevel::Exception, message);
  // A callback that throws is noted on the console only. Sending that failure through report()
  // again would call the same callback once more.
  auto& callback = Engine::get().onUnhandledException;
  if (!callback) return;
  try {
    callback(message);
  } catch (...) {
    Console::write(LogLevel::Exception, "exception in onUnhandledException");
  }
}

// --- Objects ---

Object* World::newObject(std::string name, Object* parent, Scene* scene) {
  // The object is held by raw pointer from here on: its parent's or scene's list owns it, and
  // deleteTree() frees it.
  auto* o = new Object(std::move(name));
  // There may be no active scene, for instance after unloadNow() removed the last ordinary one, so
  // one is made on demand.
  if (!parent && !scene && !activeScene) activeScene = newScene("");
  if (parent)
    link(*o, parent, parent->m_scene);
  else
    link(*o, nullptr, scene ? scene : activeScene);
  if (parent) o->m_dying = parent->m_dying;
  refreshActive(*o);
  return o;
}

// With neither parent nor scene, such an object counts as inactive, and a whole tree of them is
// freed with dropDetached().
Object* World::newDetached(std::string name) {
  return new Object(std::move(name));
}

// The object must not stand in another list at this point: link() adds it to the new one but does
// not take it out of the old, which is unlink()'s part.
void World::link(Object& o, Object* parent, Scene* scene, int siblingIndex) {
  o.placementChanged();
  o.m_parent = parent;
  if (parent && o.m_branchMarked) parent->markBranch();
  Object::layoutChanged(&o);
  ObjectList* v = parent ? &parent->m_children : (scene ? &scene->m_roots : nullptr);
  if (v) {
    const auto size = static_cast<int>(v->size());
    // A negative index or one past the end appends. In a list of three, index 1 makes the object
    // second, while -1 and 7 both put it last.
    const int at = siblingIndex < 0 || siblingIndex > size ? size : siblingIndex;
    v->insert(v->begin() + at, &o);
  }
  setSceneRecursive(o, parent ? parent->m_scene : scene);
  // The mark is worked out afresh for the new place: an object moved out from under a dying parent
  // is no longer dying, unless its own destruction was requested.
  markDying(o, o.m_destroyRequested || (parent && parent->m_dying));
}

// Only the parent link is cut. m_scene still names the old scene until link() or
// setSceneRecursive() replaces it, and the active flags are left to the caller.
void World::unlink(Object& o) {
  ObjectList* v =
      o.m_parent ? &o.m_parent->m_children : (o.m_scene ? &o.m_scene->m_roots : nullptr);
  // An object is listed once: the search ends where it is found, from the
  // end, where the objects added last (and soonest taken away again) are.
  if (v)
    if (auto it = std::find(v->rbegin(), v->rend(), &o); it != v->rend())
      v->erase(std::next(it).base());
  o.placementChanged();
  // Both the tree it leaves and the one it now tops.
  Object::layoutChanged(&o);
  o.m_parent = nullptr;
  Object::layoutChanged(&o);
}

void World::setSceneRecursive(Object& o, Scene* scene) {
  // The first child stands for all its siblings, as a subtree is kept in one scene throughout; if
  // it matches, the walk can stop here.
  if (o.m_scene == scene && (o.m_children.empty() || o.m_children.front()->m_scene == scene)) {
    o.m_scene = scene;
    return;
  }
  o.m_scene = scene;
  for (Object* c : o.m_children) setSceneRecursive(*c, scene);
}

// Stops at the first object whose mark already agrees. When a mark is lifted, a child with a
// destroy request of its own keeps it, and so does everything below that child.
void World::markDying(Object& o, bool dying) {
  if (o.m_dying == dying) return;
  o.m_dying = dying;
  Object::layoutChanged(&o);
  if (dying) o.noticeWatch();
  syncDestroying(o);
  for (Object* c : o.m_children) markDying(*c, dying || c->m_destroyRequested);
}

// The whole subtree is flagged before any destruction hook runs, so refreshActive() refuses to
// switch any part of it on again.
void World::markDestroyed(Object& o) {
  o.m_destroyed = true;
  o.m_dying = true;
  o.noticeWatch();
  syncDestroying(o);
  for (Object* c : o.m_children) markDestroyed(*c);
}

// --- Lifecycle ---

void World::refreshActive(Object& o) {
  // A root takes its state from its scene, so the objects of a scene still loading or already
  // unloading count as inactive whatever their own switch says.
  const bool parentActive = o.m_parent
                                ? o.m_parent->m_activeInHierarchy
                                : (o.m_scene && o.m_scene->m_activated && !o.m_scene->m_unloading);
  const bool want = o.m_activeSelf && parentActive && !o.m_destroyed;
  if (want && !o.m_activeInHierarchy)
    activate(o);
  else if (!want && o.m_activeInHierarchy)
    deactivate(o);
}

// For each component, awake runs once in its life and enable() follows; children come after the
// parent's own components. An awake or onEnable hook may switch the object off, hence the checks
// after each call.
void World::activate(Object& o) {
  o.m_activeInHierarchy = true;
  o.noticeWatch();
  // Read by index with the size asked anew each time, since a hook may add components and make the
  // vector reallocate. The reference c stays good because the components themselves are held by
  // pointer.
  for (std::size_t i = 0; i < o.m_components.size(); ++i) {
    Component& c = *o.m_components[i];
    if (c.m_destroyed) continue;
    if (!c.m_awoken) {
      c.m_awoken = true;
      // The number fixes the component's place among others of the same execution order: the one
      // that woke first runs first.
      c.m_sequence = ++m_sequence;
      callHook<&Component::awake>(c, "awake");
      // A hook that switched its own object off leaves the rest for the
      // next activation.
      if (!o.m_activeInHierarchy) return;
    }
    if (c.m_enabled && !c.m_running) {
      enable(c);
      if (!o.m_activeInHierarchy) return;
    }
  }
  if (o.m_children.empty()) return;
  // Hooks may change the children; walk a snapshot of handles. Nested
  // activations use the stack above `end`, so entries are read by index.
  const std::size_t base = m_walkHandles.size();
  for (Object* k : o.m_children) m_walkHandles.emplace_back(k);
  const std::size_t end = m_walkHandles.size();
  for (std::size_t i = base; i < end; ++i) {
    if (!o.m_activeInHierarchy) break;
    Object* k = m_walkHandles[i].get();
    // A hook of an earlier sibling may have deleted this child, destroyed it or moved it to
    // another parent.
    if (!k || k->m_parent != &o || k->m_destroyed) continue;
    if (k->m_activeSelf && !k->m_activeInHierarchy) activate(*k);
  }
  // Gives back only this call's share of the stack; the entries below base belong to activations
  // further out.
  m_walkHandles.resize(base);
}

void World::deactivate(Object& o) {
  // Every flag of the subtree goes down before the first hook runs, so a
  // hook sees its whole subtree inactive; each object is switched off as
  // the walk reaches it, no hook running in between.
  const std::size_t base = m_walkHandles.size();
  const std::size_t stackBase = m_walkStack.size();
  m_walkStack.push_back(&o);
  while (m_walkStack.size() > stackBase) {
    Object* x = m_walkStack.back();
    m_walkStack.pop_back();
    x->m_activeInHierarchy = false;
    m_walkHandles.emplace_back(x);
    // Children are pushed last to first so that they are popped first to last, which gives the
    // handles parent before child and siblings in list order.
    for (auto it = x->m_children.rbegin(); it != x->m_children.rend(); ++it)
      if ((*it)->m_activeInHierarchy) m_walkStack.push_back(*it);
  }
  const std::size_t end = m_walkHandles.size();
  for (std::size_t k = base; k < end; ++k) {
    // A large subtree no longer sits in the near caches by now: the objects
    // a few places ahead, their component lists and then their components
    // are asked for in stages, so each is there when its turn comes.
    if (k + kFetchObject < end) fetchObject(m_walkHandles[k + kFetchObject].get());
    if (k + kFetchList < end) fetchComponentList(m_walkHandles[k + kFetchList].get());
    if (k + kFetchComponents < end) fetchComponents(m_walkHandles[k + kFetchComponents].get());
    Object* x = m_walkHandles[k].get();
    // Gone, or switched back on by a hook on the way.
    if (!x || x->m_activeInHierarchy) continue;
    for (std::size_t i = 0; i < x->m_components.size(); ++i) {
      Component& c = *x->m_components[i];
      if (c.m_running) disable(c);
      // An onDisable hook may switch the object back on; the components not reached yet then stay
      // running.
      if (x->m_activeInHierarchy) break;
    }
    // Routines end with the object's activity, not with a component's: setEnabled(false) leaves
    // them running, and so does an object that a hook has revived.
    if (!x->m_activeInHierarchy) stopRoutinesOf(*x);
  }
  m_walkHandles.resize(base);
}

void World::fetchObject(const Object* o) {
  if (!o) return;
  // The flags, and the lists the walk reads.
  __builtin_prefetch(o);
  __builtin_prefetch(&o->m_components);
  __builtin_prefetch(&o->m_children);
}

void World::fetchComponentList(const Object* o) {
  // data() is read from inside the object itself, so this pays off only once fetchObject() has had
  // time to bring the object in.
  if (o && !o->m_components.empty()) __builtin_prefetch(o->m_components.data());
}

void World::fetchComponents(const Object* o) {
  if (!o) return;
  for (const auto& c : o->m_components) __builtin_prefetch(c.get());
}

// A component enters the update lists only after its start hook has run. The first enable queues
// it for runStarts(), while later ones list it directly. The onEnable hook comes last, so a
// component that disables itself there is taken off again properly.
void World::enable(Component& c) {
  c.m_running = true;
  if (c.m_started)
    list(c);
  else if (!c.m_startQueued) {
    // The flag keeps the queue to one entry per component, even when it is switched off and on
    // several times before runStarts().
    c.m_startQueued = true;
    m_pendingStarts.emplace_back(&c);
  }
  if (c.m_type->hooks & kHookOnEnable) callHook<&Component::onEnable>(c, "onEnable");
}

void World::disable(Component& c) {
  c.m_running = false;
  // Comes before the hook, so a component that enables itself again in onDisable is listed anew
  // and not struck off afterwards.
  unlist(c);
  if (c.m_type->hooks & kHookOnDisable) callHook<&Component::onDisable>(c, "onDisable");
}

void World::list(Component& c) {
  if (c.m_listed || !c.m_running) return;
  const std::uint32_t hooks = c.m_type->hooks;
  // The order is kept on the component because unlist() and syncDestroying() must search with the
  // very key used here, whatever the type says later.
  c.m_listOrder = c.m_type->executionOrder;
  const bool destroying = c.isDestroying();
  if (hooks & kHookUpdate) m_updates.insert(&c, c.m_listOrder, c.m_sequence, destroying);
  if (hooks & kHookLateUpdate) m_lateUpdates.insert(&c, c.m_listOrder, c.m_sequence, destroying);
  if (hooks & kHookFixedUpdate) m_fixedUpdates.insert(&c, c.m_listOrder, c.m_sequence, destroying);
  if (hooks & kHookAppEvents) m_appListeners.insert(&c, c.m_listOrder, c.m_sequence, destroying);
  // A type with no per-frame hook still counts as listed, so unlist is cheap.
  c.m_listed = hooks | 0x80000000u;
}

// A component that is not listed needs nothing here, since list() reads the flag afresh when its
// turn comes.
void World::syncDestroying(Component& c) {
  const std::uint32_t listed = c.m_listed;
  if (!listed) return;
  const bool d = c.isDestroying();
  if (listed & kHookUpdate) m_updates.setDestroying(&c, c.m_listOrder, c.m_sequence, d);
  if (listed & kHookLateUpdate) m_lateUpdates.setDestroying(&c, c.m_listOrder, c.m_sequence, d);
  if (listed & kHookFixedUpdate) m_fixedUpdates.setDestroying(&c, c.m_listOrder, c.m_sequence, d);
  if (listed & kHookAppEvents) m_appListeners.setDestroying(&c, c.m_listOrder, c.m_sequence, d);
}

void World::syncDestroying(Object& o) {
  for (const auto& c : o.m_components) syncDestroying(*c);
}

// Works from the bits saved by list(), and a zero there makes a second call harmless; the destroy
// paths count on this, as disable() may have unlisted the component already.
void World::unlist(Component& c) {
  const std::uint32_t listed = c.m_listed;
  if (!listed) return;
  if (listed & kHookUpdate) m_updates.remove(&c, c.m_listOrder, c.m_sequence);
  if (listed & kHookLateUpdate) m_lateUpdates.remove(&c, c.m_listOrder, c.m_sequence);
  if (listed & kHookFixedUpdate) m_fixedUpdates.remove(&c, c.m_listOrder, c.m_sequence);
  if (listed & kHookAppEvents) m_appListeners.remove(&c, c.m_listOrder, c.m_sequence);
  c.m_listed = 0;
}

void World::componentAdded(Component& c) {
  Object::layoutChanged(c.m_object);
  Object& o = *c.m_object;
  // On an inactive object nothing happens yet; activate() wakes the component when the object is
  // switched on.
  if (!o.m_activeInHierarchy) return;
  if (!c.m_awoken) {
    c.m_awoken = true;
    c.m_sequence = ++m_sequence;
    callHook<&Component::awake>(c, "awake");
  }
  // All conditions are tested after awake, which may have disabled the component, destroyed it or
  // switched its object off.
  if (o.m_activeInHierarchy && c.m_enabled && !c.m_running && !c.m_destroyed) enable(c);
}

void World::setEnabled(Component& c, bool enabled) {
  if (c.m_enabled == enabled) return;
  c.m_enabled = enabled;
  Object::layoutChanged(c.m_object);
  // The switch is remembered in m_enabled even when it cannot act yet, and activate() reads it
  // later. Since m_awoken is set before the awake hook, a component that enables itself there is
  // enabled at once, and the m_running tests prevent a second onEnable.
  if (c.m_destroyed || !c.m_object || !c.m_object->m_activeInHierarchy || !c.m_awoken) return;
  if (enabled && !c.m_running)
    enable(c);
  else if (!enabled && c.m_running)
    disable(c);
}

void World::runStarts() {
  if (m_pendingStarts.empty()) return;
  // The swap leaves m_pendingStarts empty for the hooks: whatever a start hook enables for the
  // first time waits for the next frame's call.
  m_startBatch.swap(m_pendingStarts);
  // Sorts by execution order, then wake sequence, so order -10 starts before order 0 and equals
  // start as they woke. Handles whose component is gone get the largest order and gather at the
  // end.
  auto key = [](const Handle<Component>& h) {
    const Component* c = h.get();
    return c ? std::pair { c->m_type->executionOrder, c->m_sequence }
             : std::pair { std::numeric_limits<int>::max(), std::uint64_t(0) };
  };
  std::sort(
      m_startBatch.begin(), m_startBatch.end(),
      [&](const Handle<Component>& a, const Handle<Component>& b) { return key(a) < key(b); });
  for (const Handle<Component>& h : m_startBatch) {
    Component* c = h.get();
    if (!c) continue;
    // Cleared before the checks, so a component found switched off now can be queued again by its
    // next enable().
    c->m_startQueued = false;
    if (!c->m_running || c->m_started || c->isDestroying()) continue;
    c->m_started = true;
    callHook<&Component::start>(*c, "start");
    // A start hook that disables its own component keeps it off the lists. If the hook switched it
    // off and on, enable() has listed it already, and list() ignores the repeat.
    if (c->m_running) list(*c);
  }
  m_startBatch.clear();
}

void World::requestDestroy(Object* o, double delay) {
  if (o->m_destroyed) return;
  if (delay > 0) {
    // The due time is on the scaled clock, so a pause holds the destruction back too. The object
    // is not marked as dying until purge() finds the time reached.
    m_delayed.push_back({ time + delay, ObjectHandle(o), {} });
    return;
  }
  if (o->m_destroyRequested) return;
  o->m_destroyRequested = true;
  // The whole subtree counts as dying from this moment, although the memory stays until purge()
  // takes the handle from the list.
  markDying(*o, true);
  m_destroyObjects.emplace_back(o);
}

void World::requestDestroy(Component* c, double delay) {
  if (c->m_destroyed) return;
  if (delay > 0) {
    m_delayed.push_back({ time + delay, {}, Handle<Component>(c) });
    return;
  }
  if (c->m_destroyRequested) return;
  c->m_destroyRequested = true;
  syncDestroying(*c);
  m_destroyComponents.emplace_back(c);
}

// The order matters: the component is switched off first, then told of its end if it ever woke,
// then cut from lists and routines, which hold raw pointers to it.
void World::destroyComponentNow(Component& c) {
  Object::layoutChanged(c.m_object);
  if (c.m_destroyed) return;
  c.m_destroyed = true;
  if (c.m_running) disable(c);
  if (c.m_awoken) callHook<&Component::onDestroy>(c, "onDestroy");
  unlist(c);
  stopRoutinesOf(c);
  // The object owns its components, so this erase deletes c; nothing may touch it afterwards.
  if (Object* o = c.m_object)
    std::erase_if(o->m_components,
                  [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// A silent destruction runs no hooks and skips the recycle bin; it serves scenes that failed to
// build and the reset in clear().
void World::destroyNow(Object& o, bool silent) {
  if (o.m_destroyed) return;
  markDestroyed(o);
  if (!silent) {
    // This sends onDisable through the whole active subtree before the first onDestroy runs
    // anywhere in it.
    if (o.m_activeInHierarchy) deactivate(o);
    const std::size_t base = m_walkHandles.size();
    const std::size_t stackBase = m_walkStack.size();
    m_walkStack.push_back(&o);
    // Every object is collected, active or not, since a component that woke once is owed its
    // onDestroy even if its object has since been switched off.
    while (m_walkStack.size() > stackBase) {
      Object* x = m_walkStack.back();
      m_walkStack.pop_back();
      m_walkHandles.emplace_back(x);
      for (auto it = x->m_children.rbegin(); it != x->m_children.rend(); ++it)
        m_walkStack.push_back(*it);
    }
    const std::size_t end = m_walkHandles.size();
    for (std::size_t k = base; k < end; ++k) {
      Object* x = m_walkHandles[k].get();
      if (!x) continue;
      for (std::size_t i = 0; i < x->m_components.size(); ++i) {
        Component& c = *x->m_components[i];
        if (c.m_destroyed) continue;
        if (c.m_running) disable(c);
        c.m_destroyed = true;
        if (c.m_awoken) callHook<&Component::onDestroy>(c, "onDestroy");
      }
    }
    m_walkHandles.resize(base);
    // A retired object stays allocated and belongs to its bin from here on, so it must not be
    // deleted below.
    if (o.m_recycleSource && retire(o)) return;
  }
  unlink(o);
  deleteTree(o);
}

// --- Recycled template copies ---

namespace {

// Points handles into the pristine tree at the revived copy's counterparts;
// every component of the copy exists already, so nothing waits.
class ReviveContext final : public CloneContext {
public:
  explicit ReviveContext(RecycleBin& bin) : m_bin(bin) {}
  void handleCopied(void* handle, Tracked* target, Retarget retarget) override {
    // The two lists run in parallel, from[i] being the pristine item and to[i] its counterpart. A
    // target outside the pristine tree matches nothing, and the handle is left as it was copied.
    for (std::size_t i = 0; i < m_bin.from.size(); ++i)
      if (m_bin.from[i] == target) {
        retarget(handle, m_bin.to[i]);
        return;
      }
  }
  void handleMoved(void*, void*) override {}
  void handleDestroyed(void*) override {}

private:
  RecycleBin& m_bin;
};

}  // namespace

// The bin owns its idle copies and its pristine tree through raw pointers, and none of them hangs
// in a scene that could free them.
RecycleBin::~RecycleBin() {
  for (Object* o : idle) World::dropDetached(*o);
  if (pristine) World::dropDetached(*pristine);
}

// Frees a tree without telling any world, so its components must not be in an update list and must
// own no routines; retire() sees to that for idle copies.
void World::dropDetached(Object& o) {
  for (Object* k : o.m_children) dropDetached(*k);
  o.m_children.clear();
  o.m_components.clear();
  delete &o;
}

void World::tagCopy(Object& copy, const std::shared_ptr<RecycleBin>& bin) {
  if (!bin->pristine) return;
  // Only the root of a copy knows the bin, while every matched object below points at its own
  // source. The sources are raw pointers, so retire() locks the bin before it follows the pristine
  // tree.
  copy.m_recycleBin = bin;
  auto tag = [](auto& self, Object& c, const Object& p) -> void {
    c.m_recycleSource = &p;
    const std::size_t n = std::min(c.m_children.size(), p.m_children.size());
    for (std::size_t i = 0; i < n; ++i) self(self, *c.m_children[i], *p.m_children[i]);
  };
  tag(tag, copy, *bin->pristine);
}

// Brings a used copy back to the shape of its source, or says that it cannot be. A false result
// may come after some parts were already deleted, so the caller must then destroy what is left.
bool World::trimToShape(Object& r, const Object& p) {
  if (r.m_recycleSource != &p) return false;
  // Children added since the copy was made go for good (their hooks have run).
  for (std::size_t i = r.m_children.size(); i-- > 0;) {
    // If the source has children A and B and the copy now holds A, X and B, X is deleted and the
    // rest matches. Had B been destroyed meanwhile, the count check below would refuse the copy.
    // Going backwards keeps the remaining indices right after an erase.
    Object* k = r.m_children[i];
    const bool own = std::find(p.m_children.begin(), p.m_children.end(), k->m_recycleSource) !=
                     p.m_children.end();
    if (own) continue;
    r.m_children.erase(r.m_children.begin() + static_cast<std::ptrdiff_t>(i));
    k->m_parent = nullptr;
    deleteTree(*k);
  }
  if (r.m_children.size() != p.m_children.size()) return false;
  for (std::size_t i = 0; i < p.m_children.size(); ++i)
    if (r.m_children[i]->m_recycleSource != p.m_children[i]) return false;
  if (r.m_components.size() < p.m_components.size()) return false;
  for (std::size_t i = 0; i < p.m_components.size(); ++i) {
    const ComponentType* t = p.m_components[i]->m_type;
    // Components are compared by position, and each needs an assign function, since revive()
    // restores its fields through it.
    if (r.m_components[i]->m_type != t || !t->assign) return false;
  }
  // The positions up to the source's count have just been matched, so whatever lies beyond was
  // added later and can be popped off the end.
  while (r.m_components.size() > p.m_components.size()) {
    Component& c = *r.m_components.back();
    unlist(c);
    stopRoutinesOf(c);
    r.m_components.pop_back();
  }
  for (std::size_t i = 0; i < p.m_children.size(); ++i)
    if (!trimToShape(*r.m_children[i], *p.m_children[i])) return false;
  return true;
}

// Returns false when the object has to be deleted instead: for a child within a copy, which
// carries no bin, for a bin that is gone or full, or for a copy that has lost its shape.
bool World::retire(Object& o) {
  std::shared_ptr<RecycleBin> bin = o.m_recycleBin.lock();
  if (!bin || !bin->pristine || bin->idle.size() >= RecycleBin::kMaxIdle) return false;
  if (!trimToShape(o, *bin->pristine)) return false;
  // Nothing can refuse the copy after this point, so it is safe to take it out of its parent or
  // scene.
  unlink(o);
  setSceneRecursive(o, nullptr);
  auto retireTree = [this](auto& self, Object& x) -> void {
    for (auto& c : x.m_components) {
      unlist(*c);
      stopRoutinesOf(*c);
      c->m_running = false;
      c->renewIdentity();
    }
    x.renewIdentity();
    for (Object* k : x.m_children) self(self, *k);
  };
  retireTree(retireTree, o);
  bin->idle.push_back(&o);
  return true;
}

// Returns a parked copy reset to the template's state, or null if none is idle. It comes back
// inactive and without parent or scene, so the caller has to link it and refresh its activity.
Object* World::revive(RecycleBin& bin) {
  if (bin.idle.empty() || !bin.pristine) return nullptr;
  Object* r = bin.idle.back();
  bin.idle.pop_back();
  bin.from.clear();
  bin.to.clear();
  // The pairs are gathered for the whole tree before anything is assigned, as a component may
  // refer to an object that comes later in the walk. Indexing both sides alike relies on
  // trimToShape() having matched them.
  auto collect = [&bin](auto& self, Object& x, const Object& p) -> void {
    bin.from.push_back(&p);
    bin.to.push_back(&x);
    for (std::size_t i = 0; i < p.m_components.size(); ++i) {
      bin.from.push_back(p.m_components[i].get());
      bin.to.push_back(x.m_components[i].get());
    }
    for (std::size_t i = 0; i < p.m_children.size(); ++i)
      self(self, *x.m_children[i], *p.m_children[i]);
  };
  collect(collect, *r, *bin.pristine);
  ReviveContext ctx(bin);
  CloneContext* saved = t_cloneContext;
  // Handles copied by the assign calls below report to this context. The previous one is put back
  // afterwards, so a clone in progress further out goes on undisturbed.
  t_cloneContext = &ctx;
  auto restore = [](auto& self, Object& x, const Object& p) -> void {
    x.m_name = p.m_name;
    x.m_tag = p.m_tag;
    x.m_activeSelf = p.m_activeSelf;
    x.m_position = p.m_position;
    x.m_scale = p.m_scale;
    x.m_rotation = p.m_rotation;
    // The whole revived tree is walked here, so each object drops its own.
    x.m_worldKnown = false;
    x.m_childKept = false;
    x.m_eulerHint = p.m_eulerHint;
    x.m_hasEulerHint = p.m_hasEulerHint;
    x.m_hasRect = p.m_hasRect;
    x.m_anchorMin = p.m_anchorMin;
    x.m_anchorMax = p.m_anchorMax;
    x.m_pivot = p.m_pivot;
    x.m_sizeDelta = p.m_sizeDelta;
    x.m_activeInHierarchy = false;
    x.m_destroyRequested = false;
    x.m_dying = false;
    x.m_destroyed = false;
    for (std::size_t i = 0; i < p.m_components.size(); ++i) {
      Component& c = *x.m_components[i];
      // With these flags cleared, the copy goes through awake, onEnable and start again like a new
      // one, and gets a new sequence when it wakes.
      c.m_awoken = false;
      c.m_running = false;
      c.m_started = false;
      c.m_startQueued = false;
      c.m_destroyRequested = false;
      c.m_destroyed = false;
      c.m_sequence = 0;
      c.m_listed = 0;
      c.m_type->assign(c, *p.m_components[i]);
    }
    for (std::size_t i = 0; i < p.m_children.size(); ++i)
      self(self, *x.m_children[i], *p.m_children[i]);
  };
  restore(restore, *r, *bin.pristine);
  t_cloneContext = saved;
  return r;
}

// Runs no hooks and leaves the parent's list alone, so the caller must have taken the object out
// of it first.
void World::deleteTree(Object& o) {
  Object::layoutChanged(&o);
  for (Object* k : o.m_children) deleteTree(*k);
  o.m_children.clear();
  for (auto& c : o.m_components) {
    c->m_destroyed = true;
    c->m_running = false;
    // The update lists and the routines refer to components by raw pointer, so both have to let go
    // before the components are freed.
    unlist(*c);
    stopRoutinesOf(*c);
  }
  o.m_components.clear();
  delete &o;
}

void World::purge() {
  if (!m_delayed.empty()) {
    std::erase_if(m_delayed, [&](Delayed& d) {
      // With a request at 2.0 for a delay of 0.5, due is 2.5, and a clock at 2.4999999999 already
      // counts, the gap being smaller than the tolerance.
      if (d.due > time + kTimeEpsilon) return false;
      // A delay of 0 puts the target on the lists handled just below, so it goes in this same
      // purge, and m_delayed is not touched while it is being filtered.
      if (Object* o = d.object.get()) requestDestroy(o, 0);
      if (Component* c = d.component.get()) requestDestroy(c, 0);
      return true;
    });
  }
  // Hooks run by a destruction may ask for more; a few rounds settle it, and
  // anything still asked for waits for the next frame.
  for (int round = 0; round < 8; ++round) {
    if (m_destroyObjects.empty() && m_destroyComponents.empty()) break;
    // The swap lets hooks add requests to an empty list while the batch is walked. If ten objects
    // each ask in onDestroy for the next one's end, eight go in this purge and two in the next.
    m_destroyComponentBatch.swap(m_destroyComponents);
    for (const auto& h : m_destroyComponentBatch)
      if (Component* c = h.get()) destroyComponentNow(*c);
    m_destroyComponentBatch.clear();
    m_destroyObjectBatch.swap(m_destroyObjects);
    for (const auto& h : m_destroyObjectBatch)
      if (Object* o = h.get()) destroyNow(*o);
    m_destroyObjectBatch.clear();
  }
}

// --- Frame ---

void World::step(float dt) {
  // A negative, infinite or NaN step counts as no time at all, since it would spoil the clocks for
  // good; the frame itself still runs.
  if (!std::isfinite(dt) || dt < 0) dt = 0;

  // The flag spares the lock on frames with nothing posted. The work runs after the lock is
  // released, so it may post more itself, which then waits for the next step.
  if (anyPosted.load(std::memory_order_acquire)) {
    std::lock_guard lock(postMutex);
    m_postedBatch.swap(posted);
    anyPosted.store(false, std::memory_order_relaxed);
  }
  for (auto& work : m_postedBatch) guarded(nullptr, "posted work", [&] { work(); });
  m_postedBatch.clear();

  // The scale is read once, so a hook that changes it affects the next frame and not part of this
  // one. With a step of 0.1 and a scale of 0.5, time gains 0.05 while the other two clocks gain
  // 0.1.
  appliedTimeScale = timeScale;
  ++frame;
  unscaledDeltaTime = dt;
  deltaTime = dt * appliedTimeScale;
  time += deltaTime;
  unscaledTime += dt;
  realTime += dt;

  // Null slots are passed over and swept out only after the loop, so the indices hold while
  // pollers run.
  for (std::size_t i = 0; i < pollers.size(); ++i)
    if (Poller* p = pollers[i]) guarded(nullptr, "poller", [&] { p->poll(); });
  std::erase(pollers, nullptr);
  runSystems(Phase::Poll);
  // Comes before input, fixed steps and starts, so a scene activated here starts and updates
  // within the same frame.
  stepSceneOps();

  Input::current().beginFrame();
  deliverAppEvents();
  runSystems(Phase::Input);

  runFixedSteps();

  runSystems(Phase::Interface);

  // Follows the fixed steps, so a component started now gets its first update in this frame but
  // its first fixedUpdate in a later one.
  runStarts();

  m_updates.run([&](Component& c) { callHook<&Component::update>(c, "update"); });

  resumeDue();

  runSystems(Phase::Animation);
  m_lateUpdates.run([&](Component& c) { callHook<&Component::lateUpdate>(c, "lateUpdate"); });

  runSystems(Phase::Layout);
  resumeEndOfFrame();
  runSystems(Phase::EndOfFrame);
  // Comes last, so an object whose destruction was requested this frame still exists for
  // everything above.
  purge();
}

void World::runFixedSteps() {
  // Written as a negation so that NaN is turned away too; a step of zero would keep the loop below
  // from advancing.
  if (!(fixedDeltaTime > 0)) return;
  int steps = 0;
  while (fixedTime + fixedDeltaTime <= time + kTimeEpsilon) {
    // After a long frame the backlog is dropped, not carried over. With a step of 0.02 and a cap
    // of 5, a jump of 0.5 s runs five steps and the other 0.4 s is skipped.
    if (steps == maxFixedSteps) {
      fixedTime = time;
      break;
    }
    ++steps;
    fixedTime += fixedDeltaTime;
    // Counted before the hooks, so a routine that begins a fixed-step wait during this step sees
    // its own number and is resumed in the next one.
    ++fixedStepCount;
    m_fixedUpdates.run([&](Component& c) { callHook<&Component::fixedUpdate>(c, "fixedUpdate"); });
    runSystems(Phase::FixedStep);
    resumeFixed();
  }
}

void World::deliverAppEvents() {
  for (AppEvent e : Input::current().appEvents()) {
    // Anything that is not a focus event is taken as a pause event; the value is true for gaining
    // focus and for pausing.
    const bool focus = e == AppEvent::FocusLost || e == AppEvent::FocusGained;
    const bool value = e == AppEvent::FocusGained || e == AppEvent::Paused;
    m_appListeners.run([&](Component& c) {
      // An earlier listener may have switched this one off or asked for its destruction during the
      // same event.
      if (!c.m_running || c.isDestroying()) return;
      guarded(&c, focus ? "onApplicationFocus" : "onApplicationPause", [&] {
        if (focus)
          c.onApplicationFocus(value);
        else
          c.onApplicationPause(value);
      });
    });
    Engine& engine = Engine::get();
    auto& callback = focus ? engine.onApplicationFocus : engine.onApplicationPause;
    if (callback) guarded(nullptr, "application event", [&] { callback(value); });
  }
}

// --- Systems ---

SystemId World::addSystem(Phase phase, std::string name, std::function<void()> run, int order) {
  const std::size_t p = phaseIndex(phase);
  System s { m_nextSystem++, "system '" + name + "'", order, std::move(run), false };
  const SystemId id = s.id;
  // runSystems() calls functions that live inside this vector, so it must not grow or shift until
  // the phase is done.
  if (m_runningSystems[p]) {
    m_pendingSystems[p].push_back(std::move(s));
    return id;
  }
  auto& v = m_systems[p];
  // Inserts behind the systems of equal order, so they run in the order they were added: a new 0
  // among 0, 0 and 5 becomes the third.
  auto it = std::upper_bound(v.begin(), v.end(), order,
                             [](int o, const System& x) { return o < x.order; });
  v.insert(it, std::move(s));
  return id;
}

bool World::removeSystem(SystemId id) {
  for (std::size_t p = 0; p < 7; ++p) {
    for (auto& s : m_systems[p])
      if (s.id == id && !s.removed) {
        // A system may remove itself or another while its phase runs, so it is only flagged then,
        // and runSystems() erases it once no function of the phase is running.
        s.removed = true;
        if (!m_runningSystems[p])
          std::erase_if(m_systems[p], [](const System& x) { return x.removed; });
        return true;
      }
    auto& pending = m_pendingSystems[p];
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if (it->id == id) {
        pending.erase(it);
        return true;
      }
  }
  return false;
}

void World::runSystems(Phase phase) {
  const std::size_t p = phaseIndex(phase);
  auto& v = m_systems[p];
  // Nothing can be pending here either, since systems are only set aside while the phase runs.
  if (v.empty()) return;
  m_runningSystems[p] = true;
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (v[i].removed) continue;
    guarded(nullptr, v[i].label, [&] { v[i].run(); });
  }
  m_runningSystems[p] = false;
  std::erase_if(v, [](const System& x) { return x.removed; });
  auto& pending = m_pendingSystems[p];
  if (!pending.empty()) {
    std::vector<System> add;
    add.swap(pending);
    for (auto& s : add) {
      auto it = std::upper_bound(v.begin(), v.end(), s.order,
                                 [](int o, const System& x) { return o < x.order; });
      v.insert(it, std::move(s));
    }
  }
}

// --- Scenes ---

bool World::knowsScene(std::string_view name) const {
  // A registered source wins over a file. The error_code form of exists() turns a file system
  // failure into false instead of an exception, and an empty name can only match a source.
  if (sceneSources.find(name) != sceneSources.end()) return true;
  std::error_code ec;
  return !name.empty() &&
         std::filesystem::exists(sceneFolder / (std::string(name) + ".scene.json"), ec);
}

// Only queues the work for stepSceneOps(). The operation returned is not null even for an unknown
// scene: it is then already done and carries the error.
std::shared_ptr<SceneOperation> World::requestLoad(std::string_view name, LoadMode mode) {
  auto op = std::make_shared<SceneOperation>();
  op->m_sceneName = std::string(name);
  op->m_load = true;
  op->m_mode = mode;
  if (!knowsScene(name)) {
    op->m_error = "unknown scene '" + std::string(name) + "'";
    op->m_done = true;
    Console::error("loadScene: " + op->m_error);
    return op;
  }
  sceneOps.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> World::requestUnload(std::string_view name) {
  auto op = std::make_shared<SceneOperation>();
  op->m_sceneName = std::string(name);
  op->m_load = false;
  Scene* found = nullptr;
  for (const auto& s : scenes)
    if (s->m_name == name && !s->m_persistent && !s->m_unloading) {
      found = s.get();
      break;
    }
  if (!found) {
    op->m_error = "scene '" + std::string(name) + "' is not loaded";
    op->m_done = true;
    Console::warning("unloadScene: " + op->m_error);
    return op;
  }
  // The serial is kept and not the pointer, as the scene may be gone when the operation's turn
  // comes; it also tells apart scenes of the same name.
  op->m_sceneSerial = found->m_serial;
  sceneOps.push_back(op);
  return op;
}

void World::stepSceneOps() {
  const std::size_t n = sceneOps.size();
  // Operations requested by hooks during this loop wait for the next frame, and the second test
  // holds the index in range should a hook empty the queue.
  for (std::size_t i = 0; i < n && i < sceneOps.size(); ++i) {
    // A copy, since a hook that requests another scene can make the vector reallocate.
    std::shared_ptr<SceneOperation> op = sceneOps[i];
    if (op->m_done) continue;
    if (!op->m_load) {
      for (const auto& s : scenes)
        if (s->m_serial == op->m_sceneSerial && !s->m_unloading) {
          // unloadNow() erases from the list being walked, so the loop must end right after it. A
          // scene that is already gone simply counts as done.
          unloadNow(*s);
          break;
        }
      op->m_done = true;
      continue;
    }
    ++op->m_stepsTaken;
    // No serial yet means the first step of this load. The scene is built now but kept in
    // pendingScenes, outside the active world, until its frames have passed.
    if (!op->m_sceneSerial) {
      auto scene = std::unique_ptr<Scene>(new Scene(op->m_sceneName));
      scene->m_serial = ++m_sceneSerial;
      op->m_sceneSerial = scene->m_serial;
      Scene* s = scene.get();
      pendingScenes.push_back(std::move(scene));
      std::string error;
      if (auto it = sceneSources.find(op->m_sceneName);
          it != sceneSources.end() && it->second.builder) {
        // An exception from the builder is reported but leaves error empty, so the load goes on
        // with whatever was built.
        guarded(nullptr, "scene builder", [&] { it->second.builder(*s); });
      } else {
        const auto file = it != sceneSources.end()
                              ? it->second.file
                              : sceneFolder / (op->m_sceneName + ".scene.json");
        const SceneFileCache::Loaded loaded = sceneFiles.load(file, error);
        const bool built =
            loaded.data ? SceneLoader::buildSceneData(*loaded.data, *s, &error)
                        : loaded.doc && SceneLoader::buildParsedScene(*loaded.doc, *s, &error);
        if (loaded.ok() && !built && error.empty()) error = "cannot build " + file.string();
      }
      if (!error.empty()) {
        Console::error("loadScene '" + op->m_sceneName + "': " + error);
        op->m_error = error;
        op->m_done = true;
        for (auto it = pendingScenes.begin(); it != pendingScenes.end(); ++it)
          if (it->get() == s) {
            // Works on a copy of the roots, because each destroyNow() takes one out of the scene's
            // own list. It is silent, as the scene was not activated and its objects have not
            // woken.
            for (Object* r : std::vector<Object*>(s->m_roots.begin(), s->m_roots.end()))
              destroyNow(*r, true);
            pendingScenes.erase(it);
            break;
          }
        continue;
      }
    }
    // With four load frames, progress reads 0.25, 0.5 and 0.75, and the fourth step activates the
    // scene. With twenty, the later steps stay at 0.9, so 1 is left for a finished load.
    if (op->m_stepsTaken < sceneLoadFrames) {
      op->m_progress = std::min(0.9f, float(op->m_stepsTaken) / float(sceneLoadFrames));
      continue;
    }
    std::unique_ptr<Scene> scene;
    for (auto it = pendingScenes.begin(); it != pendingScenes.end(); ++it)
      if ((*it)->m_serial == op->m_sceneSerial) {
        scene = std::move(*it);
        pendingScenes.erase(it);
        break;
      }
    if (!scene) {
      op->m_error = "scene vanished while loading";
      op->m_done = true;
      continue;
    }
    Scene* s = scene.get();
    if (op->m_mode == LoadMode::Single) {
      // Gathered first because unloadNow() changes the list. The new scene is not in it yet and so
      // survives, as does the persistent one.
      std::vector<Scene*> others;
      for (const auto& x : scenes)
        if (!x->m_persistent) others.push_back(x.get());
      for (Scene* x : others) unloadNow(*x);
    }
    scenes.push_back(std::move(scene));
    // Set before activation, so awake hooks that create objects without naming a scene place them
    // in the new one.
    if (op->m_mode == LoadMode::Single || !activeScene) activeScene = s;
    activateScene(*s);
    op->m_progress = 1;
    op->m_done = true;
  }
  std::erase_if(sceneOps, [](const std::shared_ptr<SceneOperation>& o) { return o->m_done; });
}

void World::activateScene(Scene& scene) {
  scene.m_activated = true;
  // Awake hooks may destroy or move roots, so the walk goes over handles and not over the live
  // list.
  std::vector<ObjectHandle> roots(scene.m_roots.begin(), scene.m_roots.end());
  for (const ObjectHandle& h : roots)
    if (Object* r = h.get()) refreshActive(*r);
}

void World::unloadNow(Scene& scene) {
  // From here on refreshActive() treats the roots as inactive, and orderedScenes() no longer shows
  // the scene.
  scene.m_unloading = true;
  // Bounded, in case destruction hooks keep making objects in the scene.
  for (int guard = 0; !scene.m_roots.empty() && guard < 1000000; ++guard)
    destroyNow(*scene.m_roots.front());
  // Must be known before the erase, which frees the scene. The first ordinary scene left then
  // becomes active, or none, in which case newObject() makes one when needed.
  const bool wasActive = activeScene == &scene;
  std::erase_if(scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  if (!wasActive) return;
  activeScene = nullptr;
  for (const auto& s : scenes)
    if (!s->m_persistent) {
      activeScene = s.get();
      return;
    }
}

// --- Routines ---

RoutineHandle World::startRoutine(Component& owner, std::string name, Routine routine) {
  Object* o = owner.m_object;
  if (!o || !o->m_activeInHierarchy || owner.m_destroyed) {
    Console::warning("startRoutine: " + (o ? o->path() : std::string("a detached component")) +
                     " is not active; routine '" + name + "' not started");
    return {};
  }
  // The coroutine frame passes from the Routine to the world, and finish() or clear() destroys it.
  auto h = routine.release();
  if (!h) return {};
  auto& r = h.promise();
  r.coroutine = h;
  r.owner = &owner;
  r.name = std::move(name);
  r.sequence = ++m_routineSequence;
  r.started = true;
  r.listIndex = m_routines.size();
  m_routines.push_back(&r);
  // Negative infinity means no time bound, so resumeDue() will ask due() about it. This list must
  // stay the same length and order as m_routines.
  m_routineNotBefore.push_back(-std::numeric_limits<double>::infinity());
  ++owner.m_routineCount;
  // Made before the first resume: the body runs at once up to its first wait and may already end
  // there, which frees r.
  RoutineHandle handle { Handle<RoutineState>(&r) };
  resume(r);
  return handle;
}

void World::beginWait(RoutineState& r, WaitSpec&& waitSpec) {
  takeWait(r.wait, std::move(waitSpec));
  noteWait(r);
}

void World::beginWait(RoutineState& r, WaitKind kind, double seconds) {
  // A running routine's last wait was cleared as it resumed.
  clearWait(r.wait);
  r.wait.kind = kind;
  r.wait.seconds = seconds;
  noteWait(r);
}

// Records when a wait began and counts the kinds that are served by passes of their own; each
// increment here has its match in endWait().
void World::noteWait(RoutineState& r) {
  r.waitFrame = frame;
  r.waitFixedStep = fixedStepCount;
  double notBefore = -std::numeric_limits<double>::infinity();
  switch (r.wait.kind) {
    case WaitKind::Scaled:
      r.waitStart = time;
      // Only scaled waits get a time bound. Others keep negative infinity and are looked at in
      // each pass.
      notBefore = scaledNotBefore(r.waitStart, r.wait.seconds);
      break;
    case WaitKind::Unscaled:
      r.waitStart = unscaledTime;
      break;
    case WaitKind::Real:
      r.waitStart = realTime;
      break;
    case WaitKind::Routine:
      ++m_routineWaiters;
      break;
    case WaitKind::EndOfFrame:
      ++m_endOfFrameWaiters;
      break;
    case WaitKind::FixedStep:
      ++m_fixedStepWaiters;
      break;
    default:
      break;
  }
  if (r.listIndex < m_routines.size() && m_routines[r.listIndex] == &r)
    m_routineNotBefore[r.listIndex] = notBefore;
}

// The caller has to reset the wait's kind afterwards, as resume() and finish() do, or the same
// wait would be counted off twice.
void World::endWait(RoutineState& r) {
  switch (r.wait.kind) {
    case WaitKind::Routine:
      --m_routineWaiters;
      break;
    case WaitKind::EndOfFrame:
      --m_endOfFrameWaiters;
      break;
    case WaitKind::FixedStep:
      --m_fixedStepWaiters;
      break;
    default:
      break;
  }
}

void World::resume(RoutineState& r) {
  // The old wait is closed before the body runs, since the body's next wait is written into the
  // same field while it resumes.
  endWait(r);
  clearWait(r.wait);
  r.resuming = true;
  // A routine may start another one, which resumes inside it, so the outer routine is remembered
  // and put back.
  RoutineState* const outer = m_resumingRoutine;
  m_resumingRoutine = &r;
  r.coroutine.resume();
  m_resumingRoutine = outer;
  r.resuming = false;
  if (r.error) {
    report("exception in routine '" + r.name + "'" + describe(r.owner) + ": " +
           failureText(r.error));
    finish(r);
    return;
  }
  // A stop asked for while the body was running takes effect here, once it has suspended. finish()
  // frees r, so nothing may use it after the last line.
  if (r.stopRequested) r.stopped = true;
  if (r.stopped || r.coroutine.done()) finish(r);
}

void World::stop(RoutineState& r) {
  if (r.finished) return;
  // A coroutine that is executing cannot be destroyed, so the request is only noted and resume()
  // carries it out.
  if (r.resuming) {
    r.stopRequested = true;
    return;
  }
  r.stopped = true;
  finish(r);
}

void World::finish(RoutineState& r) {
  r.finished = true;
  endWait(r);
  r.wait.kind = WaitKind::None;
  if (r.listIndex < m_routines.size() && m_routines[r.listIndex] == &r) {
    // The slot is emptied and not erased, so passes that are going through the list by index stay
    // right.
    m_routines[r.listIndex] = nullptr;
    ++m_routineHoles;
    m_firstRoutineHole = std::min(m_firstRoutineHole, r.listIndex);
  }
  if (r.owner) --r.owner->m_routineCount;
  // Routines waiting for this one go on in this same routine phase.
  if (!r.stopped && m_inRoutinePhase && m_routineWaiters > 0) {
    for (RoutineState* w : m_routines)
      if (w && w->wait.kind == WaitKind::Routine && w->wait.routine.get() == &r)
        m_wake.emplace_back(w);
  }
  // The state lives inside the coroutine frame, so r itself is gone after this call.
  r.coroutine.destroy();
}

double World::scaledNotBefore(double start, double seconds) {
  // due() asks for time - start + kTimeEpsilon >= seconds. Below this the
  // difference falls short by far more than the sums' rounding, whatever
  // the clock's size, so only a wait that cannot be due is passed over.
  const double slack = 1e-9 * (1 + std::abs(start) + std::abs(seconds));
  return start + (seconds - kTimeEpsilon) - slack;
}

bool World::due(RoutineState& r) {
  switch (r.wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return frame > r.waitFrame;
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
      return false;
    case WaitKind::Scaled:
      // Even a wait of zero seconds lasts until the next frame, as the frame test comes first.
      return frame > r.waitFrame && time - r.waitStart + kTimeEpsilon >= r.wait.seconds;
    case WaitKind::Unscaled:
      return frame > r.waitFrame && unscaledTime - r.waitStart + kTimeEpsilon >= r.wait.seconds;
    case WaitKind::Real:
      return frame > r.waitFrame && realTime - r.waitStart + kTimeEpsilon >= r.wait.seconds;
    case WaitKind::Until: {
      // The condition is not tried in the frame in which the wait began, and a wait without a
      // condition is ready in the next.
      if (frame <= r.waitFrame) return false;
      bool ready = false;
      try {
        ready = !r.wait.condition || r.wait.condition();
      } catch (...) {
        r.error = std::current_exception();
        report("exception in the wait condition of routine '" + r.name + "'" + describe(r.owner) +
               ": " + failureText(r.error));
        // This frees r, so the function returns false at once and resumeDue() does not touch the
        // routine again.
        finish(r);
        return false;
      }
      return ready;
    }
    case WaitKind::Operation:
      // This wait and the one for a routine have no frame test, so they can end within the frame
      // in which they began.
      return waitReady(r.wait);
    case WaitKind::Routine:
      return !routineRunning(r.wait.routine);
  }
  return false;
}

void World::resumeDue() {
  m_inRoutinePhase = true;
  // The count is taken once, so routines started during the pass are first looked at next frame.
  const std::size_t n = m_routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Reads only the list of times, so a long wait is passed over without touching the routine's
    // own memory.
    if (time < m_routineNotBefore[i]) continue;
    RoutineState* r = m_routines[i];
    if (r && !r->finished && !r->resuming && due(*r)) resume(*r);
  }
  // Finishing a routine wakes those waiting for it, which may lie in slots already passed.
  // Repeating until the list is empty lets a chain of routines, each waiting for the next, unwind
  // in one frame.
  while (!m_wake.empty()) {
    m_wakeBatch.swap(m_wake);
    for (const auto& h : m_wakeBatch) {
      RoutineState* r = h.get();
      // Checked again, as the main pass or an earlier entry of the batch may have resumed, stopped
      // or finished this one.
      if (r && !r->finished && !r->resuming && r->wait.kind == WaitKind::Routine &&
          !routineRunning(r->wait.routine))
        resume(*r);
    }
    m_wakeBatch.clear();
  }
  m_inRoutinePhase = false;
  compactRoutines();
}

void World::resumeEndOfFrame() {
  // Routines may have ended since resumeDue() even if none waits here, so the emptied slots are
  // still looked at.
  if (m_endOfFrameWaiters == 0) return compactRoutines();
  // Each slot is visited once, so a routine that waits for the end of the frame again goes on in
  // the next frame, not in this pass.
  const std::size_t n = m_routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* r = m_routines[i];
    if (r && !r->finished && !r->resuming && r->wait.kind == WaitKind::EndOfFrame &&
        r->waitFrame <= frame)
      resume(*r);
  }
  compactRoutines();
}

void World::resumeFixed() {
  if (m_fixedStepWaiters == 0) return;
  const std::size_t n = m_routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* r = m_routines[i];
    if (r && !r->finished && !r->resuming && r->wait.kind == WaitKind::FixedStep &&
        r->waitFixedStep < fixedStepCount)
      resume(*r);
  }
  compactRoutines();
}

// Moves routines to other slots, so it may run only between passes. In a list of 100, 25 empty
// slots are left as they are and 26 are closed up.
void World::compactRoutines() {
  // The passes step over an emptied slot with one look, while closing up
  // walks the list behind the first one: a battle's numbers end their fades
  // by the dozen a second among a hundred routines waiting, so the slots
  // are closed up once they are a quarter of the list.
  if (m_routineHoles * 4 <= m_routines.size()) return;
  std::size_t j = std::min(m_firstRoutineHole, m_routines.size());
  for (std::size_t i = j; i < m_routines.size(); ++i)
    if (RoutineState* r = m_routines[i]) {
      // The routine's own index and its time bound have to move with it, as finish() and
      // noteWait() find the slot through that index.
      r->listIndex = j;
      m_routineNotBefore[j] = m_routineNotBefore[i];
      m_routines[j++] = r;
    }
  m_routines.resize(j);
  m_routineNotBefore.resize(j);
  m_routineHoles = 0;
  m_firstRoutineHole = kNoHole;
}

void World::stopRoutinesOf(Component& c) {
  if (c.m_routineCount <= 0) return;
  // A routine that deactivates its own object (a number parking itself at
  // the end of its fade) is the one running: no need to look for it.
  if (RoutineState* r = m_resumingRoutine;
      c.m_routineCount == 1 && r && r->owner == &c && !r->finished) {
    stop(*r);
    return;
  }
  // The count ends the search once the last routine is stopped. One that is running is only
  // flagged and stays counted, so the search then goes to the end of the list.
  for (std::size_t i = 0; i < m_routines.size() && c.m_routineCount > 0; ++i)
    if (RoutineState* r = m_routines[i]; r && r->owner == &c && !r->finished) stop(*r);
}

void World::stopRoutinesOf(Object& o) {
  for (std::size_t i = 0; i < o.m_components.size(); ++i) stopRoutinesOf(*o.m_components[i]);
}

void World::stopRoutinesNamed(Component& c, std::string_view name) {
  if (c.m_routineCount <= 0) return;
  for (std::size_t i = 0; i < m_routines.size(); ++i)
    if (RoutineState* r = m_routines[i]; r && r->owner == &c && !r->finished && r->name == name)
      stop(*r);
}

bool World::hasRoutineNamed(const Component& c, std::string_view name) const {
  if (c.m_routineCount <= 0) return false;
  // A routine asked to stop counts as gone already, even if its body is still running up to its
  // next wait.
  for (const RoutineState* r : m_routines)
    if (r && r->owner == &c && !r->finished && !r->stopRequested && r->name == name) return true;
  return false;
}

// --- Reset ---

void World::clear(bool fresh) {
  // Routines go before the objects, because their owners are still read here. The frames are
  // destroyed directly, without finish(), as nobody is to be woken and the list is emptied right
  // after.
  for (RoutineState* r : m_routines) {
    if (!r || r->finished) continue;
    r->finished = true;
    if (r->owner) --r->owner->m_routineCount;
    r->coroutine.destroy();
  }
  m_routines.clear();
  m_routineNotBefore.clear();
  m_routineHoles = 0;
  m_firstRoutineHole = kNoHole;
  m_routineWaiters = 0;
  m_endOfFrameWaiters = 0;
  m_fixedStepWaiters = 0;
  m_wake.clear();
  // No hooks run during a reset. Each call takes the front root out of the list, which is what
  // ends the loop.
  for (auto& s : pendingScenes)
    while (!s->m_roots.empty()) destroyNow(*s->m_roots.front(), true);
  pendingScenes.clear();
  for (auto& s : scenes)
    while (!s->m_roots.empty()) destroyNow(*s->m_roots.front(), true);
  scenes.clear();
  // Both pointers referred to scenes freed just above.
  persistentScene = nullptr;
  activeScene = nullptr;
  m_pendingStarts.clear();
  m_destroyObjects.clear();
  m_destroyComponents.clear();
  m_delayed.clear();
  // Code still holding an operation sees it finished with an error, so a wait for it does not
  // hang.
  for (auto& op : sceneOps) {
    op->m_error = "engine reset";
    op->m_done = true;
  }
  sceneOps.clear();
  sceneSources.clear();
  {
    // Other threads may be posting at this moment, so the queue and its flag are cleared together
    // under the lock.
    std::lock_guard lock(postMutex);
    posted.clear();
    anyPosted.store(false, std::memory_order_relaxed);
  }
  deltaTime = 0;
  time = 0;
  unscaledDeltaTime = 0;
  unscaledTime = 0;
  realTime = 0;
  frame = 0;
  timeScale = 1;
  appliedTimeScale = 1;
  fixedTime = 0;
  fixedStepCount = 0;
  if (fresh) activeScene = newScene("");
}

}  // namespace engine::detail
