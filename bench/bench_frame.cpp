// One frame of the engine over a large scene, and routines at scale. The
// "allocs" counters count heap allocations per iteration; a warm frame step
// should make none.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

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

// 100 groups of 100 objects, three components each; every other object off.
void buildScene() {
  for (int g = 0; g < 100; ++g) {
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

void BM_FrameStep(benchmark::State& state) {
  Engine::reset();
  buildScene();
  Engine& e = Engine::get();
  for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) e.step(1.0f / 60);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  Engine::reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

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
  buildScene();
  Engine::get().step(1.0f / 60);
  Object* group = Engine::get().activeScene()->roots().front();
  for (auto _ : state) {
    group->setActive(false);
    group->setActive(true);
  }
  Engine::reset();
}
BENCHMARK(BM_ActivateGroup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
