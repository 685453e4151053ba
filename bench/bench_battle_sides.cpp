// The battle's hot paths on the sides' and units' side: a buff put on and
// taken off a unit (every skill, trait and totem pulse does this), a base
// buff made and ended, the per-frame re-sort of a full lane of 250 units
// with a few out of place, and an effective stat read. Time and heap
// allocations per call once warm: buff records and list nodes come from
// free lists, so a warm cycle allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

std::shared_ptr<DUnit> unitAt(DMBase& side, float x) {
  engine::Object* o = engine::Object::create("SpineObject");
  o->setPosition({ x, 0, 0 });
  auto u = std::make_shared<DUnit>(o, &side);
  u->unitType = DUnit::UnitType::Unit;
  return u;
}

void report(benchmark::State& state, std::size_t allocs, std::size_t calls, const char* name) {
  state.counters[name] = static_cast<double>(allocs) / static_cast<double>(calls);
}

void BM_UnitBuffOnOff(benchmark::State& state) {
  engine::Engine::get().reset();
  BattleModule::reset();
  DMBase side(true);
  auto u = unitAt(side, 0);
  auto row = std::make_shared<TraitModel>();
  u->traitList.emplace_back(u.get(), row, 0);
  DTrait* trait = &u->traitList.back();
  auto cycle = [&] {
    u->setSkillStat("buff", "AtkUp", 5, 0.2f, trait, "", nullptr, true);
    u->setSkillStat("debuff", "DefDown", 5, 0.1f, nullptr, "DefDown", nullptr, true);
    u->removeSkillStat("buff", DUnit::Stat::Attack, 0.2f);
    u->removeSkillStat("debuff", DUnit::Stat::Defence, 0.1f);
    u->buffList.clear();
  };
  cycle();
  std::size_t allocs = 0, calls = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    cycle();
    allocs += bench::allocationCount() - before;
    ++calls;
  }
  report(state, allocs, calls, "allocs/cycle");
}
BENCHMARK(BM_UnitBuffOnOff);

void BM_BaseBuffMadeAndEnded(benchmark::State& state) {
  engine::Engine::get().reset();
  BattleModule::reset();
  DMBase side(true);
  auto row = std::make_shared<TraitModel>();
  std::size_t allocs = 0, calls = 0;
  for (int warm = 0; warm < 2; ++warm) {
    auto u = unitAt(side, 0);
    u->traitList.emplace_back(u.get(), row, 0);
    side.setBaseBuffStat("BaseBuff", "AtkUp", 0, 0.1f, &u->traitList.back());
    u.reset();
    side.updateBaseBuff();
  }
  auto u = unitAt(side, 0);
  u->traitList.emplace_back(u.get(), row, 0);
  DTrait* trait = &u->traitList.back();
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    side.setBaseBuffStat("BaseBuff", "AtkUp", 0, 0.1f, trait);
    side.setBaseBuffStat("BaseDebuff", "DefDown", 0, 0.1f, trait);
    side.updateBaseBuff();
    side.baseBuffList.clear();
    side.baseBuffStat.fill(0);
    allocs += bench::allocationCount() - before;
    ++calls;
  }
  report(state, allocs, calls, "allocs/cycle");
}
BENCHMARK(BM_BaseBuffMadeAndEnded);

void BM_LaneSortAll(benchmark::State& state) {
  engine::Engine::get().reset();
  BattleModule::reset();
  DMBase side(true);
  std::vector<std::shared_ptr<DUnit>> units;
  for (int i = 0; i < 250; ++i) {
    units.push_back(unitAt(side, static_cast<float>(i) * 0.1f));
    side.addUnit(units.back());
  }
  std::size_t allocs = 0, calls = 0;
  int frame = 0;
  for (auto _ : state) {
    // Five units step forward each frame, as walking units do.
    for (int k = 0; k < 5; ++k) {
      engine::Object* o =
          units[static_cast<std::size_t>((frame * 7 + k * 31) % 250)]->getSpineObject();
      engine::Vec3 p = o->position();
      p.x += 0.35f;
      o->setPosition(p);
    }
    ++frame;
    const std::size_t before = bench::allocationCount();
    side.sortAll();
    allocs += bench::allocationCount() - before;
    ++calls;
  }
  report(state, allocs, calls, "allocs/frame");
}
BENCHMARK(BM_LaneSortAll);

void BM_GetStat(benchmark::State& state) {
  engine::Engine::get().reset();
  BattleModule::reset();
  DMBase side(true);
  auto u = unitAt(side, 0);
  u->stat[DUnit::Stat::Attack] = 100;
  u->buffStat[DUnit::Stat::Attack] = 0.3f;
  side.baseBuffStat[DUnit::Stat::Attack] = 0.1f;
  for (auto _ : state) benchmark::DoNotOptimize(u->getStat(DUnit::Stat::Attack));
}
BENCHMARK(BM_GetStat);

}  // namespace

BENCHMARK_MAIN();
