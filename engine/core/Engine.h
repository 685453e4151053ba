#pragma once
// The frame loop and everything that lives across frames: time, scenes,
// phase systems of other modules, the main-thread queue, application events.
//
// One frame, Engine::get().step(dt):
//   1. drain the main-thread queue; advance the clocks (a time scale set in
//      frame N applies from N+1)
//   2. Phase::Poll systems and registered Pollers; scene loads and unloads
//      take a step (a finished load activates here)
//   3. Input::current().beginFrame(); application events reach components;
//      Phase::Input systems
//   4. fixed steps: fixedUpdate, Phase::FixedStep systems, routines waiting
//      for a fixed step (zero or more steps per frame)
//   5. Phase::Interface systems (pointer events, clicks)
//   6. pending start hooks
//   7. update hooks, in execution order
//   8. routines and delayed calls that are due, in start order
//   9. Phase::Animation systems (tweens, skeletons, particles); lateUpdate
//  10. Phase::Layout systems; routines waiting for the end of the frame;
//      Phase::EndOfFrame systems; the destruction purge
// A failure thrown by a hook, routine or system ends that call only, is
// reported through onUnhandledException and a Console exception line, and
// the frame goes on.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class Object;
class Component;
namespace detail {
class World;
}

enum class Phase { Poll, Input, FixedStep, Interface, Animation, Layout, EndOfFrame };

using SystemId = std::uint64_t;

// Builds a scene's objects in code (instead of a scene file): roots with
// Scene::createRoot, their children with Object::create(name, parent).
using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
  // The one engine of the process.
  [[gnu::always_inline]] static Engine& get() {
    Engine* e = s_engine.load(std::memory_order_acquire);
    return e ? *e : create();
  }
  // Destroys every scene and object at once (no hooks), drops routines,
  // queued work and scene registrations, and restarts the clocks. Systems,
  // pollers and settings stay. For tests and tools.
  static void reset();

  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // One frame of `dt` seconds (negative or not finite counts as 0).
  void step(float dt);

  // --- Time ---
  // Scaled time: this frame's step and the sum of all steps.
  float deltaTime() const { return *m_deltaTime; }
  double time() const;
  float unscaledDeltaTime() const;
  double unscaledTime() const;
  // The engine's real clock: seconds since start-up, advancing by each dt
  // in a headless run; tests may jump it.
  double realTime() const;
  void setRealTime(double seconds);
  // Frames stepped so far (1 during the first step).
  std::int64_t frameCount() const { return *m_frame; }
  // The last value set; it takes effect at the next frame. Negative is 0.
  float timeScale() const;
  void setTimeScale(float scale);
  float fixedDeltaTime() const;
  // Positive; other values are ignored (logged).
  void setFixedDeltaTime(float seconds);
  double fixedTime() const;
  // Fixed steps beyond this many in one frame are dropped.
  void setMaxFixedStepsPerFrame(int steps);
  // A scene load takes this many frames after the request (at least 1).
  void setSceneLoadFrames(int frames);

  // --- Systems of other modules ---
  // Runs `run` in the phase every frame (Phase::FixedStep: every fixed step),
  // lower `order` first, then in order of registration.
  SystemId addSystem(Phase phase, std::string name, std::function<void()> run, int order = 0);
  bool removeSystem(SystemId id);
  void addPoller(Poller* poller);
  void removePoller(Poller* poller);

  // Runs `work` on the main thread at the start of the next frame. Safe from
  // any thread.
  void post(std::function<void()> work);

  // --- Scenes ---
  // A scene made by code, or read from a scene file. A name not registered
  // is looked up as <scene folder>/<name>.scene.json.
  void registerScene(std::string name, SceneBuilder builder);
  void registerSceneFile(std::string name, std::filesystem::path file);
  void setSceneFolder(std::filesystem::path folder);
  const std::filesystem::path& sceneFolder() const;
  // Where scene files' compiled forms are kept between runs, so a later run
  // does not parse them again; empty (the default): nothing kept.
  void setSceneCacheFolder(std::filesystem::path folder);
  const std::filesystem::path& sceneCacheFolder() const;
  bool hasScene(std::string_view name) const;

  std::shared_ptr<SceneOperation> loadScene(std::string_view name,
                                            LoadMode mode = LoadMode::Single);
  std::shared_ptr<SceneOperation> unloadScene(std::string_view name);
  // The first loaded scene with the name; null when none.
  Scene* findScene(std::string_view name) const;
  // Loaded scenes in load order; the persistent one last when it exists.
  // Lookups search them in this order.
  std::vector<Scene*> scenes() const;
  // Where objects made without a parent go.
  Scene* activeScene() const;
  void setActiveScene(Scene* scene);
  // Moves the object's root to the persistent scene, which single loads
  // leave alone.
  void dontDestroyOnLoad(Object* object);

  // --- Lookup over all loaded scenes ---
  // "/a/b": the first segment names a root of any loaded scene. "a/b": the
  // same, falling back to the first object anywhere whose path ends with
  // these segments. Inactive objects are found too. A miss gives null and a
  // warning line.
  Object* find(std::string_view path) const;
  Object* tryFind(std::string_view path) const;
  // The first object with the name, depth first through the scenes in load
  // order.
  Object* findByName(std::string_view name) const;

  // --- Application ---
  // Called on the main thread, after the components' own hooks.
  std::function<void(bool focused)> onApplicationFocus;
  std::function<void(bool paused)> onApplicationPause;
  // Called for each failure escaping a hook, routine or system, with a
  // description (what failed, where).
  std::function<void(const std::string& message)> onUnhandledException;
  void quit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  // For the core itself.
  detail::World& world() { return *m_world; }

private:
  Engine();
  static Engine& create();

  // Never destroyed: objects outliving main would otherwise run their
  // destructors after the statics they use.
  static inline std::atomic<Engine*> s_engine { nullptr };
  std::unique_ptr<detail::World> m_world;
  // The world's frame step, read by every update that moves something.
  const float* m_deltaTime { nullptr };
  // The world's frame number, read by every skeleton step.
  const std::int64_t* m_frame { nullptr };
  bool m_quitRequested { false };
};

// Shorthands for the clocks of the one engine.
class Time {
public:
  static float deltaTime() { return Engine::get().deltaTime(); }
  static double time() { return Engine::get().time(); }
  static float unscaledDeltaTime() { return Engine::get().unscaledDeltaTime(); }
  static double unscaledTime() { return Engine::get().unscaledTime(); }
  static double realTime() { return Engine::get().realTime(); }
  static std::int64_t frameCount() { return Engine::get().frameCount(); }
  static float timeScale() { return Engine::get().timeScale(); }
  static void setTimeScale(float s) { Engine::get().setTimeScale(s); }
  static float fixedDeltaTime() { return Engine::get().fixedDeltaTime(); }
};

}  // namespace engine
