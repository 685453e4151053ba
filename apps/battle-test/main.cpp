// battle-test: seeded test battles in parallel processes, a balance log
// each, and a table of win rates and durations per deck.
//
//   battle-test --setup testing/tool --deck testing/tool/deck-sword.txt
//       --battles 100 --jobs 8 --out out
//   battle-test merge out-shard0 out-shard1

#include <CLI/CLI.hpp>

#include <iostream>

#include "Batch.h"
#include "engine/io/Numbers.h"

int main(int argc, char** argv) {
  CLI::App app { "Seeded test battles in parallel processes, with balance logs" };
  batch::Options o;
  std::string shard, step;
  app.add_option("--setup", o.setup,
                 "set-up folder: the nine master-data tables (card.xml ... equip.xml), "
                 "map.txt, gen.txt, research-levels.txt, puzzles.txt");
  app.add_option("--deck", o.decks, "a unit file (PvP: two player files, P1,P2); repeatable");
  app.add_option("--mode", o.mode, "defence, infinite or pvp")
      ->check(CLI::IsMember({ "defence", "infinite", "pvp" }));
  app.add_option("--waves", o.waves, "waves of an infinite battle");
  app.add_option("--unit-cap", o.unitCap, "cap on objects on the lane");
  app.add_option("--time", o.time, "time limit in seconds (0: the map data's)");
  app.add_option("--seed", o.seed, "first seed; battle i plays seed + i");
  app.add_option("--battles", o.battles, "battles per deck")->check(CLI::PositiveNumber);
  app.add_option("--step", step, "frame step in seconds (default 1/60)");
  app.add_option("--jobs", o.jobs, "worker processes (default: cores)");
  app.add_option("--out", o.out, "output folder");
  app.add_option("--clock-start", o.clockStart, "Unix seconds the battles' clock starts at");
  app.add_flag("--no-log", o.noLog, "write no balance log");
  app.add_option("--shard", shard, "K/N: only battles with i mod N = K");
  app.add_flag("-q,--quiet", o.quiet, "no progress line");
  std::vector<std::string> mergeDirs;
  CLI::App* merge = app.add_subcommand("merge", "join shards' results into one table");
  merge->add_option("dirs", mergeDirs, "output folders of the shards")->required();
  app.require_subcommand(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (merge->parsed()) {
    std::vector<std::filesystem::path> dirs(mergeDirs.begin(), mergeDirs.end());
    return batch::merge(dirs, std::cout, std::cerr);
  }
  if (o.setup.empty() || o.decks.empty()) {
    std::cerr << "battle-test: --setup and --deck are needed\n";
    return 2;
  }
  if (!step.empty()) {
    const std::size_t slash = step.find('/');
    const auto a = engine::numbers::parseDouble(step.substr(0, slash));
    const auto b = slash == std::string::npos
                       ? std::optional<double>(1)
                       : engine::numbers::parseDouble(step.substr(slash + 1));
    if (!a || !b || *a <= 0 || *b <= 0) {
      std::cerr << "battle-test: --step is seconds or a fraction, e.g. 1/60\n";
      return 2;
    }
    o.step = *a / *b;
  }
  if (!shard.empty()) {
    const std::size_t slash = shard.find('/');
    const auto k = engine::numbers::parseInt(shard.substr(0, slash));
    const auto n = slash == std::string::npos ? std::nullopt
                                              : engine::numbers::parseInt(shard.substr(slash + 1));
    if (!k || !n) {
      std::cerr << "battle-test: --shard is K/N\n";
      return 2;
    }
    o.shardK = *k;
    o.shardN = *n;
  }
  return batch::run(o, std::cout, std::cerr);
}
