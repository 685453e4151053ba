// The forge's level-up tab (tab 0) redrawn over 1,000 held items, under
// each type filter (0 all, 1 weapon, 2 armor, 3 other, 4 fodder) and each
// of the four sort orders: BuildSynTab, then the frame that purges the
// cells it replaced. The bare baseline instantiates as many copies of the
// same cell template as the tab lists and destroys them in one frame.
// "ratio" is the redraw's time over the baseline's (best of the iterations
// each); the goal is at most 3.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "equipment/EquipData.h"
#include "equipment/ForgeTabs.h"
#include "equipment/SynEquipSlot.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameModules.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kItems = 1000;

struct Forge {
  engine::Object* tpl { nullptr };
  engine::Object* list { nullptr };
  Page_Equip_SynTab* tab { nullptr };
};

Forge& forge() {
  static Forge f = [] {
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::Engine::get().setSceneFolder(fs::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::Resources::setRoot(fs::path(CLIENT_ASSETS_DIR) / "resources");
    engine::installEngineModules();
    installGameModules();
    GameData::init();
    PrefabLoader::init();
    TextureLoader::init(engine::Object::create("loader")->addComponent<engine::Component>());
    auto player = std::make_shared<Player>();
    player->equipcount = 2000;
    PlayerData::set(player, false);

    // Pieces of the three kinds and fodder of each kind, five rarities.
    const char* const types[] = { "weapon", "armor", "other" };
    EquipData::List<EquipModel> models;
    for (int i = 0; i < 30; ++i) {
      auto m = std::make_shared<EquipModel>();
      m->id = 1 + i;
      m->type = types[i % 3];
      m->main_type = i % 5 == 4 ? "equipExpUp" : "equip";
      m->grade = 1 + i % 5;
      m->rarity = 11 + i % 5;
      m->image = "equip_" + std::to_string(m->id);
      models.push_back(m);
    }
    EquipData::setModel(models);
    EquipData::List<Equip> held;
    for (int i = 0; i < kItems; ++i) {
      auto e = std::make_shared<Equip>();
      e->id = 1 + i;
      e->equip_id = 1 + (i * 7) % 30;
      e->card_id = i % 9 == 0 ? 1001 : 0;
      e->enhance = i % 21;
      e->count = e->equip_id % 5 == 0 ? 1 + i % 300 : 1;
      held.push_back(e);
    }
    EquipData::setEquipList(held, true);

    Forge out;
    engine::Object* root = engine::Object::create("forge");
    out.tpl = engine::Object::create("synEquipSlot", root);
    out.tpl->setActive(false);
    out.tpl->addComponent<SynEquipSlot>();
    engine::SceneLoader::createExpected(*out.tpl);
    out.list = engine::Object::create("synEquipList", root);
    // The tab's own object stays inactive: only the timed redraw builds.
    engine::Object* tabObject = engine::Object::create("tab0", root);
    tabObject->setActive(false);
    out.tab = tabObject->addComponent<Page_Equip_SynTab>();
    out.tab->synEquipSlot = engine::ObjectHandle(out.tpl);
    out.tab->synEquipList = engine::ObjectHandle(out.list);
    return out;
  }();
  return f;
}

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Copies of the cell template made and destroyed, with the purging frame.
void bareCells(Forge& f, std::size_t n, std::vector<engine::Object*>& made) {
  made.clear();
  for (std::size_t i = 0; i < n; ++i) {
    engine::Object* o = engine::Object::instantiate(*f.tpl, f.list);
    o->setActive(true);
    made.push_back(o);
  }
  for (engine::Object* o : made) engine::destroy(o);
  engine::Engine::get().step(0);
}

void BM_ForgeLevelupTab(benchmark::State& state) {
  Forge& f = forge();
  f.tab->curFilterTab = static_cast<int>(state.range(0));
  f.tab->curSortTab = static_cast<int>(state.range(1));
  f.tab->BuildSynTab();  // warm
  engine::Engine::get().step(0);
  const std::size_t listed = f.tab->listObjEquip.size();
  std::vector<engine::Object*> made;
  made.reserve(listed);
  bareCells(f, listed, made);  // warm
  double bestBuild = std::numeric_limits<double>::max();
  double bestBare = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    f.tab->BuildSynTab();
    engine::Engine::get().step(0);
    const auto t1 = Clock::now();
    state.PauseTiming();
    const auto b0 = Clock::now();
    bareCells(f, listed, made);
    const auto b1 = Clock::now();
    state.ResumeTiming();
    bestBuild = std::min(bestBuild, secondsOf(t1 - t0));
    bestBare = std::min(bestBare, secondsOf(b1 - b0));
  }
  // Cells whose equipment icon was made (the shared icon prefab).
  int icons = 0;
  for (const auto& cell : f.tab->listObjEquip)
    if (cell.get() && cell->slotNew.get()) ++icons;
  state.counters["items"] = static_cast<double>(listed);
  state.counters["icons"] = icons;
  state.counters["build_ms"] = bestBuild * 1e3;
  state.counters["bare_ms"] = bestBare * 1e3;
  state.counters["ratio"] = bestBare > 0 ? bestBuild / bestBare : 0;
}
BENCHMARK(BM_ForgeLevelupTab)
    ->ArgsProduct({ { 0, 1, 2, 3, 4 }, { 0, 1, 2, 3 } })
    ->ArgNames({ "filter", "sort" })
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
