#pragma once
// The engine's state behind Engine, Object and Component: scenes, the
// lifecycle rules, the per-frame lists, the routine scheduler and the
// destruction queue. Internal to engine/core; other modules use Engine.h,
// Object.h and Component.h.

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFileCache.h"

namespace engine::detail {

// Components in execution order (type order, then creation order). Kept
// sorted as components come and go, so a frame never rebuilds it. Entries
// added while the list runs wait until the run ends; removed ones leave a
// hole that is closed after the run. Each entry also carries whether its
// component is being destroyed, so a run skips those without a look at the
// component's object.
class UpdateList {
public:
  void insert(Component* c, int order, std::uint64_t sequence, bool destroying);
  void remove(Component* c, int order, std::uint64_t sequence);
  void setDestroying(Component* c, int order, std::uint64_t sequence, bool destroying);
  std::size_t size() const { return m_entries.size() - m_holes; }

  template <class F>
  void run(F&& f) {
    m_running = true;
    const std::size_t n = m_entries.size();
    const Entry* entries = m_entries.data();
    for (std::size_t i = 0; i < n; ++i) {
      // Components and their objects lie wherever they were made; asking for
      // the ones a few entries ahead hides the wait for memory in a large scene.
      // A hole is not asked for: a fetch of the null page is slow on some
      // machines (a page walk that finds nothing), and a pool's parked
      // objects leave many holes.
      if (i + kAhead < n && entries[i + kAhead].component) {
        __builtin_prefetch(entries[i + kAhead].component);
        __builtin_prefetch(entries[i + kAhead].object);
      }
      if (Component* c = entries[i].component; c && !entries[i].destroying) f(*c);
    }
    m_running = false;
    if (m_holes || !m_pending.empty()) settle();
  }

private:
  static constexpr std::size_t kAhead = 16;
  struct Entry {
    int order { 0 };
    bool destroying { false };
    std::uint64_t sequence { 0 };
    Component* component { nullptr };
    // The component's object, never read: only fetched ahead.
    const void* object { nullptr };
  };
  static bool before(const Entry& a, int order, std::uint64_t sequence) {
    return a.order != order ? a.order < order : a.sequence < sequence;
  }
  Entry* find(Component* c, int order, std::uint64_t sequence);
  void settle();

  std::vector<Entry> m_entries;
  std::vector<Entry> m_pending;
  std::size_t m_holes { 0 };
  bool m_running { false };
};

struct System {
  SystemId id { 0 };
  // "system '<name>'", made once so failure reports cost nothing per frame.
  std::string label;
  int order { 0 };
  std::function<void()> run;
  bool removed { false };
};

struct SceneSource {
  SceneBuilder builder;
  std::filesystem::path file;
};

// The retired copies of one template, kept for its next instances. The
// pristine tree is built once from the template and never linked, so its
// components never wake; a revived copy takes its names, flags, placement
// and every component's fields, with references into the pristine tree
// pointed into the copy.
struct RecycleBin {
  RecycleBin() = default;
  RecycleBin(const RecycleBin&) = delete;
  RecycleBin& operator=(const RecycleBin&) = delete;
  ~RecycleBin();

  static constexpr std::size_t kMaxIdle = 256;
  Object* pristine { nullptr };
  std::vector<Object*> idle;
  // Scratch of a revival: pristine nodes and components in preorder, beside
  // the copy's.
  std::vector<const Tracked*> from;
  std::vector<Tracked*> to;
};

class World {
public:
  World();
  ~World();

  // --- Frame ---
  void step(float dt);

  // Time, as Engine exposes it.
  float deltaTime { 0 };
  double time { 0 };
  float unscaledDeltaTime { 0 };
  double unscaledTime { 0 };
  double realTime { 0 };
  std::int64_t frame { 0 };
  float timeScale { 1 };
  float appliedTimeScale { 1 };
  float fixedDeltaTime { 0.02f };
  double fixedTime { 0 };
  std::uint64_t fixedStepCount { 0 };
  int maxFixedSteps { 8 };
  int sceneLoadFrames { 2 };

  // --- Lifecycle ---
  void refreshActive(Object& o);
  void componentAdded(Component& c);
  void setEnabled(Component& c, bool enabled);
  void requestDestroy(Object* o, double delay);
  void requestDestroy(Component* c, double delay);

  // Runs a hook, reporting a failure instead of letting it out. The hook is
  // a template argument so the call is a plain virtual call; the hook's name
  // is only read on the failure road.
  template <void (Component::*Hook)()>
  void callHook(Component& c, const char* hookName) {
    try {
      (c.*Hook)();
    } catch (...) {
      reportFailure(hookName, &c);
    }
  }
  void report(const std::string& message);

  // --- Objects and scenes ---
  // Under `parent`, else as a root of `scene`, else of the active scene.
  Object* newObject(std::string name, Object* parent, Scene* scene);
  // In no scene and under no parent: never active until linked.
  Object* newDetached(std::string name);
  // Links a detached object under a parent (or as a root of `scene`).
  void link(Object& o, Object* parent, Scene* scene, int siblingIndex = -1);
  void unlink(Object& o);
  void setSceneRecursive(Object& o, Scene* scene);
  Scene* activeScene { nullptr };
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* persistentScene { nullptr };
  Scene* ensurePersistentScene();
  // Destroys an object tree at once; hooks run unless `silent`.
  void destroyNow(Object& o, bool silent = false);
  void destroyComponentNow(Component& c);
  void deleteTree(Object& o);
  // Marks a freshly built template copy as made from the bin's pristine tree.
  static void tagCopy(Object& copy, const std::shared_ptr<RecycleBin>& bin);
  // Deletes a tree that is in no scene and in no per-frame list.
  static void dropDetached(Object& o);
  // A retired copy made fresh again, detached and inactive; null when the
  // bin holds none.
  Object* revive(RecycleBin& bin);

  std::map<std::string, SceneSource, std::less<>> sceneSources;
  std::filesystem::path sceneFolder;
  std::deque<std::shared_ptr<SceneOperation>> sceneOps;
  // Scenes being loaded: built, not yet active or listed.
  std::vector<std::unique_ptr<Scene>> pendingScenes;
  Scene* newScene(std::string name);
  bool knowsScene(std::string_view name) const;
  std::vector<Scene*> orderedScenes() const;
  std::shared_ptr<SceneOperation> requestLoad(std::string_view name, LoadMode mode);
  std::shared_ptr<SceneOperation> requestUnload(std::string_view name);
  void stepSceneOps();
  SceneFileCache sceneFiles;
  void unloadNow(Scene& scene);
  void activateScene(Scene& scene);

  // --- Routines ---
  RoutineHandle startRoutine(Component& owner, std::string name, Routine routine);
  void stop(RoutineState& r);
  void stopRoutinesOf(Component& c);
  void stopRoutinesOf(Object& o);
  void stopRoutinesNamed(Component& c, std::string_view name);
  bool hasRoutineNamed(const Component& c, std::string_view name) const;
  void beginWait(RoutineState& r, WaitSpec&& waitSpec);
  void beginWait(RoutineState& r, WaitKind kind, double seconds);

  // --- Systems ---
  SystemId addSystem(Phase phase, std::string name, std::function<void()> run, int order);
  bool removeSystem(SystemId id);
  void runSystems(Phase phase);
  std::vector<Poller*> pollers;

  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
  // Whether `posted` holds work, set and cleared under the lock: a frame
  // with nothing posted reads it and takes no lock.
  std::atomic<bool> anyPosted { false };

  // Drops everything but systems, pollers and settings; with `fresh`, makes
  // the empty scene new objects go to.
  void clear(bool fresh);

private:
  void activate(Object& o);
  void deactivate(Object& o);
  // Asks for an object's memory a few steps before a walk reads it.
  static constexpr std::size_t kFetchObject = 12;
  static constexpr std::size_t kFetchList = 8;
  static constexpr std::size_t kFetchComponents = 4;
  static void fetchObject(const Object* o);
  static void fetchComponentList(const Object* o);
  static void fetchComponents(const Object* o);
  void enable(Component& c);
  void disable(Component& c);
  void list(Component& c);
  void unlist(Component& c);
  void runStarts();
  void runFixedSteps();
  void deliverAppEvents();
  template <class F>
  void guarded(Component* c, const char* what, F&& f);
  template <class F>
  void guarded(Component* c, const std::string& what, F&& f) {
    guarded(c, what.c_str(), std::forward<F>(f));
  }
  // Reports the failure being handled (call inside a catch block only).
  [[gnu::cold, gnu::noinline]] void reportFailure(const char* what, const Component* c);
  // Tells the per-frame lists whether the component is being destroyed.
  void syncDestroying(Component& c);
  void syncDestroying(Object& o);
  void markDying(Object& o, bool dying);
  void markDestroyed(Object& o);
  // Keeps a destroyed template copy (hooks already run) for its template's
  // next instance; false when it cannot be kept (the bin is gone or full,
  // or the tree no longer has the template's shape).
  bool retire(Object& o);
  // Drops what was added to the copy since it was made; false when what is
  // left is not the pristine tree's shape.
  bool trimToShape(Object& copy, const Object& pristine);
  void purge();

  void resume(RoutineState& r);
  void finish(RoutineState& r);
  // When the routine's wait began, and the count of its kind of wait.
  void noteWait(RoutineState& r);
  // The count of the routine's kind of wait drops: it resumes or finishes.
  void endWait(RoutineState& r);
  bool due(RoutineState& r);
  // The scaled clock below which a wait of `seconds` begun at `start`
  // cannot be due.
  static double scaledNotBefore(double start, double seconds);
  void resumeDue();
  void resumeEndOfFrame();
  void resumeFixed();
  void compactRoutines();

  std::uint64_t m_sequence { 0 };
  // Work stacks of activation, deactivation and destruction, shared by
  // nested calls (each uses the part above where it started), so a warm
  // frame allocates nothing for them.
  std::vector<ObjectHandle> m_walkHandles;
  std::vector<Object*> m_walkStack;
  UpdateList m_updates;
  UpdateList m_lateUpdates;
  UpdateList m_fixedUpdates;
  UpdateList m_appListeners;
  std::vector<Handle<Component>> m_pendingStarts;
  std::vector<Handle<Component>> m_startBatch;

  std::vector<ObjectHandle> m_destroyObjects;
  std::vector<Handle<Component>> m_destroyComponents;
  struct Delayed {
    double due { 0 };
    ObjectHandle object;
    Handle<Component> component;
  };
  std::vector<Delayed> m_delayed;

  std::vector<RoutineState*> m_routines;
  // Beside each slot of m_routines: a scaled clock below which its wait
  // cannot be due (minus infinity for every other wait), so the routine
  // phase passes over the routines waiting out a time without reading
  // them; a battle has dozens, each a block of its own.
  std::vector<double> m_routineNotBefore;
  std::size_t m_routineHoles { 0 };
  // No slot before it is empty (kNoHole: none is).
  static constexpr std::size_t kNoHole = static_cast<std::size_t>(-1);
  std::size_t m_firstRoutineHole { kNoHole };
  std::uint64_t m_routineSequence { 0 };
  std::vector<Handle<RoutineState>> m_wake;
  std::vector<Handle<RoutineState>> m_wakeBatch;
  // Routines waiting for another routine; the waiters need a look only
  // while this is not 0.
  std::size_t m_routineWaiters { 0 };
  // Routines waiting for the end of the frame and for a fixed step: their
  // passes look at the routines only while these are not 0.
  std::size_t m_endOfFrameWaiters { 0 };
  std::size_t m_fixedStepWaiters { 0 };
  // The routine whose body is running (innermost, when one starts another).
  RoutineState* m_resumingRoutine { nullptr };
  std::vector<std::function<void()>> m_postedBatch;
  std::vector<ObjectHandle> m_destroyObjectBatch;
  std::vector<Handle<Component>> m_destroyComponentBatch;
  std::uint64_t m_sceneSerial { 0 };
  bool m_inRoutinePhase { false };

  std::vector<System> m_systems[7];
  std::vector<System> m_pendingSystems[7];
  bool m_runningSystems[7] {};
  SystemId m_nextSystem { 1 };
};

World& world();

// Links a freshly built copy under `parent` (null: the active scene's root)
// as `placement` says, `world` being where the source sat, then activates it.
void placeCopy(Object& copy, Object* parent, CopyPlacement placement, Vec3 worldPosition,
               Quat worldRotation, Vec3 worldScale);

// Path segments split at '/', without empty ones and ".". Scene set-ups look
// paths up by the hundred, so a path of up to kInline steps is held in place
// rather than on the heap.
class PathSegments {
public:
  explicit PathSegments(std::string_view path);
  PathSegments(const PathSegments&) = delete;
  PathSegments& operator=(const PathSegments&) = delete;

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  std::string_view operator[](std::size_t i) const { return data()[i]; }
  const std::string_view* begin() const { return data(); }
  const std::string_view* end() const { return data() + m_size; }

private:
  static constexpr std::size_t kInline = 12;
  void add(std::string_view s);
  const std::string_view* data() const { return m_more.empty() ? m_inline.data() : m_more.data(); }
  std::array<std::string_view, kInline> m_inline;
  std::vector<std::string_view> m_more;
  std::size_t m_size { 0 };
};
inline PathSegments pathSegments(std::string_view path) {
  return PathSegments(path);
}
// The first object below `from` along segs[i..], depth first.
Object* descendPath(Object* from, const PathSegments& segs, std::size_t i);

}  // namespace engine::detail
