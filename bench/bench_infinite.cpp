// Reopening the shipped floor popup "enterinfinite" of "scInfinite" on a
// material dungeon of 999 floors, once its tabs are made, against a bare
// pass that sets the same tabs' names and selection marks: the reopening
// should make no object and cost at most twice the bare pass (release
// build). "ratio" is the quotient of the best passes; "enable_us" is the
// popup's own opening step alone; "off_us" and "on_us" the switching off
// and on apart (the engine's walk over the tab subtrees in each, and the
// opening step in the second).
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
#include "modes/infinite/EnterInfinitePopup.h"
#include "modes/infinite/InfiMain.h"
#include "modes/infinite/InfiniteData.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SceneControl.h"
#include "title/PrefabLoader.h"

namespace {

using engine::Engine;

constexpr int kFloors = 999;

void floorTable() {
  InfiniteData::List<InfiniteInfoModel> floors;
  for (int s = 1; s <= kFloors; ++s) {
    auto f = std::make_shared<InfiniteInfoModel>();
    f->seq = s;
    f->name = "F" + std::to_string(s);
    f->use_key = 1;
    floors.push_back(f);
  }
  InfiniteData::setInfiniteInfoModel(floors);
  InfiniteData::List<InfiniteBufModel> bufs;
  for (int id = 1; id <= 3; ++id) {
    auto b = std::make_shared<InfiniteBufModel>();
    b->id = id;
    b->name = "B" + std::to_string(id);
    b->buf_idx2 = "cost";
    b->buf_idx3 = "up";
    b->value = 5;
    bufs.push_back(b);
  }
  InfiniteData::setInfiniteBufModel(bufs);
  auto group = std::make_shared<InfiniteBufGroupModel>();
  group->id = 1;
  group->buf_id_list = "1,2,3";
  InfiniteData::setInfiniteBufGroupModel({ group });
  auto state = std::make_shared<PlayerInfinite>();
  state->buf_group_id = 1;
  state->cur_seq = 500;
  state->last_seq = 400;
  InfiniteData::playerInfiniteData = state;
}

EnterInfinitePopup* loadPopup() {
  Engine::reset();
  engine::installEngineModules();
  installGameModules();
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  PrefabLoader::init();
  SceneControl::isInit = true;
  floorTable();
  Engine& e = Engine::get();
  e.setSceneFolder(CLIENT_ASSETS_DIR "/scenes");
  auto op = e.loadScene("scInfinite");
  for (int i = 0; i < 10 && !op->isDone(); ++i) e.step(1.0f / 60);
  if (op->failed()) return nullptr;
  for (int i = 0; i < 5; ++i) e.step(1.0f / 60);
  // Opened as the popup manager opens it: its entry holds the arguments.
  engine::Scene* scene = e.findScene("scInfinite");
  engine::Object* o = scene ? scene->tryFind("캔버스/popup/enterinfinite") : nullptr;
  Popup* entry = o ? o->getComponent<Popup>() : nullptr;
  if (!entry) return nullptr;
  if (!entry->data) entry->data = std::make_shared<GameView::ViewData>();
  entry->data->data = GameView::Args { 1, 300 };
  o->setActive(true);
  for (int i = 0; i < 5; ++i) e.step(1.0f / 60);
  return o ? o->getComponent<EnterInfinitePopup>() : nullptr;
}

void reopen(EnterInfinitePopup& popup) {
  popup.object()->setActive(false);
  popup.object()->setActive(true);
}

// What any redraw of the column does at the least: each tab's name and mark.
void barePass(EnterInfinitePopup& popup) {
  for (const auto& [seq, tab] : popup.contentTabDict)
    if (engine::Object* o = tab.get())
      if (auto* slot = o->getComponent<EnterInfititeTabSlot>()) {
        if (slot->floorName) slot->floorName->setText(slot->currModel->GetName());
        if (engine::Object* mark = slot->selected.get()) mark->setActive(seq == 300);
      }
}

template <class Pass>
double bestMicros(int rounds, Pass pass) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    pass();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  return best;
}

void BM_EnterInfiniteReopen(benchmark::State& state) {
  EnterInfinitePopup* popup = loadPopup();
  if (!popup || popup->contentTabDict.size() != static_cast<std::size_t>(kFloors)) {
    state.SkipWithError("enterinfinite did not open with its floors");
    Engine::reset();
    return;
  }
  reopen(*popup);
  engine::Object* column = popup->content.get();
  const std::size_t children = column ? column->childCount() : 0;
  for (auto _ : state) reopen(*popup);
  state.counters["new_tabs"] = double(popup->contentTabDict.size()) - kFloors +
                               double((column ? column->childCount() : 0) - children);
  const double bare = bestMicros(30, [popup] { barePass(*popup); });
  const double reopened = bestMicros(30, [popup] { reopen(*popup); });
  state.counters["enable_us"] = bestMicros(30, [popup] { popup->onEnable(); });
  // The reopening's two halves apart: the popup object switched off (its
  // subtree put to sleep) and on (woken, the opening step among it).
  double off = 1e300;
  double on = 1e300;
  for (int r = 0; r < 30; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    popup->object()->setActive(false);
    const auto t1 = std::chrono::steady_clock::now();
    popup->object()->setActive(true);
    const auto t2 = std::chrono::steady_clock::now();
    off = std::min(off, std::chrono::duration<double, std::micro>(t1 - t0).count());
    on = std::min(on, std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  state.counters["off_us"] = off;
  state.counters["on_us"] = on;
  // What the walk wakes and puts to sleep.
  double objects = 0;
  double components = 0;
  popup->object()->visit(false, [&](engine::Object& o) {
    objects += 1;
    components += double(o.components().size());
  });
  state.counters["objects"] = objects;
  state.counters["components"] = components;
  state.counters["bare_us"] = bare;
  state.counters["reopen_us"] = reopened;
  state.counters["ratio"] = reopened / bare;
  Engine::reset();
  InfiniteData::reset();
}
BENCHMARK(BM_EnterInfiniteReopen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
