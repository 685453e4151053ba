#pragma once
// The battle test batch: seeded test battles from a set-up folder, played by
// forked worker processes, each battle writing its own balance log. Battle i
// of a deck plays seed + i and logs under OUT/DECK/battle-NNNNNN/. The
// parent checks every file once before any battle (a rejection ends the
// batch), hands battles to the workers one at a time, keeps a progress
// line, writes OUT/results.tsv and prints a table per deck. A resumed batch
// keeps the rows of its folder's table and plays the battles it lacks, so
// its table is the one an uninterrupted batch writes.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace batch {

struct Options {
  std::filesystem::path setup;
  // Unit files (defence, infinite) or "P1,P2" player-file pairs (PvP).
  std::vector<std::string> decks;
  std::string mode { "defence" };
  int waves { 1 };
  int unitCap { 500 };
  // Time limit in seconds; 0: the map data's.
  int time { 0 };
  std::uint64_t seed { 1 };
  int battles { 1 };
  double step { 1.0 / 60.0 };
  int jobs { 0 };
  std::filesystem::path out { "battle-test-out" };
  std::int64_t clockStart { 1767225600 };
  bool noLog { false };
  // Continue the batch of `out`: keep the battles its table holds, play
  // the rest.
  bool resume { false };
  int shardK { 0 };
  int shardN { 1 };
  bool quiet { false };
  // The progress meter redraws one line on a terminal; elsewhere (a file,
  // a pipe) it writes a line every few seconds.
  bool terminal { false };
  // The scenes and resources; empty: the source tree's.
  std::filesystem::path assetsFolder;
};

// One battle's row of results.tsv.
struct Row {
  std::string deck;
  std::uint64_t seed { 0 };
  std::string result;  // win, loss, timeout
  double simulated { 0 };
  double wallMs { 0 };
  std::uint64_t logBytes { 0 };
  std::string digest;
};

// 0 when every battle played; non-zero for a rejected file or a dead
// worker (named with its seed on err).
int run(const Options& options, std::ostream& out, std::ostream& err);
// Joins the results.tsv of shard folders and prints the one table.
int merge(const std::vector<std::filesystem::path>& dirs, std::ostream& out, std::ostream& err);

std::vector<Row> readResults(const std::filesystem::path& file, std::string* error);
void printTable(const std::vector<Row>& rows, std::ostream& out);
std::string rowLine(const Row& row);

}  // namespace batch
