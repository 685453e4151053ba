// The troop page's list redraw: a warm BuildScroll over 500 owned and 500
// viewable (not owned) army cards with 200 collection puzzles, against the
// bare fetch and sort of the same list (getCardListByTypeForTroop, then
// CompareTroop). "ratio" is the redraw's time over the bare fetch and sort
// (best of the iterations each); the goal is at most 4. "objects" counts
// the list's cells and strip items made during the timed redraws; the goal
// once warm is none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "campaign/Puzzle.h"
#include "card_ui/CardUiModule.h"
#include "card_ui/Page_Troop.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"

namespace {

// Rows 0 to 499 built below are owned, and the following kPreview rows, 500 to 999, have models
// but no card. Together they give the redraw up to 1,000 cards to show.
constexpr int kOwned = 500;
constexpr int kPreview = 500;
constexpr int kPuzzles = 200;
const char* const kTypes[] = { "sword", "horse", "spear", "bow", "magic", "shield", "car" };

// Fills the static card and collection tables from scratch, so both benchmarks work on identical
// data whichever runs first. Page_Troop is reset as well because its cardList is static and would
// otherwise be shared between runs.
void buildWorld() {
  engine::Engine::reset();
  CardData::reset();
  CollectionData::reset();
  Page_Troop::reset();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::installEngineModules();
  CardUiModule::install();
  CardData::List<CardModel> rows;
  CardData::List<ArmyModel> armies;
  CardData::List<Card> owned;
  for (int i = 0; i < kOwned + kPreview; ++i) {
    auto row = std::make_shared<CardModel>();
    row->id = 10000 + i;
    row->type = "army";
    row->grade = 1 + i % 5;
    row->cost = 3 + i % 4;
    row->can_view = 1;
    row->name1 = "ID_CARD_NAME_" + std::to_string(row->id);
    rows.push_back(row);
    auto army = std::make_shared<ArmyModel>();
    army->card_id = row->id;
    army->type = kTypes[i % 7];
    // Attack runs from 20 to 49 and repeats every 30 cards, so the sort meets varied values as
    // well as equal ones.
    army->base_atk = 20.0f + static_cast<float>(i % 30);
    army->base_def = 5;
    army->base_hp = 100;
    armies.push_back(army);
    // Past the owned range a row keeps its card and army models but gets no Card. Ids 10000 to
    // 10499 are therefore owned, and 10500 to 10999 are only viewable.
    if (i >= kOwned) continue;
    auto card = std::make_shared<Card>();
    card->card_id = row->id;
    card->level = 1 + i % 20;
    card->grade = row->grade;
    owned.push_back(card);
  }
  CardData::setModel(rows);
  CardData::setArmyModel(armies);
  CardData::setList(owned, true);
  CardData::List<PuzzleModel> puzzles;
  CardData::List<Puzzle> held;
  for (int id = 1; id <= kPuzzles; ++id) {
    auto model = std::make_shared<PuzzleModel>();
    model->id = id;
    // Spreads the puzzles over three values: id 1 gives 106, id 2 gives 107 and id 3 gives 105.
    model->buf_type = 105 + id % 3;
    model->count2 = 4;
    model->effect2 = 0.01f;
    puzzles.push_back(model);
    auto mine = std::make_shared<Puzzle>();
    mine->puzzle_id = id;
    // Four entries, the same number as the model's count2.
    mine->puzzle_data = "1,1,1,1";
    held.push_back(mine);
  }
  CollectionData::setPuzzleModel(puzzles);
  CollectionData::setPuzzleList(held, true);
}

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The baseline for the redraw. The fetched list is held in a local variable, so sorting it does
// not change the page's own list, and every call sorts a freshly fetched one. CompareTroop returns
// a signed result; testing it with < 0 makes equal cards compare false both ways, as std::sort
// requires.
void fetchAndSort() {
  auto list = CardData::getCardListByTypeForTroop(8);
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return Page_Troop::CompareTroop(*a, *b) < 0; });
  benchmark::DoNotOptimize(list.data());
}

// Counts the direct children of the list and the strip, skipping a handle that holds no object.
// Taken after the warm build and again at the end, the difference gives the "objects" counter.
std::size_t listObjects(const Page_Troop& page) {
  std::size_t n = 0;
  for (const auto* content : { &page.scrollContent, &page.deployScrollContent })
    if (engine::Object* o = content->get()) n += o->children().size();
  return n;
}

void BM_TroopBuildScroll(benchmark::State& state) {
  buildWorld();
  // The page with the parts the list redraw uses: its list and strip, their
  // templates.
  engine::Object* root = engine::Object::create("card_troop");
  // Stays inactive until all the handles below are assigned, so the page is not shown with parts
  // missing.
  root->setActive(false);
  Page_Troop* page = root->addComponent<Page_Troop>();
  // Walks a slash-separated path from the root, creating only the steps that do not exist yet.
  // "templates/infoSlot" makes both objects; "templates/deployItem" then finds "templates" and
  // adds just the last one, so the parts share their parents.
  const auto part = [root](const char* name) {
    engine::Object* o = root;
    for (std::string rest = name; !rest.empty();) {
      const auto slash = rest.find('/');
      const std::string step = rest.substr(0, slash);
      engine::Object* next = o->tryFind(step);
      o = next ? next : engine::Object::create(step, o);
      rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    }
    return engine::ObjectHandle(o);
  };
  page->infoSlot = part("templates/infoSlot");
  page->deployItem = part("templates/deployItem");
  page->deploySlot = part("templates/deploySlot");
  page->scrollContent = part("infoContents/scrollInfo/view/content");
  page->deployScrollContent = part("infoContents/scrollDeploy/view/content");
  page->deploySlotTop = part("deckContents/deploySlotTop");
  page->deploySlotBottom = part("deckContents/deploySlotBottom");
  root->setActive(true);
  page->BuildScroll();  // warm: every cell and strip item made once
  const std::size_t objectsBefore = listObjects(*page);
  double bestBuild = std::numeric_limits<double>::max();
  double bestBare = std::numeric_limits<double>::max();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    const auto t0 = Clock::now();
    page->BuildScroll();
    const auto t1 = Clock::now();
    // Added up before the baseline runs, so allocations made by fetchAndSort are not charged to
    // the redraw.
    allocs += bench::allocationCount() - before;
    state.PauseTiming();
    const auto b0 = Clock::now();
    fetchAndSort();
    const auto b1 = Clock::now();
    state.ResumeTiming();
    bestBuild = std::min(bestBuild, secondsOf(t1 - t0));
    bestBare = std::min(bestBare, secondsOf(b1 - b0));
  }
  state.counters["cards"] = static_cast<double>(Page_Troop::cardList.size());
  state.counters["cells"] = static_cast<double>(page->curScrollItem.size());
  state.counters["strip"] = static_cast<double>(page->curDeployScrollItem.size());
  // A best redraw of 2 ms over a best fetch and sort of 0.5 ms gives 4.
  state.counters["ratio"] = bestBare > 0 ? bestBuild / bestBare : 0;
  state.counters["build_ms"] = bestBuild * 1e3;
  state.counters["bare_ms"] = bestBare * 1e3;
  state.counters["objects"] = static_cast<double>(listObjects(*page) - objectsBefore);
  // The sum over all passes is divided by the iteration count, so the figure is allocations per
  // redraw.
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  engine::destroy(root);
}
BENCHMARK(BM_TroopBuildScroll)->Unit(benchmark::kMillisecond);

// Reports the baseline alone, without a page or paused timing around it. One untimed call first
// keeps any first-use cost out of the loop.
void BM_TroopFetchAndSort(benchmark::State& state) {
  buildWorld();
  fetchAndSort();
  for (auto _ : state) fetchAndSort();
}
BENCHMARK(BM_TroopFetchAndSort)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
