// The rankings popup's page build (its own standing and the twenty rows of
// the shown page) over a leaderboard of 5,000 rows against one of 45: the
// build draws twenty rows whatever the list's length, so the long list
// should cost at most 1.1 times the short one (release build). "ratio" is
// the quotient of the fastest build of each; "objects" counts the rows made
// after the first build (the goal is none: twenty made once and reused).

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
#include "social/BattleGradeIcon.h"
#include "social/RankLogic.h"
#include "social/RankPlayer.h"
#include "social/RankPopup.h"
#include "social/RankSlot.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

using Clock = std::chrono::steady_clock;

RankLogic::List board(int rows) {
  std::vector<std::shared_ptr<RankPlayer>> out;
  for (int i = 0; i < rows; ++i) {
    auto r = std::make_shared<RankPlayer>();
    r->id = 100000 + i;
    r->name = "플레이어 " + std::to_string(i);
    r->level = i % 90 + 1;
    r->guild_name = i % 3 == 0 ? std::string() : "Guild " + std::to_string(i % 37);
    r->rank = i + 1;
    r->ladder = (40 + rows - i) * 10'000'000'000LL;
    r->img_main = 1001;
    r->total_atk = 12000 + i;
    r->total_def = 8000 + i;
    r->total_hp = 99000 + i;
    r->guild_master_locale = "Korean";
    out.push_back(std::move(r));
  }
  return out;
}

struct World {
  engine::Object* root { nullptr };
  RankPopup* popup { nullptr };

  World() {
    engine::Engine::reset();
    TextureLoader::reset();
    PrefabLoader::reset();
    RankLogic::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    TextureLoader::init(engine::Object::create("Game")->addComponent<engine::Component>());
    BattleGradeIcon::registerType();
    RankSlot::registerType();
    RankPopup::registerType();
    PrefabLoader::save("UI/Slot/RankSlot", RankPopup::kRowTemplate);
    root = engine::Object::create("ranking");
    root->setActive(false);
    popup = root->addComponent<RankPopup>();
    engine::SceneLoader::createExpected(*root);
    popup->trContent = engine::Object::create("content", root);
    popup->curTab = 1;
    popup->page = 1;
  }
  ~World() {
    engine::destroy(root);
    RankLogic::reset();
    TextureLoader::reset();
    PrefabLoader::reset();
    engine::Engine::reset();
  }
};

double bestBuild(RankPopup& popup, int iterations) {
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < iterations; ++i) {
    const auto t0 = Clock::now();
    popup.Build();
    const auto t1 = Clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

void BM_RankingPageOverLongAndShortLists(benchmark::State& state) {
  World world;
  const RankLogic::List shortList = board(45);
  const RankLogic::List longList = board(5000);
  RankLogic::warWeekRankList = shortList;
  world.popup->Build();  // warm: the twenty rows made once
  const std::size_t made = world.popup->curListItem.size();
  double bestShort = std::numeric_limits<double>::max();
  double bestLong = std::numeric_limits<double>::max();
  for (auto _ : state) {
    RankLogic::warWeekRankList = shortList;
    bestShort = std::min(bestShort, bestBuild(*world.popup, 5));
    RankLogic::warWeekRankList = longList;
    bestLong = std::min(bestLong, bestBuild(*world.popup, 5));
  }
  state.counters["rows"] = static_cast<double>(world.popup->listCount);
  state.counters["short_us"] = bestShort * 1e6;
  state.counters["long_us"] = bestLong * 1e6;
  state.counters["ratio"] = bestShort > 0 ? bestLong / bestShort : 0;
  state.counters["objects"] = static_cast<double>(world.popup->curListItem.size() - made);
}
BENCHMARK(BM_RankingPageOverLongAndShortLists)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
