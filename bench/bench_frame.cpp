// One frame of the engine over a large scene, beside the floor it is judged
// against, and routines at scale. The "allocs" counters count heap
// allocations per iteration; a warm frame step should make none. Nothing
// here tunes the heap: every figure is on the default allocator.
//
// BM_FrameStep/N: N objects in groups of 100, three components each (one
// with update, one with lateUpdate, one with neither), every other object
// off, so a frame makes N hook calls. BM_BareVirtualLoop/N: the same N calls
// on plain heap objects doing the same work, with no engine around them.
// The frame step reports "ratio" = its best frame / the best bare loop over
// the same N, both timed in this process (best of several, so a busy
// machine's stalls fall out), and the bytes the scene holds per object.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SlabPool.h"
#include "engine/core/Template.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "shell/GameModules.h"

namespace {

using namespace engine;

class Mover : public Component {
public:
  void update() override {
    Vec3 p = object()->localPosition();
    p.x += speed * Time::deltaTime();
    object()->setLocalPosition(p);
  }
  float speed { 1.0f };
};

class Follower : public Component {
public:
  void lateUpdate() override { ++frames; }
  int frames { 0 };
};

class Passive : public Component {
public:
  int value { 0 };
};

// Heap bytes in use, counting the engine's slab pool by the slots it has
// handed out rather than by its slabs.
std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd - detail::SlabPool::bytesReserved() +
         static_cast<std::size_t>(detail::SlabPool::bytesInUse());
}

// count / 100 groups of 100 objects, three components each; every other
// object off.
void buildScene(int count) {
  for (int g = 0; g < count / 100; ++g) {
    Object* group = Object::create("group");
    for (int i = 0; i < 100; ++i) {
      Object* o = Object::create("item", group);
      o->addComponent<Mover>();
      o->addComponent<Follower>();
      o->addComponent<Passive>();
      if (i % 2) o->setActive(false);
    }
  }
}

// The floor: the same work through one virtual call each, on objects made
// one by one on the heap, a mover reaching its position through a pointer
// as a component reaches its object.
struct BareNode {
  Vec3 position;
};

class BareHook {
public:
  virtual ~BareHook() = default;
  virtual void run(float dt) = 0;
};

class BareMover final : public BareHook {
public:
  explicit BareMover(BareNode* n) : node(n) {}
  void run(float dt) override { node->position.x += speed * dt; }
  BareNode* node;
  float speed { 1.0f };
};

class BareFollower final : public BareHook {
public:
  void run(float) override { ++frames; }
  int frames { 0 };
};

struct BareScene {
  std::vector<std::unique_ptr<BareNode>> nodes;
  std::vector<std::unique_ptr<BareHook>> owned;
  std::vector<BareHook*> updates;
  std::vector<BareHook*> lateUpdates;

  // As the frame does: count / 2 active objects, two calls each.
  explicit BareScene(int count) {
    for (int i = 0; i < count / 2; ++i) {
      nodes.push_back(std::make_unique<BareNode>());
      owned.push_back(std::make_unique<BareMover>(nodes.back().get()));
      updates.push_back(owned.back().get());
      owned.push_back(std::make_unique<BareFollower>());
      lateUpdates.push_back(owned.back().get());
    }
  }
  void frame(float dt) {
    for (BareHook* h : updates) h->run(dt);
    for (BareHook* h : lateUpdates) h->run(dt);
  }
};

template <class F>
double bestMicros(int rounds, F&& f) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  return best;
}

double bareBest(int count) {
  BareScene bare(count);
  for (int i = 0; i < 3; ++i) bare.frame(1.0f / 60);
  const double best = bestMicros(count >= 100000 ? 30 : 200, [&] { bare.frame(1.0f / 60); });
  benchmark::DoNotOptimize(bare.lateUpdates.data());
  return best;
}

void BM_FrameStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine::reset();
  const std::size_t heapBefore = heapInUse();
  buildScene(count);
  const std::size_t heapAfter = heapInUse();
  Engine& e = Engine::get();
  for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) e.step(1.0f / 60);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  const double frame = bestMicros(count >= 100000 ? 30 : 200, [&] { e.step(1.0f / 60); });
  const double bare = bareBest(count);
  state.counters["best_us"] = frame;
  state.counters["bare_us"] = bare;
  state.counters["ratio"] = frame / bare;
  state.counters["bytes_per_object"] = double(heapAfter - heapBefore) / double(count + count / 100);
  Engine::reset();
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop(benchmark::State& state) {
  BareScene bare(static_cast<int>(state.range(0)));
  for (auto _ : state) bare.frame(1.0f / 60);
  benchmark::DoNotOptimize(bare.lateUpdates.data());
}
BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The sizes the frame's data take, as the compiler lays them out.
void BM_Sizes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(sizeof(Object));
  state.counters["Object"] = double(sizeof(Object));
  state.counters["Component"] = double(sizeof(Component));
  state.counters["Mover"] = double(sizeof(Mover));
}
BENCHMARK(BM_Sizes)->Iterations(1);

// A frame over the shipped main screen (134 objects: a canvas, texts,
// images, buttons, popups and the game's own screen components, all
// registered as the runner registers them), with the interface's event and
// layout phases.
void BM_FrameMainScene(benchmark::State& state) {
  Engine::reset();
  installEngineModules();
  installGameModules();
  Engine& e = Engine::get();
  e.setSceneFolder(CLIENT_ASSETS_DIR "/scenes");
  auto op = e.loadScene("scMain");
  for (int i = 0; i < 10 && !op->isDone(); ++i) e.step(1.0f / 60);
  if (op->failed()) {
    state.SkipWithError("scMain did not load");
    Engine::reset();
    return;
  }
  for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) e.step(1.0f / 60);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  state.counters["best_us"] = bestMicros(200, [&] { e.step(1.0f / 60); });
  Engine::reset();
}
BENCHMARK(BM_FrameMainScene)->Unit(benchmark::kMicrosecond);

// Loading the shipped main screen again and again, as each return to it
// does: the file is read and parsed at the first load only.
void BM_LoadMainScene(benchmark::State& state) {
  Engine::reset();
  installEngineModules();
  installGameModules();
  Engine& e = Engine::get();
  e.setSceneFolder(CLIENT_ASSETS_DIR "/scenes");
  e.setSceneLoadFrames(1);
  for (auto _ : state) {
    auto op = e.loadScene("scMain");
    while (!op->isDone()) e.step(1.0f / 60);
    if (op->failed()) state.SkipWithError("scMain did not load");
  }
  Engine::reset();
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMicrosecond);

// The floor of the above: parsing the file's text alone.
void BM_ParseMainSceneText(benchmark::State& state) {
  std::ifstream in(CLIENT_ASSETS_DIR "/scenes/scMain.scene.json", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(doc.size());
  }
}
BENCHMARK(BM_ParseMainSceneText)->Unit(benchmark::kMicrosecond);

Routine ticker(int* counter) {
  while (true) {
    ++*counter;
    co_await wait::nextFrame();
  }
}

Routine shortLived(int* counter) {
  for (int i = 0; i < 3; ++i) {
    ++*counter;
    co_await wait::nextFrame();
  }
}

// Starting 10,000 routines (each runs to its first wait) and resuming them
// through to their end, three frames later.
void BM_RoutinesStartAndFinish(benchmark::State& state) {
  Engine::reset();
  Engine& e = Engine::get();
  Component* host = Object::create("host")->addComponent<Passive>();
  int counter = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) host->startRoutine(shortLived(&counter));
    for (int f = 0; f < 3; ++f) e.step(1.0f / 60);
  }
  benchmark::DoNotOptimize(counter);
  Engine::reset();
}
BENCHMARK(BM_RoutinesStartAndFinish)->Unit(benchmark::kMillisecond);

// One frame in which 10,000 waiting routines resume.
void BM_RoutinesResume(benchmark::State& state) {
  Engine::reset();
  Engine& e = Engine::get();
  int counter = 0;
  for (int i = 0; i < 100; ++i) {
    Component* host = Object::create("host")->addComponent<Passive>();
    for (int j = 0; j < 100; ++j) host->startRoutine(ticker(&counter));
  }
  e.step(1.0f / 60);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) e.step(1.0f / 60);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(counter);
  Engine::reset();
}
BENCHMARK(BM_RoutinesResume)->Unit(benchmark::kMicrosecond);

// Switching a group of 100 objects (150 live components in the per-frame
// lists) off and on again.
void BM_ActivateGroup(benchmark::State& state) {
  Engine::reset();
  buildScene(10000);
  Engine::get().step(1.0f / 60);
  Object* group = Engine::get().activeScene()->roots().front();
  for (auto _ : state) {
    group->setActive(false);
    group->setActive(true);
  }
  Engine::reset();
}
BENCHMARK(BM_ActivateGroup)->Unit(benchmark::kMicrosecond);

// Twenty canvases of 25 lists each (a fitted vertical group of four fitted
// texts), one text in the first canvas changing every frame, as a battle
// screen's counter does. "whole_us" is the best frame with every canvas
// laid out again on top, as a pass redoing everything on any change would.
void BM_FrameOneTextChanges(benchmark::State& state) {
  Engine::reset();
  installEngineModules();
  Screen::setSizeSource(nullptr);
  Screen::setSize(1280, 720);
  std::vector<Object*> canvases;
  Text* counter = nullptr;
  for (int c = 0; c < 20; ++c) {
    Object* canvas = Object::create("canvas");
    canvas->addComponent<Canvas>();
    canvases.push_back(canvas);
    for (int g = 0; g < 25; ++g) {
      Object* list = Object::create("list", canvas);
      list->setSize(300, 0);
      list->addComponent<VerticalLayoutGroup>()->setSpacing(2);
      list->addComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
      for (int t = 0; t < 4; ++t) {
        Object* label = Object::create("label", list);
        label->setSize(100, 20);
        auto* text = label->addComponent<Text>();
        text->setText("label " + std::to_string(t));
        auto* fit = label->addComponent<ContentSizeFitter>();
        fit->setHorizontalFit(FitMode::PreferredSize);
        fit->setVerticalFit(FitMode::PreferredSize);
        if (!counter) counter = text;
      }
    }
  }
  Engine& e = Engine::get();
  int frame = 0;
  const std::string digits[] = { "1", "22", "333", "4444" };
  auto change = [&] { counter->setText(digits[frame++ % 4]); };
  for (int i = 0; i < 8; ++i) change(), e.step(1.0f / 60);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) change(), e.step(1.0f / 60);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  state.counters["best_us"] = bestMicros(200, [&] { change(), e.step(1.0f / 60); });
  state.counters["whole_us"] = bestMicros(200, [&] {
    change(), e.step(1.0f / 60);
    for (Object* c : canvases) LayoutPass::forceRebuild(*c);
  });
  Engine::reset();
}
BENCHMARK(BM_FrameOneTextChanges)->Unit(benchmark::kMicrosecond);

// A template copy made and destroyed once a frame, as a floating number or
// a critical mark is: once the template's bin is warm, a cycle reuses the
// retired copy ("allocs" should be 0; "fresh_allocs" is the same cycle
// with recycling defeated by a fresh template each time).
void BM_TemplateCopyCycle(benchmark::State& state) {
  Engine::reset();
  ComponentRegistry::add<Passive>("BenchPassive").field("value", &Passive::value);
  const char* text =
      R"({"name":"critical_hit","components":[{"type":"BenchPassive","fields":{"value":3}}],
          "children":[{"name":"effect","components":[{"type":"BenchPassive"}]}]})";
  auto mark = Template::parse("mark", text);
  Engine& e = Engine::get();
  auto cycle = [&](const Template& t) {
    destroy(t.instantiate(nullptr));
    e.step(1.0f / 60);
  };
  for (int i = 0; i < 10; ++i) cycle(*mark);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) cycle(*mark);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  const std::size_t freshBefore = bench::allocationCount();
  for (int i = 0; i < 100; ++i) cycle(*Template::parse("mark", text));
  state.counters["fresh_allocs"] = double(bench::allocationCount() - freshBefore) / 100;
  Engine::reset();
}
BENCHMARK(BM_TemplateCopyCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
