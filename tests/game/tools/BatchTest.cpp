// The batch command on the shipped sample set: every file checked before a
// battle, one seed one log whatever the worker and the battles before it,
// shards that merge into the one-run table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "Batch.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "shell/GameModules.h"
#include "tools/DefenceToolLog.h"

namespace {

namespace fs = std::filesystem;

// The sample set sits beside the assets folder and holds the decks, the skill-and-trait set and
// the golden digests.
const fs::path kSet = fs::path(CLIENT_ASSETS_DIR).parent_path() / "testing" / "tool";

// Runs batches inside the test process, so the log controller, game modules, engine and clock they
// share must be put back after every test.
class BatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    out = engine::files::dataFolder() / "batch";
    fs::remove_all(out);
  }
  void TearDown() override {
    // The log is closed before its files are removed below, and the singleton's root is cleared so
    // that it doesn't carry over into the next test.
    DefenceToolLogController::Instance().close();
    DefenceToolLogController::Instance().setRoot({});
    resetGameModules();
    engine::Engine::reset();
    engine::Clock::reset();
    fs::remove_all(out);
  }
  // Two decks of three battles make six, with seeds 11, 12 and 13 for each deck. The sword deck
  // comes first, an order the fifth-battle check relies on. The name keeps the outputs of several
  // batches in one test apart.
  batch::Options options(const std::string& name) {
    batch::Options o;
    o.setup = kSet;
    o.decks = { (kSet / "deck-sword.txt").string(), (kSet / "deck-mixed.txt").string() };
    o.time = 40;
    o.seed = 11;
    o.battles = 3;
    o.jobs = 2;
    o.quiet = true;
    o.out = out / name;
    return o;
  }
  int run(const batch::Options& o, std::string* table = nullptr, std::string* error = nullptr) {
    std::ostringstream t, e;
    const int rc = batch::run(o, t, e);
    if (table) *table = t.str();
    if (error) *error = e.str();
    return rc;
  }
  static std::string text(const fs::path& p) { return engine::files::readText(p).value_or(""); }
  // The main log of a battle folder.
  static std::string mainLog(const fs::path& battle) {
    // The ally and enemy logs lie in subfolders, which this loop doesn't enter, so the first
    // regular file is the main log. A missing DefenceLog folder throws instead of giving an empty
    // string.
    for (const auto& e : fs::directory_iterator(battle / "DefenceLog"))
      if (e.is_regular_file()) return text(e.path());
    return {};
  }
  std::map<std::uint64_t, std::string> digests(const fs::path& dir) {
    std::map<std::uint64_t, std::string> m;
    for (const batch::Row& r : batch::readResults(dir / "results.tsv", nullptr))
      m[r.seed * 10 + (r.deck == "deck-sword")] = r.digest;
    return m;
  }

  fs::path out;
};

TEST_F(BatchTest, ABadFileStopsTheBatchBeforeAnyBattle) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
    { "1101,1,0\n1102,x,0", "bad-deck.txt:2: column 2 (card level): not an integer" },
    { "1101,1,0\n9999,1,0", "bad-deck.txt:2: column 1 (card id): no card row" },
  };
  for (const Case& c : cases) {
    const fs::path bad = engine::files::dataFolder() / "bad-deck.txt";
    ASSERT_TRUE(engine::files::writeAtomic(bad, c.text));
    batch::Options o = options("bad");
    // The bad deck goes last, after two good ones, so a missing deck-sword folder shows that all
    // decks were read before the first battle.
    o.decks.push_back(bad.string());
    std::string error;
    EXPECT_EQ(run(o, nullptr, &error), 1) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(o.out / "results.tsv")) << c.text;
    EXPECT_FALSE(fs::exists(o.out / "deck-sword")) << c.text;
  }
}

TEST_F(BatchTest, OneSeedOneLogWhateverTheWorkersAndShardsMergeIntoTheOneRunTable) {
  std::string oneTable, eightTable;
  batch::Options one = options("one");
  one.jobs = 1;
  ASSERT_EQ(run(one, &oneTable), 0);
  batch::Options eight = options("eight");
  eight.jobs = 8;
  ASSERT_EQ(run(eight, &eightTable), 0);
  // Digests are compared rather than the results files, whose rows also hold wall times that
  // differ from run to run.
  EXPECT_EQ(digests(one.out), digests(eight.out));
  EXPECT_EQ(oneTable, eightTable);
  EXPECT_NE(oneTable.find("deck-sword        3  "), std::string::npos) << oneTable;
  // The digests the release benchmark is held to as well.
  const std::string golden = text(kSet / "golden-digests.tsv");
  ASSERT_FALSE(golden.empty());
  int checked = 0;
  for (const batch::Row& r : batch::readResults(one.out / "results.tsv", nullptr)) {
    // The closing tab keeps seed 1 from matching seed 11.
    const std::string key = r.deck + "\t" + std::to_string(r.seed) + "\t";
    const std::size_t at = golden.find(key);
    if (at == std::string::npos) continue;
    EXPECT_EQ(golden.substr(at + key.size(), 16), r.digest) << key;
    ++checked;
  }
  // Rows without a golden entry are skipped above, so this count stops the check from passing with
  // nothing compared.
  EXPECT_GE(checked, 3) << golden;

  // The fifth battle of the one worker (the mixed deck's second, after the
  // sword deck's three) and the same seed alone: the same bytes.
  batch::Options alone = options("alone");
  // Seed 12 is 11 + 1, the second battle of a deck. Folders number battles within their own batch,
  // so the same battle is 000002 there and 000001 here.
  alone.seed = 12;
  alone.battles = 1;
  alone.decks = { (kSet / "deck-mixed.txt").string() };
  ASSERT_EQ(run(alone), 0);
  const std::string fifth = mainLog(one.out / "deck-mixed" / "battle-000002");
  ASSERT_FALSE(fifth.empty());
  EXPECT_EQ(mainLog(alone.out / "deck-mixed" / "battle-000001"), fifth);
  EXPECT_EQ(mainLog(eight.out / "deck-mixed" / "battle-000002"), fifth);
  EXPECT_NE(mainLog(one.out / "deck-mixed" / "battle-000001"), fifth) << "another seed";

  std::string a, b;
  batch::Options s0 = options("s0");
  // Shard K of N plays the battles whose index i has i mod N = K: here i = 0 and 2, seeds 11 and
  // 13, for both decks. Shard 1 gets i = 1, seed 12.
  s0.shardK = 0;
  s0.shardN = 2;
  batch::Options s1 = options("s1");
  s1.shardK = 1;
  s1.shardN = 2;
  ASSERT_EQ(run(s0, &a), 0);
  ASSERT_EQ(run(s1, &b), 0);
  std::ostringstream t, e;
  ASSERT_EQ(batch::merge({ s0.out, s1.out }, t, e), 0) << e.str();
  EXPECT_EQ(t.str(), oneTable);
  EXPECT_EQ(batch::readResults(s0.out / "results.tsv", nullptr).size(), 4u) << "i = 0, 2";

  // One shard named twice would count its battles twice; shards of other
  // settings are not one batch.
  struct Refused {
    std::vector<fs::path> dirs;
    std::string says;
  };
  // Plays the sword deck's seed 12, which s0 lacks, so the refusal below comes from the differing
  // seed option and not from a shared battle. In the same way, shorter plays seed 11, which s1
  // lacks.
  batch::Options later = options("later");
  later.seed = 12;
  later.battles = 1;
  later.decks.pop_back();
  ASSERT_EQ(run(later), 0);
  batch::Options shorter = options("shorter");
  shorter.time = 30;
  shorter.battles = 1;
  shorter.decks.pop_back();
  ASSERT_EQ(run(shorter), 0);
  const Refused refused[] = {
    { { s0.out, s1.out, s0.out },
      "deck-mixed seeds 11, 13 are in both " + s0.out.string() + " and " + s0.out.string() },
    { { s1.out, s1.out }, "deck-mixed seed 12 is in both " },
    { { s0.out, later.out },
      s0.out.string() + " and " + later.out.string() +
          " are not shards of one batch: --seed 11 and --seed 12" },
    { { s1.out, shorter.out }, "--time 40 and --time 30" },
  };
  // A refusal returns 2, where a bad deck file gave 1, and leaves the table stream empty so that
  // no partial table can be taken for a result.
  for (const Refused& r : refused) {
    std::ostringstream table, error;
    EXPECT_EQ(batch::merge(r.dirs, table, error), 2) << r.says;
    const std::string said = error.str();
    EXPECT_NE(said.find(r.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(table.str().empty()) << table.str();
  }
}

// The skill-and-trait set: the player's lightning strikes the enemy's
// swords and the enemy's strikes the player's, and each side's swords carry
// a trait that fires as they enter the lane. A skill line goes to the file
// of the side opposite its target, a trait line to its unit's side.
TEST_F(BatchTest, SkillAndTraitLinesGoToTheirSidesFiles) {
  batch::Options o = options("skill-trait");
  o.setup = kSet / "skill-trait";
  o.decks = { (kSet / "skill-trait" / "deck.txt").string() };
  o.time = 0;
  o.seed = 1;
  o.battles = 1;
  ASSERT_EQ(run(o), 0);
  const fs::path logs = o.out / "deck" / "battle-000001" / "DefenceLog";
  // The first trait line and the first skill line of a file.
  auto firstOfEach = [](const std::string& file) {
    std::string found;
    for (const char* kind : { "\ttrait\t", "\tskill\t" }) {
      const std::size_t at = file.find(kind);
      if (at == std::string::npos) continue;
      // With no newline before the match, rfind gives npos and adding 1 wraps to 0, the start of
      // the file. The length below takes in the line's own newline, hence the \n ending each
      // expected line.
      const std::size_t start = file.rfind('\n', at) + 1;
      found += file.substr(start, file.find('\n', at) + 1 - start);
    }
    return found;
  };
  // The stamp in the name is fixed, so it has to come from the batch's clock and not from the
  // machine's time.
  const std::string ally = text(logs / "ally" / "20260101000000_DefenceLog_Ally.txt");
  const std::string enemy = text(logs / "enemy" / "20260101000000_DefenceLog_Enemy.txt");
  // The reactor of a skill line is the unit struck: the player's file shows its own 1201(L1) for
  // the trait but the enemy's 1202(R0) for the skill.
  EXPECT_EQ(firstOfEach(ally),
            "[00:00:11]\ttrait\treactor=1201(L1)\ttrait_id=701(C)\t\n"
            "[00:00:13]\tskill\treactor=1202(R0)\thp=110/200\tdamage=50\tactive traits : \t\n");
  EXPECT_EQ(firstOfEach(enemy),
            "[00:00:07]\ttrait\treactor=1202(R0)\ttrait_id=702(C)\t\n"
            "[00:00:21]\tskill\treactor=1201(L1)\thp=90/200\tdamage=50\tactive traits : \t\n");
  // These search the whole file, where the checks above saw the first lines only. Stopping at L or
  // R matches a unit of that side whatever its index.
  EXPECT_EQ(ally.find("\tskill\treactor=1201(L"), std::string::npos);
  EXPECT_EQ(enemy.find("\tskill\treactor=1202(R"), std::string::npos);
  EXPECT_EQ(ally.find("\ttrait\treactor=1202(R"), std::string::npos);
  EXPECT_EQ(enemy.find("\ttrait\treactor=1201(L"), std::string::npos);
  // mainLog() adds DefenceLog itself, so it takes the battle folder above.
  const std::string main = mainLog(logs.parent_path());
  for (const char* line : { "[00:00:13]\tskill\treactor=1202(R0)\thp=110/200\t",
                            "[00:00:21]\tskill\treactor=1201(L1)\thp=90/200\t",
                            "[00:00:07]\ttrait\treactor=1202(R0)\t" })
    EXPECT_NE(main.find(line), std::string::npos) << line << " in the main file too";
}

TEST_F(BatchTest, TheTableCountsResultsAndDurations) {
  // Durations are out of order, so the percentiles need sorting. Sorted they are 10, 20, 30, 40:
  // the mean is 25, the median is the second value, 20, and not the midpoint 25, and p95 is the
  // fourth, 40. The timeout counts as a battle, so two wins of four give 50.0%.
  std::vector<batch::Row> rows {
    { "d", 1, "win", 10, 0, 0, "" },
    { "d", 2, "loss", 20, 0, 0, "" },
    { "d", 3, "timeout", 40, 0, 0, "" },
    { "d", 4, "win", 30, 0, 0, "" },
  };
  std::ostringstream t;
  batch::printTable(rows, t);
  EXPECT_EQ(t.str(),
            "deck  battles  wins  losses  timeouts  win_rate  mean_s  median_s  p95_s\n"
            "d           4     2       1         1     50.0%   25.00     20.00  40.00\n");
}

}  // namespace
