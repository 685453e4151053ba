// The battle's hot paths on the scene side: a pool round trip (Get and Free
// of a lane object, as every spawn, hit effect and text does), the pool
// look-up by name alone, and the spawn script's per-tick check over a
// 20-line script. Time and heap allocations per call once warm. The round
// trip's allocations are the engine's activation and deactivation of an
// object with children (it walks a snapshot of the children); the pool's
// own look-up and idle lists allocate nothing once warm. Skill casts: a
// buff cast on a 30-unit side and an area attack's damage step over 60
// units.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/SkillModel.h"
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

// Two sides of n lane objects each (castle-built units made soldiers).
struct Lane {
  explicit Lane(int n) {
    engine::Engine::get().reset();
    InterDefence::type = InterDefence::DefenceType::DEFENCE;
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::base1->oppo = DefenceMain::base2;
    DefenceMain::base2->oppo = DefenceMain::base1;
    for (int side = 0; side < 2; ++side) {
      DMBase& b = side == 0 ? *DefenceMain::base1 : *DefenceMain::base2;
      for (int i = 0; i < n; ++i) {
        engine::Object* o = engine::Object::create("unit");
        o->setPosition({ (side == 0 ? -1.0f : 1.0f) * static_cast<float>(i % 20), 0, 0 });
        auto u = std::make_shared<DUnit>(o, &b);
        u->unitType = DUnit::UnitType::Unit;
        u->hp = u->maxHp = 1e12f;
        b.addUnit(u);
      }
    }
  }
  ~Lane() {
    DefenceMain::base1.reset();
    DefenceMain::base2.reset();
    engine::Engine::get().reset();
  }
};

void BM_SkillBuffCast(benchmark::State& state) {
  Lane lane(30);
  auto skill = std::make_shared<SkillModel>();
  skill->type = "buff";
  skill->effect = "AtkUp";
  skill->target = "AllyHead";
  skill->target_sub = "all";
  skill->image = "powerup";
  skill->base_num = 0.1f;
  skill->duration = 5;
  DMBase& side = *DefenceMain::base1;
  auto clear = [&side] {
    for (DUnit* u = side.headUnit.get(); u; u = u->nextUnit.get()) {
      u->buffList.clear();
      u->buffStat.fill(0);
    }
  };
  [[maybe_unused]] const DSkill warm(side, skill, DefenceCard(0, 1, 0));
  clear();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    [[maybe_unused]] const DSkill cast(side, skill, DefenceCard(0, 1, 0));
    allocs += bench::allocationCount() - before;
    clear();
  }
  state.counters["allocs/cast"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkillBuffCast);

void BM_SkillAreaDamage(benchmark::State& state) {
  Lane lane(60);
  auto skill = std::make_shared<SkillModel>();
  skill->type = "attack";
  skill->effect = "Attack";
  skill->target = "OppoHead";
  skill->target_sub = "on";
  skill->image = "fireball";
  skill->effect_range = 30;
  skill->base_num = 1;
  auto eff = std::make_shared<DSkillEff>(*DefenceMain::base1, skill, DefenceCard(0, 1, 0), 0.0f,
                                         0.0f, 0.0f);
  eff->doSkillEffect();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    eff->doSkillEffect();
    allocs += bench::allocationCount() - before;
  }
  state.counters["allocs/step"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkillAreaDamage);

}  // namespace

BENCHMARK_MAIN();
