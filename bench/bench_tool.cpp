// The battle test tool's batch battle on the sample set (testing/tool): a
// defence battle of the sword deck against the 30-enemy script, interface
// in, visuals off, at 1/60 s. BM_ToolBattle/0 writes no balance log,
// BM_ToolBattle/1 writes it (main and side files, buffered, flushed at the
// end); x_real is simulated seconds per wall second, lines_per_s the log's
// lines a wall second, bytes_per_battle the main file's size. The digest of
// seed 11's log is printed so a release build can be held to the debug one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/GameData.h"
#include "shell/GameModules.h"
#include "title/TextureLoader.h"
#include "tools/DefenceTestFiles.h"
#include "tools/DefenceTestSheet.h"
#include "tools/ToolBattle.h"

namespace {

namespace fs = std::filesystem;

DefenceTestSheet& sampleSheet() {
  static DefenceTestSheet sheet = [] {
    const fs::path set = fs::path(CLIENT_ASSETS_DIR).parent_path() / "testing" / "tool";
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::Engine::get().setSceneFolder(fs::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::Resources::setRoot(fs::path(CLIENT_ASSETS_DIR) / "resources");
    engine::installEngineModules();
    installGameModules();
    GameData::init();
    TextureLoader::init(engine::Object::create("loader")->addComponent<engine::Component>());
    ToolBattle::registerEmptyTestScene();
    DefenceTestSheet s;
    auto& d = s.defence;
    for (std::size_t i = 0; i < DefenceTestSheet::kModelKeys.size(); ++i)
      d.modelPaths[i] = (set / (std::string(DefenceTestSheet::kModelKeys[i]) + ".xml")).string();
    d.unitPath = (set / "deck-sword.txt").string();
    d.genPath = (set / "gen.txt").string();
    d.researchLevelPath = (set / "research-levels.txt").string();
    d.cgDataPath = (set / "puzzles.txt").string();
    d.mapDataLoadPath = (set / "map.txt").string();
    if (const ToolResult e = s.fileLoad()) std::fprintf(stderr, "%s\n", e->describe().c_str());
    d.mapData[5] = "60";
    return s;
  }();
  return sheet;
}

void BM_ToolBattle(benchmark::State& state) {
  DefenceTestSheet& sheet = sampleSheet();
  const bool log = state.range(0) != 0;
  const fs::path root = engine::files::dataFolder() / "bench-tool";
  double simulated = 0, wall = 0, lines = 0, bytes = 0;
  std::uint64_t seed = 11;
  int battles = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const ToolBattle::Output out = ToolBattle::play(
        sheet, { .seed = seed++, .frameBudget = 60 * 90, .log = log, .logRoot = root });
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += out.battle.frames / 60.0;
    lines += static_cast<double>(out.logLines);
    bytes += static_cast<double>(out.logBytes);
    ++battles;
  }
  state.counters["x_real"] = wall > 0 ? simulated / wall : 0;
  state.counters["lines_per_s"] = wall > 0 ? lines / wall : 0;
  state.counters["bytes_per_battle"] = battles ? bytes / battles : 0;
  if (log) {
    // Seed 11 of the sword deck as the batch plays it (40 s, 70 s of
    // frames), held to the digest the debug tests check.
    DefenceTestSheet batchSheet = sheet;
    batchSheet.defence.mapData[5] = "40";
    const ToolBattle::Output golden = ToolBattle::play(
        batchSheet, { .seed = 11, .frameBudget = 60 * 70, .log = true, .logRoot = root });
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx",
                  static_cast<unsigned long long>(golden.logDigest));
    const fs::path file =
        fs::path(CLIENT_ASSETS_DIR).parent_path() / "testing" / "tool" / "golden-digests.tsv";
    const std::string expected = engine::files::readText(file).value_or("");
    const bool same = expected.find(std::string("deck-sword\t11\t") + digest) != std::string::npos;
    state.counters["golden_digest_ok"] = same ? 1 : 0;
    if (!same)
      state.SkipWithError(
          ("seed 11 digest " + std::string(digest) + " is not the golden one").c_str());
  }
  fs::remove_all(root);
}
BENCHMARK(BM_ToolBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
