// The battle's per-unit and per-hit asks of the card tables: base stats at
// level and grade, the six research sums and the grade critical values for
// 60 units, and the deployment cost under ten infinite-dungeon buffs with a
// buff pool. "allocs" is heap allocations per call; the goal once warm is
// none.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"

namespace {

// The card ids are 1000 to 1059. buildWorld makes rows for exactly these and runPerCall asks for
// exactly these, so both must keep using this count.
constexpr int kUnits = 60;
const char* const kTypes[] = { "sword", "horse", "spear", "bow", "magic", "shield", "car" };

// The hooks hand out pointers to these three vectors, so they live at namespace scope and outlast
// buildWorld, which clears and refills them on each run.
std::vector<ResearchRow> gResearch;
std::vector<InfiniteBuf> gBufs;
std::vector<int> gPool;

void buildWorld() {
  CardData::reset();
  CardData::List<CardModel> cards;
  CardData::List<ArmyModel> armies;
  CardData::List<ArmyGradeModel> grades;
  CardData::List<CardLevelModel> levels;
  CardData::List<GradeModel> gradeRows;
  CardData::List<WeightModel> weights;
  for (int i = 0; i < kUnits; ++i) {
    auto c = std::make_shared<CardModel>();
    c->id = 1000 + i;
    c->type = "army";
    // Costs cycle through 3 to 6 and grades through 1 to 5; card 1007, for example, is a sword of
    // cost 6 and grade 3.
    c->cost = 3 + i % 4;
    c->grade = 1 + i % 5;
    cards.push_back(c);
    auto a = std::make_shared<ArmyModel>();
    a->card_id = c->id;
    a->type = kTypes[i % 7];
    a->base_atk = 20.0f + static_cast<float>(i);
    a->base_def = 5;
    a->base_hp = 100;
    a->w_atk_table = 1;
    a->w_hp_table = 1;
    a->crit_prob = 5;
    a->crit_power = 150;
    armies.push_back(a);
    // Five rows per card, 300 in all. The critical chance grows with the grade, 0.3 at grade 3,
    // while the critical power stays at 10.
    for (int g = 1; g <= 5; ++g) {
      auto row = std::make_shared<ArmyGradeModel>();
      row->card_id = c->id;
      row->grade = g;
      row->stat_type_0 = "speed";
      row->stat_value_type_0 = "fix";
      row->stat_type_3 = "critProb";
      row->stat_value_type_3 = "ratio";
      row->stat_value_3 = 0.1f * static_cast<float>(g);
      row->stat_type_4 = "critPower";
      row->stat_value_type_4 = "fix";
      row->stat_value_4 = 10;
      grades.push_back(row);
    }
  }
  for (int g = 1; g <= 5; ++g) {
    auto gr = std::make_shared<GradeModel>();
    gr->type = "army";
    gr->grade = g;
    gr->max_level = 10 * g;
    gradeRows.push_back(gr);
    // Every grade gets all 50 levels, even beyond its max_level. The stats benchmark asks for
    // level 25 at grade 3, which is inside that grade's limit of 30 and has an inc_rate of 2.25.
    for (int l = 1; l <= 50; ++l) {
      auto lr = std::make_shared<CardLevelModel>();
      lr->type = "army";
      lr->grade = g;
      lr->level = l;
      lr->inc_rate = 1.0f + 0.05f * static_cast<float>(l);
      levels.push_back(lr);
    }
  }
  for (int l = 0; l <= 10; ++l) {
    auto w = std::make_shared<WeightModel>();
    w->id = 1;
    w->level = l;
    w->value = 1.0f + 0.1f * static_cast<float>(l);
    weights.push_back(w);
  }
  CardData::setModel(cards);
  CardData::setArmyModel(armies);
  CardData::setArmyGradeModel(grades);
  CardData::setCardLevelModel(levels);
  CardData::setCardMaxModel(gradeRows);
  CardData::setWeightModel(weights);

  gResearch.clear();
  const char* words[] = { "atkFix", "atkRatio", "defFix", "defRatio", "hpFix", "hpRatio" };
  // Every fourth row is for "all", six of the 24. Those indexes are even, so they only meet the
  // Fix words; the Ratio words always go to a single type, as row 9 gives "spear" with "defRatio".
  for (int i = 0; i < 24; ++i)
    gResearch.push_back({ i % 4 == 0 ? "all" : kTypes[i % 7], words[i % 6], 0.5f });
  gBufs.clear();
  const char* targets[] = { "all", "bow", "card", "sword", "skill" };
  // Rows 0, 3, 6 and 9 change "atk", the other six "cost", with up and down alternating. The
  // closing 7 is the same number the pool hook below answers to.
  for (int i = 0; i < 10; ++i)
    gBufs.push_back(
        { targets[i % 5], i % 3 == 0 ? "atk" : "cost", i % 2 ? "up" : "down", 1.5f, 7 });
  gPool.clear();
  // Twenty ids, 1000, 1003 and so on to 1057, so one card in three is in the pool and both
  // outcomes of a membership test occur.
  for (int i = 0; i < 20; ++i) gPool.push_back(1000 + 3 * i);
  CardHooks& hooks = CardHooks::get();
  hooks.playerResearchRows = [] { return &gResearch; };
  hooks.infiniteBufModelList = [] { return &gBufs; };
  hooks.infBufCharList = [](int poolId) -> const std::vector<int>* {
    return poolId == 7 ? &gPool : nullptr;
  };
}

// Builds the tables, asks once for every card uncounted, then measures. The callable is a template
// parameter, so it is called directly without a std::function wrapper, and it must return
// something that adds to a float.
template <class F>
void runPerCall(benchmark::State& state, F&& ask) {
  buildWorld();
  float sink = 0;
  for (int i = 0; i < kUnits; ++i) sink += ask(1000 + i);  // warm
  std::size_t calls = 0;
  // Taken after the warm pass, so whatever is built on a card's first ask is not counted.
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) {
    for (int i = 0; i < kUnits; ++i) sink += ask(1000 + i);
    // One iteration is 60 asks, so the printed time is for all 60, while "allocs" and the item
    // rate are per ask. Three allocations in an iteration would show as 0.05.
    calls += kUnits;
  }
  benchmark::DoNotOptimize(sink);
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(calls));
  state.SetItemsProcessed(static_cast<std::int64_t>(calls));
}

void BM_BaseStats(benchmark::State& state) {
  runPerCall(state, [](int id) {
    auto a = CardData::getArmyModel(id);
    return a->getAttack(25, 3, false, false, false) + a->getHp(25, 3, false, false, false) +
           a->getDefence(25, 3, false, false, false) + a->getAttackPlus(25, 3);
  });
}
BENCHMARK(BM_BaseStats);

// One ask is the model lookup and all six sums together, so "allocs" covers the group and not a
// single sum.
void BM_ResearchSums(benchmark::State& state) {
  runPerCall(state, [](int id) {
    auto a = CardData::getArmyModel(id);
    return a->getResearchAtkFixPlus() + a->getResearchAtkRatioPlus() + a->getResearchDefFixPlus() +
           a->getResearchDefRatioPlus() + a->getResearchHpFixPlus() + a->getResearchHpRatioPlus();
  });
}
BENCHMARK(BM_ResearchSums);

void BM_CritValues(benchmark::State& state) {
  runPerCall(state, [](int id) {
    auto a = CardData::getArmyModel(id);
    return a->GetCritProb(3) + a->GetCritPower(3);
  });
}
BENCHMARK(BM_CritValues);

void BM_CostUnderTenBuffs(benchmark::State& state) {
  runPerCall(state,
             [](int id) { return static_cast<float>(CardData::getModel(id)->getCost(true)); });
}
BENCHMARK(BM_CostUnderTenBuffs);

}  // namespace

BENCHMARK_MAIN();
