// The animation phase at battle scale: a field of skeletons playing looping
// animations with events (every unit of a battle), and a crowd of running
// tweens. The "allocs" counters count heap allocations per frame; a warm
// frame should make none.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

using namespace engine;

// Builds the one skeleton that all units of the field share; attack carries three events per 0.4 s
// loop, the last at its very end.
std::shared_ptr<const SkeletonData> unitData() {
  auto d = std::make_shared<SkeletonData>("unit");
  d->addAnimation({ "run", 0.5f, {} });
  d->addAnimation({ "attack", 0.4f, { { 0.1f, "hit" }, { 0.3f, "hit_01" }, { 0.4f, "end" } } });
  for (const char* s : { "body", "head", "weapon", "shadow" }) d->addSlot(s);
  d->setBone("effect_pos", { 0, 1 });
  return d;
}

void BM_SkeletonFieldFrame(benchmark::State& state) {
  Engine::reset();
  const auto data = unitData();
  int events = 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = Object::create("unit")->addComponent<SkeletonAnimation>();
    s->setSkeletonData(data);
    s->initialize();
    s->state().setAnimation(1, "run", true);
    // Speeds run from 1.00 to 1.06 in steps of 0.01 and repeat after seven units, which keeps the
    // units' events from all landing on the same frames.
    s->state().setAnimation(2, "attack", true)->setTimeScale(1.0f + 0.01f * (i % 7));
    s->state().onEvent += [&events](const TrackEntry&, const std::string&) { ++events; };
  }
  // One untimed step first, so that what the engine sets up on its first frame stays out of the
  // count.
  Engine::get().step(1.0f / 60);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    Engine::get().step(1.0f / 60);
    allocations += bench::allocationCount() - before;
  }
  benchmark::DoNotOptimize(events);
  // kAvgIterations divides the total by the iterations, giving allocations per frame.
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // Clears the scene while events still exists, since the listeners hold it by reference.
  Engine::reset();
}
BENCHMARK(BM_SkeletonFieldFrame)->Arg(100)->Arg(400);

void BM_RunningTweensFrame(benchmark::State& state) {
  Engine::reset();
  for (int i = 0; i < state.range(0); ++i) {
    Object* o = Object::create("card");
    // Each card runs two tweens, so Arg(500) means 1000 of them. A million seconds is 60 million
    // steps of 1/60 s, meant to outlast the measurement.
    Tween::moveBy(o, { 1, 0, 0 }, { .duration = 1e6f });
    Tween::fadeTo(o, 0, { .duration = 1e6f });
  }
  Engine::get().step(1.0f / 60);
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    Engine::get().step(1.0f / 60);
    allocations += bench::allocationCount() - before;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  Tween::stopAll(nullptr);
  Engine::reset();
}
BENCHMARK(BM_RunningTweensFrame)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
