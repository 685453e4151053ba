/*
 * Gives the process one engine whose clocks, scenes, systems and queues live in a single
 * detail::World, to which most calls here forward. Setters turn unusable values into a usable one
 * or refuse them before they reach the world. Lookups walk the loaded scenes in the world's order,
 * so the first match wins.
 */
#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

Engine& Engine::create() {
  // The static's initialiser runs once even if several threads arrive together. The release store
  // pairs with the acquire load in get(), so a thread that sees the pointer also sees a fully
  // built engine.
  static Engine* engine = [] {
    auto* e = new Engine();
    s_engine.store(e, std::memory_order_release);
    return e;
  }();
  return *engine;
}

// The two pointers aim into the world, so it must be built before them and never be replaced while
// the engine lives. That is why reset() clears the world in place.
Engine::Engine()
    : m_world(std::make_unique<detail::World>()),
      m_deltaTime(&m_world->deltaTime),
      m_frame(&m_world->frame) {
  Template::registerDecoder();
}

// Defined here because unique_ptr needs the complete World to delete it, and the header only
// declares that class.
Engine::~Engine() = default;

void Engine::reset() {
  Engine& e = get();
  e.m_world->clear(true);
  e.m_quitRequested = false;
}

void Engine::step(float dt) {
  m_world->step(dt);
}

double Engine::time() const {
  return m_world->time;
}
float Engine::unscaledDeltaTime() const {
  return m_world->unscaledDeltaTime;
}
double Engine::unscaledTime() const {
  return m_world->unscaledTime;
}
double Engine::realTime() const {
  return m_world->realTime;
}
void Engine::setRealTime(double seconds) {
  m_world->realTime = seconds;
}
float Engine::timeScale() const {
  return m_world->timeScale;
}

void Engine::setTimeScale(float scale) {
  // NaN and infinity also become 0, which stops scaled time.
  m_world->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

float Engine::fixedDeltaTime() const {
  return m_world->fixedDeltaTime;
}

void Engine::setFixedDeltaTime(float seconds) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Console::warning("setFixedDeltaTime: ignoring " + std::to_string(seconds));
    return;
  }
  m_world->fixedDeltaTime = seconds;
}

double Engine::fixedTime() const {
  return m_world->fixedTime;
}
void Engine::setMaxFixedStepsPerFrame(int steps) {
  m_world->maxFixedSteps = steps < 1 ? 1 : steps;
}
void Engine::setSceneLoadFrames(int frames) {
  m_world->sceneLoadFrames = frames < 1 ? 1 : frames;
}

SystemId Engine::addSystem(Phase phase, std::string name, std::function<void()> run, int order) {
  return m_world->addSystem(phase, std::move(name), std::move(run), order);
}

bool Engine::removeSystem(SystemId id) {
  return m_world->removeSystem(id);
}

void Engine::addPoller(Poller* poller) {
  if (poller) m_world->pollers.push_back(poller);
}

void Engine::removePoller(Poller* poller) {
  // Entries are nulled, not erased, so the vector keeps its size even if a poller is removed
  // during a walk over it. Code that walks the list must skip nulls. A poller added twice loses
  // both entries.
  for (auto& p : m_world->pollers)
    if (p == poller) p = nullptr;
}

void Engine::post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(m_world->postMutex);
  m_world->posted.push_back(std::move(work));
  // Raised after the push and under the same lock, so the flag never announces work that is not
  // yet queued.
  m_world->anyPosted.store(true, std::memory_order_release);
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
  // A source holds either a builder or a file, with the other left empty. Registering a name again
  // replaces its earlier source, whichever kind that was.
  m_world->sceneSources[std::move(name)] = { std::move(builder), {} };
}

void Engine::registerSceneFile(std::string name, std::filesystem::path file) {
  m_world->sceneSources[std::move(name)] = { {}, std::move(file) };
}

void Engine::setSceneFolder(std::filesystem::path folder) {
  m_world->sceneFolder = std::move(folder);
}
const std::filesystem::path& Engine::sceneFolder() const {
  return m_world->sceneFolder;
}
void Engine::setSceneCacheFolder(std::filesystem::path folder) {
  m_world->sceneFiles.setFolder(std::move(folder));
}
const std::filesystem::path& Engine::sceneCacheFolder() const {
  return m_world->sceneFiles.folder();
}
bool Engine::hasScene(std::string_view name) const {
  return m_world->knowsScene(name);
}

std::shared_ptr<SceneOperation> Engine::loadScene(std::string_view name, LoadMode mode) {
  return m_world->requestLoad(name, mode);
}

std::shared_ptr<SceneOperation> Engine::unloadScene(std::string_view name) {
  return m_world->requestUnload(name);
}

Scene* Engine::findScene(std::string_view name) const {
  for (Scene* s : m_world->orderedScenes())
    if (s->name() == name) return s;
  return nullptr;
}

std::vector<Scene*> Engine::scenes() const {
  return m_world->orderedScenes();
}

Scene* Engine::activeScene() const {
  return m_world->activeScene;
}

void Engine::setActiveScene(Scene* scene) {
  // A null, unloaded or persistent scene is ignored silently and the active scene stays as it was.
  if (scene && scene->isLoaded() && !scene->isPersistent()) m_world->activeScene = scene;
}

void Engine::dontDestroyOnLoad(Object* object) {
  if (!object) return;
  // The whole tree moves: passing B from A/B takes A and its other children along.
  Object* root = object->root();
  if (!root->scene() || root->scene()->isPersistent()) return;
  auto& w = *m_world;
  Scene* persistent = w.ensurePersistentScene();
  w.unlink(*root);
  w.link(*root, nullptr, persistent);
  w.refreshActive(*root);
}

// Tries roots first, then any object as the starting point. With a tree x/a/b, "a/b" matches no
// root, so the second pass finds a under x and descends to b, while "/a/b" stops after the first
// pass. A root that matches the first segment but lacks the rest does not end the search.
Object* Engine::tryFind(std::string_view path) const {
  const auto segs = detail::pathSegments(path);
  if (segs.empty()) return nullptr;
  const auto scenes = m_world->orderedScenes();
  for (Scene* s : scenes)
    for (Object* r : s->roots())
      if (r->name() == segs[0])
        if (Object* found = detail::descendPath(r, segs, 1)) return found;
  if (!path.empty() && path.front() == '/') return nullptr;
  Object* found = nullptr;
  for (Scene* s : scenes)
    for (Object* r : s->roots()) {
      r->visit(true, [&](Object& o) {
        // The callback cannot stop the visit, so the check on found keeps a later match from
        // replacing the first.
        if (!found && o.name() == segs[0]) found = detail::descendPath(&o, segs, 1);
      });
      if (found) return found;
    }
  return nullptr;
}

Object* Engine::find(std::string_view path) const {
  Object* o = tryFind(path);
  if (!o) Console::warning("find: nothing at '" + std::string(path) + "'");
  return o;
}

Object* Engine::findByName(std::string_view name) const {
  Object* found = nullptr;
  for (Scene* s : m_world->orderedScenes())
    for (Object* r : s->roots()) {
      r->visit(true, [&](Object& o) {
        // Compares the whole name without splitting it, so a slash in it is not treated as a path.
        if (!found && o.name() == name) found = &o;
      });
      if (found) return found;
    }
  return nullptr;
}

}  // namespace engine
