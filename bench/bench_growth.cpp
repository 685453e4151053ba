// The lord buff table and the six research sums per army, as a battle's
// unit set-up and the card screens ask them: 60 army rows, 20 lords (all
// open, half of them of a covering kind), 24 held researches. Time and
// heap allocations per call once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "cards/ArmyModel.h"
#include "cards/CardHooks.h"
#include "growth/GrowthModule.h"
#include "growth/LordData.h"
#include "growth/PlayerLordData.h"
#include "growth/ResearchData.h"

namespace {

// Paired by index with kSubs: a row takes both entries at i % 7. The divisors are written out as 7
// here and 6 for kStats and kKeys, so a longer or shorter array needs its divisors changed too.
const char* const kTypes[] = { "sword", "horse", "spear", "bow", "magic", "shield", "car" };
const char* const kSubs[] = { "one_hand", "pierce_horse", "axe_spear", "long_bow",
                              "fire",     "shield",       "bomb" };
const char* const kStats[] = { "AtkUp", "HpUp", "DefUp", "AtkSpdUp", "CritUp", "CritPowerUp" };
const char* const kKeys[] = { "atkRatio", "atkFix", "defRatio", "defFix", "hpRatio", "hpFix" };

// Card ids run from 1000 to 1059, which takes in the four ids that setup() lists for its "id_list"
// lords. Row 10, for example, is card 1010, type "bow", sub type "long_bow".
std::vector<ArmyModel> armies() {
  std::vector<ArmyModel> out(60);
  for (int i = 0; i < 60; ++i) {
    out[i].card_id = 1000 + i;
    out[i].type = kTypes[i % 7];
    out[i].sub_type = kSubs[i % 7];
  }
  return out;
}

// Called at the start of each benchmark body, which the library may run several times with growing
// iteration counts; the reset comes first so that each run starts from the same tables.
void setup() {
  GrowthModule::reset();
  GrowthModule::install();
  std::vector<std::shared_ptr<LordMainModel>> mains;
  std::vector<std::shared_ptr<LordLevelModel>> levels;
  std::vector<std::shared_ptr<PlayerLord>> lords;
  for (int id = 1; id <= 20; ++id) {
    auto m = std::make_shared<LordMainModel>();
    m->lord_id = id;
    // Five lords fall to each case, so the four kinds of target weigh equally in the table's cost.
    switch (id % 4) {
      case 0:
        m->type = "none";
        break;
      case 1:
        m->type = "army_type";
        // Two types in one comma-separated value: lord 9 gets "spear,bow".
        m->type_value = std::string(kTypes[id % 7]) + ",bow";
        break;
      case 2:
        m->type = "army_sub_type";
        m->type_value = kSubs[id % 7];
        break;
      default:
        m->type = "id_list";
        m->type_value = "1001,1010,1020,1030";
        break;
    }
    mains.push_back(m);
    for (int level = 1; level <= 5; ++level) {
      auto l = std::make_shared<LordLevelModel>();
      l->lord_id = id;
      l->lord_level = level;
      l->stat_type = kStats[id % 6];
      l->stat_ratio_type = id % 2 ? "ratio" : "add";
      l->stat_value = 0.01f * level;
      l->selected_stat_value = 0.02f * level;
      levels.push_back(l);
    }
    auto p = std::make_shared<PlayerLord>();
    p->lord_id = id;
    // Stays within 1 to 5, the levels given rows above: lord 7 is at level 3, whose row holds
    // 0.03, or 0.06 as the selected value.
    p->lord_level = 1 + id % 5;
    p->open_state = 2;
    p->selected = id == 3 ? 1 : 0;
    lords.push_back(p);
  }
  LordData::setLordMainModels(mains);
  LordData::setLordLevelModels(levels);
  PlayerLordData::setData(lords);

  std::vector<std::shared_ptr<ResearchModel>> rows;
  std::vector<std::shared_ptr<Research>> held;
  for (int id = 1; id <= 24; ++id) {
    // Level 0 has a row with effect 0, though the held levels below start at 1.
    for (int level = 0; level <= 3; ++level) {
      auto r = std::make_shared<ResearchModel>();
      r->id = id;
      r->level = level;
      // Every fourth research is for "all", the others for one type: research 12 gives "all" and
      // "atkRatio", research 1 "horse" and "atkFix".
      r->value1 = id % 4 == 0 ? "all" : kTypes[id % 7];
      r->value2 = kKeys[id % 6];
      r->effect = 0.01f * level;
      rows.push_back(r);
    }
    auto h = std::make_shared<Research>();
    h->research_id = id;
    h->level = 1 + id % 3;
    held.push_back(h);
  }
  ResearchData::setModel(rows);
  ResearchData::setResearchList(held, true);
}

void BM_LordBuffTablePerArmy(benchmark::State& state) {
  setup();
  const std::vector<ArmyModel> list = armies();
  float sink = 0;
  std::size_t allocs = 0;
  for (auto _ : state) {
    // Read inside the loop, so the allocations of setup() and armies() stay out of the count.
    const std::size_t before = bench::allocationCount();
    for (const ArmyModel& a : list) {
      // One table is built per army and both lookups read it, so the figures cover a build plus
      // two reads.
      const LordBuffDict d = LordData::getLordBuffDict(a, true);
      sink += LordData::getLordBuff(d, LordLevelStatType::AtkUp, LordLevelStatRatioType::ratio);
      sink += LordData::getLordBuff(d, LordLevelStatType::HpUp, LordLevelStatRatioType::add);
    }
    allocs += bench::allocationCount() - before;
  }
  // Uses the sum, so the compiler can't drop the lookups as dead code.
  benchmark::DoNotOptimize(sink);
  state.counters["allocs/army"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations() * list.size());
  // Rate and invert together turn armies per second into seconds per army: 60 armies in 30
  // microseconds give 5e-7, which the console shows as 500n.
  state.counters["ns/army"] =
      benchmark::Counter(static_cast<double>(state.iterations() * list.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LordBuffTablePerArmy);

// An "army" in these counters means all six sums together, not one of them.
void BM_SixResearchSumsPerArmy(benchmark::State& state) {
  setup();
  const std::vector<ArmyModel> list = armies();
  float sink = 0;
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    for (const ArmyModel& a : list)
      sink += a.getResearchAtkFixPlus() + a.getResearchAtkRatioPlus() + a.getResearchDefFixPlus() +
              a.getResearchDefRatioPlus() + a.getResearchHpFixPlus() + a.getResearchHpRatioPlus();
    allocs += bench::allocationCount() - before;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["allocs/army"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations() * list.size());
  state.counters["ns/army"] =
      benchmark::Counter(static_cast<double>(state.iterations() * list.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SixResearchSumsPerArmy);

}  // namespace

BENCHMARK_MAIN();
