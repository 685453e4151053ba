// The battle's hot paths on the scene side: a pool round trip (Get and Free
// of a lane object, as every spawn, hit effect and text does), the pool
// look-up by name alone, and the spawn script's per-tick check over a
// 20-line script. Time and heap allocations per call once warm. The round
// trip's allocations are the engine's activation and deactivation of an
// object with children (it walks a snapshot of the children); the pool's
// own look-up and idle lists allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

void BM_PoolGetFree(benchmark::State& state) {
  engine::Engine::get().reset();
  engine::Object* templates = engine::Object::create("templates");
  templates->setActive(false);
  std::vector<engine::ObjectHandle> pool;
  for (const char* key : { "SpineObject", "HpBarObject", "debuff", "Buff_Bottom", "TextObject" }) {
    engine::Object* t = engine::Object::create(key, templates);
    engine::Object::create("Cond", t);
    pool.emplace_back(t);
  }
  engine::Object* holder = engine::Object::create("pools");
  holder->setActive(false);
  auto* manager = holder->addComponent<DefenceObjectPoolManager>();
  manager->poolObj = pool;
  holder->setActive(true);
  engine::Object* layer = engine::Object::create("유닛레이어");
  // Warm: each pool has held as many objects as the loop takes at once.
  std::vector<engine::Object*> live;
  for (int i = 0; i < 8; ++i) live.push_back(manager->Get("SpineObject"));
  for (engine::Object* o : live) manager->Free(o);
  live.clear();
  live.reserve(8);

  std::size_t allocs = 0;
  std::size_t calls = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < 8; ++i) {
      engine::Object* o = manager->Get("SpineObject");
      o->setParent(layer, false);
      live.push_back(o);
    }
    for (engine::Object* o : live) manager->Free(o);
    live.clear();
    allocs += bench::allocationCount() - before;
    calls += 8;
  }
  state.counters["allocs/roundtrip"] = static_cast<double>(allocs) / static_cast<double>(calls);

  // The look-up alone: a known name, a name without pool, the idle count.
  std::size_t lookupAllocs = 0;
  const std::size_t before = bench::allocationCount();
  for (int i = 0; i < 1000; ++i) {
    benchmark::DoNotOptimize(manager->isPool("HpBarObject"));
    benchmark::DoNotOptimize(manager->Get("summon_unit9"));
    benchmark::DoNotOptimize(manager->idleCount("SpineObject"));
  }
  lookupAllocs = bench::allocationCount() - before;
  state.counters["allocs/lookup"] = static_cast<double>(lookupAllocs) / 3000.0;
  engine::Engine::get().reset();
}
BENCHMARK(BM_PoolGetFree);

void BM_ScriptCheck(benchmark::State& state) {
  std::string script;
  for (int g = 1; g <= 20; ++g) {
    if (!script.empty()) script += '\n';
    script += "@" + std::to_string(g) + "#" + std::to_string(1 + g % 3) + "/A" +
              std::to_string(1000 + g) + ",1:A" + std::to_string(2000 + g) + ",2/T," +
              std::to_string(g * 5) + "~-1|H,0~50/#30~40,5,-1";
  }
  BattleRandom::seed(1);
  DefenceScriptControl::parse(script);
  DefenceScriptControl::enemyCastlePercent = [] { return 80; };
  int step = 0;
  std::size_t allocs = 0;
  std::size_t cards = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    auto out = DefenceScriptControl::check(static_cast<float>(++step % 20000) / 10.0f);
    cards += out.size();
    benchmark::DoNotOptimize(out);
    allocs += bench::allocationCount() - before;
  }
  state.counters["allocs/tick"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["cards/tick"] =
      static_cast<double>(cards) / static_cast<double>(state.iterations());
  DefenceScriptControl::reset();
}
BENCHMARK(BM_ScriptCheck);

}  // namespace

BENCHMARK_MAIN();
