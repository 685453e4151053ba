// The battle interface's share of a frame. BM_InterfaceFrame/N: the HUD's
// per-frame work (clock, money bar, five hand covers, castle checks) with N
// lane units standing in the scene, plus the engine step. BM_Numbers/N: a
// frame that makes N floating numbers and steps until they have faded and
// been parked; warm, the numbers are recycled, so no objects are made.
// "allocs" counts heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/BattleUiModule.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/NumObject.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"

namespace {

// Brings up a fresh battle for either benchmark. The library may call a benchmark function several
// times while it settles on an iteration count, and the state here is static, so everything is
// reset first and no run inherits cards, bases or interface objects from the one before. The
// modules and the scene folder are set before the scene is asked for.
void setUpBattle() {
  engine::Engine::reset();
  BattleModule::reset();
  BattleUiModule::reset();
  CardData::reset();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::installEngineModules();
  BattleUiModule::install();
  GradeStarMaker::registerType();
  engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
  InterDefence::type = InterDefence::DefenceType::DEFENCE;
  InterDefence::defenceType = 1;
  DefenceMain::base1 = std::make_shared<DMBase>(true);
  DefenceMain::base2 = std::make_shared<DMBase>(false);
  DefenceMain::setDefenceState(DefenceMain::DefenceState::Play);
  auto op = engine::Engine::get().loadScene("scDefence");
  // Loading is finished by stepping the engine: the loop stops as soon as the operation reports
  // done and gives up after 20 steps, a third of a simulated second.
  for (int i = 0; i < 20 && !op->isDone(); ++i) engine::Engine::get().step(1.0f / 60.0f);
  // The scene root resets the controller when it is made.
  DefenceMain::setDefenceState(DefenceMain::DefenceState::Play);
  DefenceUI::prepare();
}

void BM_InterfaceFrame(benchmark::State& state) {
  setUpBattle();
  CardData::List<CardModel> rows;
  for (int id = 1; id <= 7; ++id) {
    auto row = std::make_shared<CardModel>();
    row->id = id;
    row->type = "army";
    row->cost = id;
    rows.push_back(row);
  }
  CardData::setModel(rows);
  std::vector<DefenceCard> deck;
  // The ids match the seven card rows set just above, so every deck entry has a row behind it.
  for (int id = 1; id <= 7; ++id) deck.emplace_back(id, 1, 0);
  DefenceDeck::setDeck(deck, false);
  BattleUiHooks& ui = BattleUiHooks::get();
  // Hand entries may be null, queue entries are held by value. Both loops bind by reference, so
  // registerCard gets the deck's own card and not a loop copy.
  for (auto& [i, c] : DefenceDeck::hand)
    if (c) ui.registerCard(*c);
  for (auto& c : DefenceDeck::q) ui.registerCard(c);
  engine::Object* layer = engine::Object::create("유닛레이어");
  for (int i = 0; i < state.range(0); ++i) engine::Object::create("unit", layer);
  engine::Engine::get().step(1.0f / 60.0f);
  ui.initCard();
  float remaining = 180;
  DMBase& left = *DefenceMain::base1;
  // Clock and money move on every call, so the interface is handed new values each time. Money
  // climbs from 0 past 10 in about 1000 frames and then starts over; the clock wraps to 180 once
  // it drops below 1.
  auto frame = [&] {
    remaining -= 1.0f / 60.0f;
    if (remaining < 1) remaining = 180;
    left.money += 0.01f;
    if (left.money > 10) left.money = 0;
    ui.updateTime(remaining);
    ui.updateMoney(left.money, 10);
    ui.checkCastleButtons();
    DefenceDeck::refreshCard();
    engine::Engine::get().step(1.0f / 60.0f);
  };
  // Ten simulated seconds run uncounted, adding about 6 money, so first-use allocations stay out
  // of the figure.
  for (int i = 0; i < 600; ++i) frame();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    frame();
    allocs += bench::allocationCount() - before;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InterfaceFrame)->Arg(500);

void BM_Numbers(benchmark::State& state) {
  setUpBattle();
  engine::Object* layer = engine::Object::create("유닛레이어");
  const int n = static_cast<int>(state.range(0));
  // With n = 200 the values run from 0 to 7363, giving one to four digits, and the four types take
  // turns. The 40 steps cover two thirds of a second.
  auto wave = [&] {
    for (int i = 0; i < n; ++i)
      NumObject::make(layer, { 0.01f * i, 2, 0 }, i * 37, static_cast<NumObject::NumType>(i % 4));
    for (int f = 0; f < 40; ++f) engine::Engine::get().step(1.0f / 60.0f);
  };
  wave();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    wave();
    allocs += bench::allocationCount() - before;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  // Read once after the last wave, so it is the layer's child count at that moment and not a sum
  // over waves.
  state.counters["objects"] = static_cast<double>(layer->children().size());
}
BENCHMARK(BM_Numbers)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
