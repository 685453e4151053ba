// A frame of the shipped tower scene "scTower" on a tower of 100 floors, not
// joined, with the difficulty chooser shown (its counter calls the page
// back every frame) against the same frame with the chooser hidden: the
// chooser should cost at most a fifth more, and no allocation while its
// value stays (release build). "ratio" is the quotient of the best frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "modes/tower/Page_Tower.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerMain.h"
#include "shell/GameModules.h"
#include "shell/SceneControl.h"
#include "title/PrefabLoader.h"

namespace {

using engine::Engine;

constexpr int kFloors = 100;

// The best of `rounds` batches of 1,000 frames, a frame's share in µs: a
// frame alone is below the clock's grain.
double bestFrameMicros(int rounds) {
  constexpr int kBatch = 1000;
  Engine& e = Engine::get();
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) e.step(1.0f / 60);
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count() / kBatch);
  }
  return best;
}

// Tower 1 of 100 floors with three levels; a tower not joined, level 2
// cleared, so that the chooser runs from 1 to 3.
void towerTables() {
  auto top = std::make_shared<TowerModel>();
  top->id = 1;
  top->last = kFloors;
  top->req_key = 1;
  TowerLogic::initTowerModel({ top });
  TowerLogic::List<TowerInfoModel> floors;
  for (int s = 1; s <= kFloors; ++s) {
    auto f = std::make_shared<TowerInfoModel>();
    f->tower_id = 1;
    f->seq = s;
    f->silver = 10 * s;
    f->medal = s;
    floors.push_back(f);
  }
  TowerLogic::initTowerInfo(floors);
  TowerLogic::List<TowerEnhanceNum> levels;
  for (int id = 1; id <= 3; ++id) {
    auto l = std::make_shared<TowerEnhanceNum>();
    l->id = id;
    l->first_reward_code = "s0*" + std::to_string(100 * id);
    l->power_rate = 1 + 0.1f * static_cast<float>(id);
    l->reward0_rate = l->reward1_rate = 1;
    levels.push_back(l);
  }
  TowerLogic::SetTowerEnhanceNum(levels);
  auto run = std::make_shared<PlayerTower>();
  run->last_enhance = 1;
  run->clear = 2;
  run->key_point = 5;
  TowerLogic::setPlayerTower(run, true);
}

Page_Tower* loadTower() {
  Engine::reset();
  engine::installEngineModules();
  installGameModules();
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  PrefabLoader::init();
  SceneControl::isInit = true;
  towerTables();
  Engine& e = Engine::get();
  e.setSceneFolder(CLIENT_ASSETS_DIR "/scenes");
  auto op = e.loadScene("scTower");
  for (int i = 0; i < 10 && !op->isDone(); ++i) e.step(1.0f / 60);
  if (op->failed()) return nullptr;
  for (int i = 0; i < 5; ++i) e.step(1.0f / 60);
  TowerMain* root = TowerMain::instance.get();
  return root ? root->tPage.get() : nullptr;
}

void BM_TowerFrameChooser(benchmark::State& state) {
  Page_Tower* page = loadTower();
  if (!page || page->base_slots.size() != static_cast<std::size_t>(kFloors)) {
    state.SkipWithError("scTower did not load with its floors");
    Engine::reset();
    return;
  }
  Engine& e = Engine::get();
  engine::Object* chooser = page->stageSelect.get();
  const bool active = state.range(0) != 0;
  chooser->setActive(active);
  for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
  const std::size_t before = bench::allocationCount();
  for (auto _ : state) e.step(1.0f / 60);
  state.counters["allocs"] = benchmark::Counter(double(bench::allocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  chooser->setActive(false);
  for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
  const double hidden = bestFrameMicros(40);
  chooser->setActive(true);
  for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
  const double shown = bestFrameMicros(40);
  state.counters["hidden_us"] = hidden;
  state.counters["shown_us"] = shown;
  state.counters["ratio"] = shown / hidden;
  Engine::reset();
  TowerLogic::reset();
}
BENCHMARK(BM_TowerFrameChooser)->Arg(0)->Arg(1)->ArgName("chooser")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
