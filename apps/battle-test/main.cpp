// battle-test: seeded test battles in parallel processes, a balance log
// each, and a table of win rates and durations per deck.
//
//   battle-test --setup testing/tool --deck testing/tool/deck-sword.txt
//       --battles 100 --jobs 8 --out out
//   battle-test merge out-shard0 out-shard1
//
// The command line keeps to the usual conventions: a usage error is one
// line on stderr and exit code 2, --help gives every option's default and
// the exit codes, --version names the version and the build.

#include <unistd.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Batch.h"
#include "apps/AppFolders.h"
#include "apps/CommandLine.h"
#include "engine/io/Numbers.h"

namespace {

// Goes below the options as the --help footer. This program returns 2 from usage() itself and
// otherwise passes on what batch::run or batch::merge returns, so this text has to change along
// with the codes of those two.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  every battle played (merge: the shards joined)\n"
    "  1  a file of the set-up or a deck rejected (named with its line and column), or an\n"
    "     output file that cannot be written or read\n"
    "  2  usage error: an option, a used --out folder (or, with --resume, the folder of\n"
    "     another batch), or merge folders that are not the shards of one batch\n"
    "  3  a worker died or battles are missing from the table (--resume plays them)\n"
    "  130, 143  stopped by SIGINT or SIGTERM: the workers ended, the table of the battles\n"
    "     done written (128 + the signal); --resume plays the rest";

using cli::wholeNumber;

using cli::parseStep;

// "K/N" with 0 <= K < N.
std::optional<std::pair<int, int>> parseShard(const std::string& text) {
  // Only the first slash splits the text: "1/4" gives "1" and "4". Text without a slash has no
  // shard to offer and is refused before a number is read.
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const auto k = engine::numbers::parseInt(text.substr(0, slash));
  const auto n = engine::numbers::parseInt(text.substr(slash + 1));
  // K counts from 0, so "0/1" is a whole batch and "3/4" the last of four parts, while "4/4" is
  // refused. With N held to 1 or more, a later i mod N cannot divide by zero.
  if (!k || !n || *n < 1 || *k < 0 || *k >= *n) return std::nullopt;
  return std::pair { *k, *n };
}

// Returns the exit code, so that a caller can write return usage(...) and print the line and end
// in one statement.
int usage(const std::string& what) {
  std::string line = what;
  // A parser message can hold line breaks; turned into blanks, they leave the one line on stderr
  // that a calling script expects.
  for (char& c : line)
    if (c == '\n') c = ' ';
  std::cerr << "battle-test: " << line << " (battle-test --help lists the options)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app { "Seeded test battles in parallel processes, with balance logs" };
  app.footer(kExitCodes);
  app.set_version_flag("--version",
                       std::string("battle-test ") + CLIENT_VERSION + " (built with the " +
                           CLIENT_BUILD_PRESET + " preset)",
                       "Print the version and the build, then exit");
  // The defaults that --help shows are captured from these fields while the options are added, so
  // they have to stand in the struct before the first add_option.
  batch::Options o;
  // These two are taken as text and parsed after the command line is accepted. "0/1" keeps each
  // battle, as i mod 1 is 0 for any i.
  std::string shard = "0/1", step = "1/60";
  // Not marked as required to the parser, since the merge subcommand runs without a set-up; the
  // check for it and for --deck comes after the merge branch.
  app.add_option("--setup", o.setup,
                 "Set-up folder: the nine master-data tables (card.xml ... equip.xml), "
                 "map.txt, gen.txt, research-levels.txt, puzzles.txt (needed)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--deck", o.decks,
                 "A unit file (PvP: two player files, P1,P2); repeatable (at least one needed)");
  app.add_option("--mode", o.mode, "defence, infinite or pvp")
      ->check(CLI::IsMember({ "defence", "infinite", "pvp" }))
      ->capture_default_str();
  app.add_option("--waves", o.waves, "Waves of an infinite battle")
      ->check(wholeNumber(1, 1000))
      ->capture_default_str();
  app.add_option("--unit-cap", o.unitCap, "Cap on objects on the lane")
      ->check(wholeNumber(1, 100000))
      ->capture_default_str();
  app.add_option("--time", o.time, "Time limit in seconds (0: the map data's)")
      ->check(wholeNumber(0, 86400))
      ->capture_default_str();
  // Half of the 64-bit range leaves room for seed + i: with at most 100000000 battles the sum
  // cannot wrap round to small seeds.
  app.add_option("--seed", o.seed, "First seed; battle i (from 0) plays seed + i")
      ->check(wholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max() / 2))
      ->capture_default_str();
  app.add_option("--battles", o.battles, "Battles per deck")
      ->check(wholeNumber(1, 100000000))
      ->capture_default_str();
  app.add_option("--step", step, "Frame step in seconds, or a fraction of them")
      ->check(cli::frameStep())
      ->capture_default_str();
  app.add_option("--jobs", o.jobs, "Worker processes (0: one a core)")
      ->check(wholeNumber(0, 4096))
      ->capture_default_str();
  app.add_option("--out", o.out,
                 "Output folder: OUT/results.tsv and OUT/DECK/battle-NNNNNN/ logs; it must be new "
                 "or empty, bar --resume")
      ->capture_default_str();
  app.add_option("--clock-start", o.clockStart, "Unix seconds the battles' clock starts at")
      ->check(wholeNumber<std::int64_t>(0, 253402300799))
      ->capture_default_str();
  app.add_flag("--no-log", o.noLog, "Write no balance log");
  app.add_flag("--resume", o.resume,
               "Continue the batch of an --out folder, such as one a signal stopped: keep the "
               "battles its table holds and play the rest (every other option as the batch was "
               "started with)");
  app.add_option("--shard", shard,
                 "K/N: of each deck only the battles i with i mod N = K (one machine's part of "
                 "a batch; join the parts with merge)")
      ->check(CLI::Validator(
          [](std::string& text) {
            // An empty string is how a CLI11 validator accepts a value; other text becomes the
            // message of the parse error.
            return parseShard(text) ? std::string()
                                    : "expected K/N with 0 <= K < N, not \"" + text + "\"";
          },
          "K/N"))
      ->capture_default_str();
  app.add_flag("-q,--quiet", o.quiet, "No progress line");
  std::vector<std::string> mergeDirs;
  CLI::App* merge = app.add_subcommand(
      "merge",
      "Join the results.tsv of the shards of one batch into one table; refuses a battle "
      "that is in two folders and folders of different --mode, --seed, --time, --waves, "
      "--unit-cap, --step or --clock-start");
  merge->add_option("dirs", mergeDirs, "Output folders of the shards")->required();
  // No subcommand means playing battles, one means merge.
  app.require_subcommand(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are printed as asked; anything else is one line.
    if (e.get_exit_code() == 0) return app.exit(e);
    return usage(e.what());
  }
  // Has to come before the check for --setup and --deck, which a merge does not need.
  if (merge->parsed()) {
    std::vector<std::filesystem::path> dirs(mergeDirs.begin(), mergeDirs.end());
    return batch::merge(dirs, std::cout, std::cerr);
  }
  if (o.setup.empty() || o.decks.empty()) return usage("--setup and --deck are needed");
  // The dereference relies on the --step check having refused text that parseStep cannot read;
  // without the option the text is still "1/60".
  o.step = *parseStep(step);
  o.terminal = ::isatty(STDERR_FILENO) == 1;
  // Installed, the scenes and resources are beside the binary.
  if (const apps::AppFolders folders = apps::appFolders({}, {}); folders.installed)
    o.assetsFolder = folders.assets;
  // The validator ran the same parseShard, and the default "0/1" parses as well, so the result
  // holds a pair here.
  std::tie(o.shardK, o.shardN) = *parseShard(shard);
  return batch::run(o, std::cout, std::cerr);
}
