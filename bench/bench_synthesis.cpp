// The synthesis popup's material list: BuildRight over 500 candidate cards
// (each an "army_slot" tile, bound, built and scaled), against making and
// dropping 500 bare copies of the same template ("list_ratio", best of the
// iterations each; goal at most 3). And a frame with those 500 tiles shown
// against a frame with 500 copies that carry the same components but the
// tile's ("frame_ratio"; goal at most 1.5): the tiles read the keyboard
// once a frame for the focused one only, not each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisPopup.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

// This count sizes both sides of each comparison: buildWorld makes this many owned cards for the
// popup to list, and bareCopies makes this many template copies to measure against. The popup
// decides for itself how many cards become tiles, so the "tiles" counter shows whether the two
// sides really match.
constexpr int kCards = 500;
// Indexed with i % 7 in buildWorld, so the array must keep at least seven entries. Over 500 cards
// the first three types get 72 each and the other four 71.
const char* const kTypes[] = { "sword", "horse", "spear", "bow", "magic", "shield", "car" };

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The engine, card tables and loaders are static state shared by the whole process, so each
// benchmark calls this first to start from the same world. The resets come before any setup, and
// the resource root is set before the prefab and texture loaders are initialised.
void buildWorld() {
  engine::Engine::reset();
  CardData::reset();
  SynthesisData::reset();
  TextureLoader::reset();
  PrefabLoader::reset();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::installEngineModules();
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  ArmyInfoSlot::registerType();
  PrefabLoader::init();
  engine::Object* host = engine::Object::create("Game");
  TextureLoader::init(host->addComponent<engine::Component>());
  CardData::List<CardModel> rows;
  CardData::List<ArmyModel> armies;
  CardData::List<Card> owned;
  for (int i = 0; i < kCards; ++i) {
    auto row = std::make_shared<CardModel>();
    row->id = 10000 + i;
    row->type = "army";
    // Grades alternate between 1 and 2, both below the card_grade of 3 that makePopup gives its
    // recipe.
    row->grade = 1 + i % 2;
    row->cost = 3 + i % 4;
    row->name1 = "ID_CARD_NAME_" + std::to_string(row->id);
    rows.push_back(row);
    auto army = std::make_shared<ArmyModel>();
    army->card_id = row->id;
    army->type = kTypes[i % 7];
    armies.push_back(army);
    auto card = std::make_shared<Card>();
    card->card_id = row->id;
    card->level = 1 + i % 20;
    card->grade = row->grade;
    // Runs from 5 to 11, so it stays between prev_exp (5) and next_exp (20); card 6, for example,
    // has 11.
    card->exp = 5 + i % 7;
    card->prev_exp = 5;
    card->next_exp = 20;
    owned.push_back(card);
  }
  CardData::setModel(rows);
  CardData::setArmyModel(armies);
  // Ids run from 10000 to 10499 without repeats, so no card replaces another under its key and the
  // collection ends with 500 entries.
  for (const auto& card : owned) CardData::dict.set(card->card_id, card);
  CardData::chkMakeDeployMap();
}

struct Screen {
  engine::Object* root { nullptr };
  engine::Object* list { nullptr };
  SynthesisPopup* popup { nullptr };
};

// Assembles the popup under an inactive root, so the component has its list transform before it is
// first shown. The caller must have run buildWorld, and still has to call BuildRight to fill the
// list.
Screen makePopup() {
  Screen s;
  s.root = engine::Object::create("synthesis");
  s.root->setActive(false);
  s.list = engine::Object::create("content", s.root);
  s.popup = s.root->addComponent<SynthesisPopup>();
  s.popup->trMaterialTransform = engine::ObjectHandle(s.list);
  auto recipe = std::make_shared<SynthesisModel>();
  recipe->id = 1;
  recipe->card_grade = 3;
  recipe->card_type = "sword";
  recipe->need_point = 1000;
  s.root->setActive(true);
  // After the showing, which reads the recipe from the popup's argument.
  s.popup->selectModel = recipe;
  return s;
}

// 500 copies of the tile template, with or without the tile component.
std::vector<engine::Object*> bareCopies(engine::Object* parent, bool dropTile) {
  // Loaded once and reused for every copy, so the bare side pays for instantiation and not for 500
  // template lookups.
  const auto tile = PrefabLoader::load("army_slot");
  std::vector<engine::Object*> out;
  for (int i = 0; i < kCards; ++i) {
    engine::Object* o = tile->instantiate(parent);
    if (dropTile)
      if (auto* t = o->getComponent<ArmyInfoSlot>()) engine::destroy(t);
    out.push_back(o);
  }
  return out;
}

void step() {
  engine::Engine::get().step(1.f / 60.f);
}

// Each pass times one BuildRight and then one drop-and-copy of the bare tiles, back to back, so
// both see similar machine conditions. An untimed build beforehand keeps first-use costs out of
// the measured ones.
void BM_SynthesisMaterialList(benchmark::State& state) {
  buildWorld();
  Screen s = makePopup();
  engine::Object* bareParent = engine::Object::create("bare");
  s.popup->BuildRight();  // warm
  step();
  double bestList = std::numeric_limits<double>::max();
  double bestBare = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.popup->BuildRight();
    // The frame is timed together with the build, so work the build leaves to the next step is
    // counted too. The bare side ends with the same step to keep the comparison even.
    step();
    const auto t1 = Clock::now();
    state.PauseTiming();
    const auto b0 = Clock::now();
    // From the second pass on this drops the 500 copies the pass before left, which puts the cost
    // of dropping inside the bare time.
    bareParent->destroyChildren();
    // False keeps the tile component on the copies, so the two sides differ in what the popup does
    // with a tile and not in the template's parts.
    bareCopies(bareParent, false);
    step();
    const auto b1 = Clock::now();
    state.ResumeTiming();
    bestList = std::min(bestList, secondsOf(t1 - t0));
    bestBare = std::min(bestBare, secondsOf(b1 - b0));
  }
  state.counters["tiles"] = static_cast<double>(s.popup->curMaterialListItem.size());
  state.counters["list_ms"] = bestList * 1e3;
  state.counters["bare_ms"] = bestBare * 1e3;
  state.counters["list_ratio"] = bestBare > 0 ? bestList / bestBare : 0;
}
// Few iterations: each one also times the bare copies outside the measure.
BENCHMARK(BM_SynthesisMaterialList)->Unit(benchmark::kMillisecond)->Iterations(5);

// Shows the tiles and the bare copies in turn, never both during a timed frame. Each pass runs
// four frames, and only the first and third are timed.
void BM_SynthesisFrameWithTiles(benchmark::State& state) {
  buildWorld();
  Screen s = makePopup();
  s.popup->BuildRight();
  engine::Object* bareParent = engine::Object::create("bare");
  bareParent->setActive(false);
  bareCopies(bareParent, true);
  step();
  double bestTiles = std::numeric_limits<double>::max();
  double bestBare = std::numeric_limits<double>::max();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    state.PauseTiming();
    s.root->setActive(false);
    bareParent->setActive(true);
    // This frame is left untimed so that work caused by switching the two groups does not fall
    // into the bare measurement. The step after switching back does the same for the next pass's
    // tile frame.
    step();
    const auto b0 = Clock::now();
    step();
    const auto b1 = Clock::now();
    bareParent->setActive(false);
    s.root->setActive(true);
    step();
    state.ResumeTiming();
    bestTiles = std::min(bestTiles, secondsOf(t1 - t0));
    bestBare = std::min(bestBare, secondsOf(b1 - b0));
  }
  state.counters["tiles_ms"] = bestTiles * 1e3;
  state.counters["bare_ms"] = bestBare * 1e3;
  // The smallest time of each side is used, which drops passes slowed by other work on the
  // machine. Best frames of 3 ms and 2 ms, for example, give 1.5.
  state.counters["frame_ratio"] = bestBare > 0 ? bestTiles / bestBare : 0;
}
BENCHMARK(BM_SynthesisFrameWithTiles)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
