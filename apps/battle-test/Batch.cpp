/*
 * Plays seeded battles in forked worker processes and gathers one row per battle into results.tsv,
 * or joins the tables of several shard folders. A run checks the output folder, installs the
 * engine and loads the decks in the parent, so the workers inherit finished sheets through the
 * fork. Each worker has two pipes: a job goes down as a line "deck index", and its row comes back
 * in the same tab-separated form that the table uses, so one writer and one parser serve both. The
 * settings file beside the table lets a resumed run or a merge compare options before old rows are
 * taken over. The sheets must be ready before the fork, and the folder check must come before
 * anything is written.
 */
#include "Batch.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <tuple>

#include "apps/StopOnSignals.h"
#include "battle/DefenceMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Numbers.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/GameData.h"
#include "shell/GameModules.h"
#include "title/TextureLoader.h"
#include "tools/DefenceTestFiles.h"
#include "tools/DefenceTestSheet.h"
#include "tools/DefenceTestStart.h"
#include "tools/DefenceToolLog.h"
#include "tools/ToolBattle.h"

namespace batch {

namespace fs = std::filesystem;

namespace {

// The name is both the folder under the output folder and the table's key, together with the seed.
// The sheet is a complete copy, so a battle needs nothing else from the set-up files.
struct Deck {
  std::string name;
  DefenceTestSheet sheet;
};

// `deck` is a position in the vector of prepared decks and `index` the battle's number from 0,
// before the first seed is added. Parent and worker share the vector through the fork, so two
// small numbers are enough to name a battle.
struct Job {
  std::size_t deck;
  int index;
};

// Padded to 16 digits, so digests compare as text: 255 gives 00000000000000ff. The buffer holds
// those 16 and the closing zero.
std::string hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// "a/red.txt,b/blue.txt" -> "red+blue".
std::string deckName(const std::string& files) {
  std::string name;
  for (std::string_view part : toolfiles::splitFields(files)) {
    if (!name.empty()) name += "+";
    name += fs::path(part).stem().string();
  }
  return name;
}

// Text other than the two names tested here plays as defence, which is also the default of
// Options.
ToolBattle::Mode modeOf(const std::string& mode) {
  if (mode == "infinite") return ToolBattle::Mode::Infinite;
  if (mode == "pvp") return ToolBattle::Mode::Pvp;
  return ToolBattle::Mode::Defence;
}

void installGame(const Options& o) {
  // A batch starts from a clean engine and game, as a battle in a new
  // process would.
  resetGameModules();
  engine::Engine::reset();
  // The store lives in memory and is replaced for each batch, so values kept by an earlier run do
  // not reach these battles.
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::Engine& engine = engine::Engine::get();
  const fs::path assets = o.assetsFolder.empty() ? fs::path(CLIENT_ASSETS_DIR) : o.assetsFolder;
  engine.setSceneFolder(assets / "scenes");
  engine::Resources::setRoot(assets / "resources");
  engine::installEngineModules();
  installGameModules();
  GameData::init();
  TextureLoader::init(engine::Object::create("loader")->addComponent<engine::Component>());
  ToolBattle::registerEmptyTestScene();
}

// Reads and checks every file of the batch once; the decks' sheets carry
// what the workers need, so no worker reads a file again.
ToolResult prepare(const Options& o, std::vector<Deck>& decks) {
  DefenceTestSheet base;
  auto& d = base.defence;
  const fs::path s = o.setup;
  // Each model key names its own file in the set-up folder: key K is read from K.xml.
  for (std::size_t i = 0; i < DefenceTestSheet::kModelKeys.size(); ++i)
    d.modelPaths[i] = (s / (std::string(DefenceTestSheet::kModelKeys[i]) + ".xml")).string();
  d.mapDataLoadPath = (s / "map.txt").string();
  d.genPath = (s / "gen.txt").string();
  d.researchLevelPath = (s / "research-levels.txt").string();
  d.cgDataPath = (s / "puzzles.txt").string();
  // A ToolResult that holds a value is an error, so each of these lines ends the preparation at
  // the first file that fails.
  if (ToolResult e = base.setModelData()) return e;
  if (ToolResult e = base.mapDataLoad()) return e;
  if (ToolResult e = toolfiles::readFile(d.genPath, d.genText)) return e;
  std::string text;
  if (ToolResult e = toolfiles::readFile(d.researchLevelPath, text)) return e;
  if (ToolResult e = toolfiles::loadLines(d.researchLevelPath, text, d.upgradeLevel)) return e;
  // The puzzle file may be absent; the sheet then keeps its initial puzzle data. The other set-up
  // files are read without such a test, and a failure there ends the batch.
  if (fs::exists(d.cgDataPath)) {
    if (ToolResult e = toolfiles::readFile(d.cgDataPath, text)) return e;
    if (ToolResult e = toolfiles::loadLines(d.cgDataPath, text, d.cg)) return e;
  }
  // Overwrites an entry the map file supplied, so it has to come after mapDataLoad(). With a time
  // of 0 the map's own limit stays.
  if (o.time > 0) d.mapData[5] = std::to_string(o.time);
  d.maxUnitCount = std::to_string(o.unitCap);
  d.waveCount = std::to_string(o.waves);
  for (const std::string& deckFiles : o.decks) {
    // Each deck starts from a copy of the shared sheet, so the lists of one deck cannot leak into
    // the next.
    Deck deck { deckName(deckFiles), base };
    if (o.mode == "pvp") {
      // Split at the first comma: "p1.txt,p2.txt" gives player 0 the file p1.txt and player 1 the
      // file p2.txt.
      const std::size_t comma = deckFiles.find(',');
      if (comma == deckFiles.npos)
        return ToolFileError { deckFiles, 0,         0,
                               "deck",    deckFiles, "a PvP deck is two player files, P1,P2" };
      const std::string files[2] = { deckFiles.substr(0, comma), deckFiles.substr(comma + 1) };
      for (int p = 0; p < 2; ++p) {
        auto& pl = deck.sheet.players[static_cast<std::size_t>(p)];
        pl.path = files[p];
        if (ToolResult e = toolfiles::readFile(pl.path, text)) return e;
        toolfiles::Columns cols;
        if (ToolResult e = toolfiles::parsePlayerFile(pl.path, text, cols)) return e;
        const auto texts = toolfiles::columnTexts(cols);
        std::copy(texts.begin(), texts.end(), pl.lists.begin());
        // Both players get the same research levels, those of the set-up folder, and their puzzle
        // entries are set to "0".
        pl.research = d.upgradeLevel;
        for (auto& entry : pl.puzzle) entry = "0";
      }
    } else {
      deck.sheet.defence.unitPath = deckFiles;
      if (ToolResult e = toolfiles::readFile(deckFiles, text)) return e;
      toolfiles::Columns cols;
      if (ToolResult e = toolfiles::parseUnitFile(deckFiles, text, cols)) return e;
      const auto texts = toolfiles::columnTexts(cols);
      std::copy(texts.begin(), texts.end(), deck.sheet.defence.lists.begin());
    }
    // The start itself checks what the files cannot say alone (a card id
    // without a row); the battle is not played and no log is made here.
    DefenceToolLogController& log = DefenceToolLogController::Instance();
    log.setEnabled(false);
    ToolResult started;
    switch (modeOf(o.mode)) {
      case ToolBattle::Mode::Pvp:
        started = DefenceTestStart::pvp(deck.sheet);
        break;
      case ToolBattle::Mode::Infinite:
        started = DefenceTestStart::infinite(deck.sheet);
        break;
      default:
        started = DefenceTestStart::defence(deck.sheet);
        break;
    }
    // Switched on again before the result is looked at, so a rejected deck does not leave the log
    // disabled.
    log.setEnabled(true);
    if (started) return started;
    decks.push_back(std::move(deck));
  }
  return std::nullopt;
}

// Folders count from 1 while indexes count from 0: index 41 gives battle-000042. Resuming clears
// folders by this same name, so both uses must go through here.
std::string battleFolder(int index) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "battle-%06d", index + 1);
  return buf;
}

Row playOne(const Options& o, const Deck& deck, int index) {
  ToolBattle::Input in;
  in.mode = modeOf(o.mode);
  // The seed depends on the index alone, not on the worker or the shard, so a battle can be played
  // again anywhere. Battles with the same index in different decks share a seed.
  in.seed = o.seed + static_cast<std::uint64_t>(index);
  in.step = static_cast<float>(o.step);
  in.log = !o.noLog;
  in.logRoot = o.out / deck.name / battleFolder(index);
  in.clockStart = o.clockStart;
  // The frame budget ends a battle that reaches no result: the time limit, or 600 seconds when
  // none is given, plus 30 to spare. With a time of 120 and a step of 1/60 this is 150 seconds, or
  // 9000 frames.
  const int budget = (std::max(1, o.time > 0 ? o.time : 600) + 30);
  in.frameBudget = static_cast<int>(std::ceil(budget / o.step));
  const auto t0 = std::chrono::steady_clock::now();
  const ToolBattle::Output r = ToolBattle::play(deck.sheet, in);
  const auto t1 = std::chrono::steady_clock::now();
  // The message opens with a line break because the parent's progress meter may have left the
  // cursor in the middle of a line on the same terminal.
  if (r.rejected) std::fprintf(stderr, "\nbattle-test: %s\n", r.rejected->describe().c_str());
  Row row;
  row.deck = deck.name;
  row.seed = in.seed;
  using R = DefenceMain::DefenceResult;
  // A battle that is neither won nor lost when play returns, such as one whose frame budget ran
  // out, is a timeout.
  row.result = r.rejected                   ? "rejected"
               : r.battle.result == R::Win  ? "win"
               : r.battle.result == R::Lose ? "loss"
                                            : "timeout";
  // Simulated seconds come from the frame count, not from a clock: 5400 frames of 1/60 are 90
  // seconds, however long the machine took. The wall time is measured separately.
  row.simulated = r.battle.frames * o.step;
  row.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  row.logBytes = r.logBytes;
  row.digest = hex(r.logDigest);
  return row;
}

// Bytes read past the line break stay in `buffer` for the next call, so the caller must keep one
// buffer per descriptor. Blocks until a whole line is there; false means the end of the pipe or a
// failed read, and a partial last line is not returned.
bool readLine(int fd, std::string& buffer, std::string& line) {
  while (true) {
    const std::size_t nl = buffer.find('\n');
    if (nl != std::string::npos) {
      line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return true;
    }
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

// write() may take a part of the text, so the rest is offered again until everything is out.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void workerLoop(const Options& o, const std::vector<Deck>& decks, int in, int out) {
  std::string buffer, line;
  // The loop ends when the parent closes its end of the job pipe, which is how a worker learns
  // that no work is left. A malformed job or a failed write ends it too.
  while (readLine(in, buffer, line)) {
    std::istringstream s(line);
    std::size_t deck = 0;
    int index = 0;
    if (!(s >> deck >> index) || deck >= decks.size()) break;
    const Row row = playOne(o, decks[deck], index);
    if (!writeAll(out, rowLine(row) + "\n")) break;
  }
  // _exit() runs no destructors and flushes no stdio buffers, which keeps state copied by the fork
  // from being finished twice. The log therefore has to be closed by hand first.
  DefenceToolLogController::Instance().close();
  ::_exit(0);
}

// In a worker: a Ctrl-C reaches the whole process group, and the parent
// decides; SIGTERM ends the worker.
void workerSignals() {
  // The fork copies the parent's handlers, which would merely note a signal. They are replaced
  // here, so that the parent's SIGTERM really stops a battle in play.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_DFL);
}

// The parent's view of one child. `busy` holds the job whose row is still awaited, `toWorker` is
// -1 once closed, and `alive` turns false when either pipe fails; the parent polls workers that
// are both alive and busy.
struct Worker {
  pid_t pid { -1 };
  int toWorker { -1 };
  int fromWorker { -1 };
  std::string buffer;
  std::optional<Job> busy;
  bool alive { true };
};

// Nearest rank, without averaging: the median of 10, 20, 30, 40 has rank ceil(0.5 * 4) = 2 and is
// 20. Expects p above 0 and at most 1. The vector is taken by value because it gets sorted.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t rank =
      static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
  return v[std::min(rank, v.size() - 1)];
}

std::string fixed(double v, int places) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(places) << v;
  return s.str();
}

}  // namespace

// Field order must match kHeader and parseRow(). Rounding here is stable: a row read back and
// written again gives the same text, so a resumed table keeps its old rows unchanged.
std::string rowLine(const Row& r) {
  return r.deck + "\t" + std::to_string(r.seed) + "\t" + r.result + "\t" + fixed(r.simulated, 3) +
         "\t" + fixed(r.wallMs, 1) + "\t" + std::to_string(r.logBytes) + "\t" + r.digest;
}

namespace {

// The reverse of rowLine(), used for the workers' answers as well as for tables on disk. Empty
// fields are kept while splitting, so the positions stay fixed.
std::optional<Row> parseRow(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find('\t', start);
    f.push_back(line.substr(start, end == line.npos ? line.npos : end - start));
    if (end == line.npos) break;
    start = end + 1;
  }
  // A line with a field too many or too few is refused as a whole, as is one whose numbers do not
  // parse, so no half-filled row gets out.
  if (f.size() != 7) return std::nullopt;
  Row r;
  r.deck = f[0];
  const auto seed = engine::numbers::parseInt64(f[1]);
  const auto sim = engine::numbers::parseDouble(f[3]);
  const auto wall = engine::numbers::parseDouble(f[4]);
  const auto bytes = engine::numbers::parseInt64(f[5]);
  if (!seed || !sim || !wall || !bytes) return std::nullopt;
  r.seed = static_cast<std::uint64_t>(*seed);
  r.result = f[2];
  r.simulated = *sim;
  r.wallMs = *wall;
  r.logBytes = static_cast<std::uint64_t>(*bytes);
  r.digest = f[6];
  return r;
}

// readResults() compares a table's first line with this text to skip it, so a changed column must
// be changed here, in rowLine() and in parseRow() together.
const char* kHeader = "deck\tseed\tresult\tsimulated_s\twall_ms\tlog_bytes\tdigest";

}  // namespace

namespace {

// What makes the battles of one batch; the shards of a batch share them, so
// merge refuses folders that differ in one.
constexpr const char* kBatchKeys[] = { "mode",     "seed", "time",       "waves",
                                       "unit-cap", "step", "clock-start" };
// Its presence is what marks a folder as a batch's: resuming demands it, and a merge fails without
// it.
const char* kSettingsFile = "batch.tsv";

// Resuming compares each of these values as text, including the number of battles, the shard and
// the deck names; a merge compares just kBatchKeys. Seventeen digits tell apart two steps that
// differ in the last bit.
std::string settingsText(const Options& o) {
  char step[32];
  std::snprintf(step, sizeof step, "%.17g", o.step);
  std::string decks;
  for (const std::string& d : o.decks) decks += (decks.empty() ? "" : " ") + deckName(d);
  return std::string("setting\tvalue\n") + "mode\t" + o.mode + "\nseed\t" + std::to_string(o.seed) +
         "\ntime\t" + std::to_string(o.time) + "\nwaves\t" + std::to_string(o.waves) +
         "\nunit-cap\t" + std::to_string(o.unitCap) + "\nstep\t" + step + "\nclock-start\t" +
         std::to_string(o.clockStart) + "\nbattles\t" + std::to_string(o.battles) + "\nshard\t" +
         std::to_string(o.shardK) + "/" + std::to_string(o.shardN) + "\ndecks\t" + decks + "\n";
}

// The heading line becomes an ordinary entry, "setting" with the value "value", which is harmless
// because both sides of a comparison have it. Lines without a tab are skipped.
std::map<std::string, std::string> parseSettings(const std::string& text) {
  std::map<std::string, std::string> settings;
  for (std::string_view line : toolfiles::splitLines(text)) {
    const std::size_t tab = line.find('\t');
    if (tab != line.npos) settings[std::string(line.substr(0, tab))] = line.substr(tab + 1);
  }
  return settings;
}

// `error` must point to a string, unlike in readResults(), where null is allowed.
std::map<std::string, std::string> readSettings(const fs::path& file, std::string* error) {
  const auto text = engine::files::readText(file);
  if (!text) {
    *error = file.string() + ": no readable file (not the output folder of a batch)";
    return {};
  }
  return parseSettings(*text);
}

}  // namespace

// Good rows are returned even when others fail; `error` keeps the first bad line with its number,
// and only if it was empty on entry. A caller that needs a complete table must check it. A null
// `error` skips bad lines silently.
std::vector<Row> readResults(const fs::path& file, std::string* error) {
  std::vector<Row> rows;
  const auto text = engine::files::readText(file);
  if (!text) {
    if (error) *error = file.string() + ": no readable file";
    return rows;
  }
  int n = 0;
  for (std::string_view line : toolfiles::splitLines(*text)) {
    ++n;
    if (n == 1 && line == kHeader) continue;
    if (line.empty()) continue;
    if (auto r = parseRow(std::string(line)))
      rows.push_back(*r);
    else if (error && error->empty())
      *error = file.string() + ":" + std::to_string(n) + ": not a results line";
  }
  return rows;
}

namespace {

// Whether the batch may write to --out: a new or empty folder, or with
// --resume the folder of this same batch, whose table's battles `done`
// takes. Refused, the exit code, with its line on `err`.
std::optional<int> takeOut(const Options& o, std::vector<Row>& done, std::ostream& err) {
  std::error_code ec;
  // A folder that is missing or empty needs no further check, with or without --resume: there is
  // nothing to continue or to overwrite.
  if (!fs::exists(o.out, ec) || (fs::is_directory(o.out, ec) && fs::is_empty(o.out, ec)))
    return std::nullopt;
  const std::string name = "battle-test: --out " + o.out.string();
  if (!fs::is_directory(o.out, ec)) {
    err << name << " is not a folder: give another --out\n";
    return 2;
  }
  const fs::path table = o.out / "results.tsv";
  const bool batchFolder = fs::exists(o.out / kSettingsFile, ec);
  if (!o.resume) {
    // Stale battle folders beside a new table would read as this batch's.
    std::string held;
    if (fs::exists(table, ec)) {
      std::string error;
      // The count is just for the message, so a read error here is ignored.
      held = " (it holds a batch's table of " + std::to_string(readResults(table, &error).size()) +
             " battles)";
    }
    err << name << " is not empty" << held
        << ": a batch writes to a new or empty folder; give another --out or remove this one"
        << (batchFolder ? ", or continue its batch with --resume" : "") << "\n";
    return 2;
  }
  if (!batchFolder) {
    err << name << " is not a batch's folder (it has no " << kSettingsFile
        << "): --resume continues a batch it started\n";
    return 2;
  }
  // The battles a resumed batch plays are the ones it would have played:
  // every setting as it was started with.
  std::string error;
  std::map<std::string, std::string> was = readSettings(o.out / kSettingsFile, &error);
  if (!error.empty()) {
    err << "battle-test: " << error << "\n";
    return 1;
  }
  // Compares against the text this run would write itself. A setting the old file lacks reads as
  // empty and so counts as different. A batch started with waves 3 and resumed with 5 is refused
  // at that key.
  for (const auto& [key, value] : parseSettings(settingsText(o)))
    if (was[key] != value) {
      err << name << " holds a batch of " << key << " " << was[key] << ", not " << key << " "
          << value << ": --resume takes the options the batch was started with\n";
      return 2;
    }
  // A batch stopped before its first table was written has none: every
  // battle is played again.
  if (fs::exists(table, ec)) {
    done = readResults(table, &error);
    if (!error.empty()) {
      err << "battle-test: " << error << "\n";
      return 1;
    }
  }
  return std::nullopt;
}

}  // namespace

void printTable(const std::vector<Row>& input, std::ostream& out) {
  std::vector<Row> rows = input;
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.deck, a.seed) < std::tie(b.deck, b.seed);
  });
  // Holds pointers into `rows`, which must not change from here on. The map puts the decks in name
  // order, and a deck is in it only if it has a row, so the divisions below are never by zero.
  std::map<std::string, std::vector<const Row*>> byDeck;
  for (const Row& r : rows) byDeck[r.deck].push_back(&r);
  std::vector<std::vector<std::string>> cells { { "deck", "battles", "wins", "losses", "timeouts",
                                                  "win_rate", "mean_s", "median_s", "p95_s" } };
  for (const auto& [deck, list] : byDeck) {
    int wins = 0, losses = 0, timeouts = 0;
    std::vector<double> sim;
    double sum = 0;
    for (const Row* r : list) {
      wins += r->result == "win";
      losses += r->result == "loss";
      // Whatever is neither a win nor a loss counts here, "rejected" included, so the three counts
      // add up to the number of battles.
      timeouts += r->result != "win" && r->result != "loss";
      sim.push_back(r->simulated);
      sum += r->simulated;
    }
    const double n = static_cast<double>(list.size());
    cells.push_back({ deck, std::to_string(list.size()), std::to_string(wins),
                      std::to_string(losses), std::to_string(timeouts),
                      fixed(100.0 * wins / n, 1) + "%", fixed(sum / n, 2),
                      fixed(percentile(sim, 0.5), 2), fixed(percentile(sim, 0.95), 2) });
  }
  // Columns padded for a terminal: the deck to the left, the figures to the
  // right; results.tsv keeps the tab-separated rows.
  std::vector<std::size_t> width(cells.front().size(), 0);
  // The heading is one of the lines measured, so a column is at least as wide as its title.
  for (const auto& line : cells)
    for (std::size_t c = 0; c < line.size(); ++c) width[c] = std::max(width[c], line[c].size());
  for (const auto& line : cells) {
    std::string text;
    for (std::size_t c = 0; c < line.size(); ++c) {
      const std::string pad(width[c] - line[c].size(), ' ');
      if (c == 0)
        text += line[c] + pad;
      else
        text += "  " + pad + line[c];
    }
    out << text << "\n";
  }
}

// Exit codes: 2 for options or a folder that are refused, 1 for a file, pipe or process that
// fails, 3 when battles are missing at the end, and 128 plus the signal when interrupted.
int run(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.shardN < 1 || o.shardK < 0 || o.shardK >= o.shardN) {
    err << "battle-test: --shard K/N needs 0 <= K < N\n";
    return 2;
  }
  if (o.decks.empty()) {
    err << "battle-test: no deck\n";
    return 2;
  }
  std::vector<Row> done;
  if (const std::optional<int> refused = takeOut(o, done, err)) return *refused;
  std::error_code ec;
  installGame(o);
  std::vector<Deck> decks;
  // Runs before the output folder is created, so a rejected deck leaves no new folder behind.
  if (ToolResult e = prepare(o, decks)) {
    err << "battle-test: " << e->describe() << "\n";
    return 1;
  }
  fs::create_directories(o.out, ec);
  // Written before the first battle, because resuming an interrupted batch depends on this file.
  if (!engine::files::writeAtomic(o.out / kSettingsFile, settingsText(o))) {
    err << "battle-test: " << (o.out / kSettingsFile).string() << " cannot be written\n";
    return 1;
  }
  // The battles of this batch that its table does not hold yet; a resumed
  // battle's folder is cleared first (its worker may have been stopped
  // while writing its log).
  std::map<std::pair<std::string, std::uint64_t>, bool> held;
  // Battles are dealt to shards by remainder: of 10 battles, shard 1/3 gets the indexes 1, 4 and
  // 7. The map holds this shard's battles alone, so a table row from another shard is caught
  // below.
  for (std::size_t d = 0; d < decks.size(); ++d)
    for (int i = 0; i < o.battles; ++i)
      if (i % o.shardN == o.shardK)
        held[{ decks[d].name, o.seed + static_cast<std::uint64_t>(i) }] = false;
  for (const Row& r : done) {
    const auto at = held.find({ r.deck, r.seed });
    if (at == held.end() || at->second) {
      err << "battle-test: " << (o.out / "results.tsv").string() << " holds " << r.deck << " seed "
          << r.seed << (at == held.end() ? ", which is not a battle of this batch" : " twice")
          << ": --resume continues the table a batch wrote\n";
      return 1;
    }
    at->second = true;
  }
  std::vector<Job> jobs;
  for (std::size_t d = 0; d < decks.size(); ++d)
    for (int i = 0; i < o.battles; ++i)
      if (i % o.shardN == o.shardK &&
          !held[{ decks[d].name, o.seed + static_cast<std::uint64_t>(i) }]) {
        jobs.push_back({ d, i });
        // Without --resume the output folder was new or empty, so there is nothing to clear.
        if (o.resume) fs::remove_all(o.out / decks[d].name / battleFolder(i), ec);
      }
  const std::size_t total = jobs.size() + done.size();

  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  const int jobsWanted = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, cores));
  // No more workers than jobs, but at least one: when nothing is left to play, that one is told to
  // end at once and the old rows are still written and printed.
  const int workerCount = std::max(1, std::min<int>(jobsWanted, static_cast<int>(jobs.size())));
  // Text still in a buffer at the fork would be copied into each child and could be printed again,
  // so the buffers are emptied first.
  std::fflush(nullptr);
  out.flush();
  err.flush();
  // SIGINT and SIGTERM stop the batch: its workers end, the table of the
  // battles done is written.
  const apps::StopOnSignals signals;
  // Sized once and not grown later, since pointers to the workers are kept while polling.
  std::vector<Worker> workers(static_cast<std::size_t>(workerCount));
  for (Worker& w : workers) {
    int down[2], up[2];
    if (::pipe(down) != 0 || ::pipe(up) != 0) {
      err << "battle-test: no pipe for a worker\n";
      return 1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      err << "battle-test: a worker could not be started\n";
      return 1;
    }
    if (pid == 0) {
      workerSignals();
      ::close(down[1]);
      ::close(up[0]);
      // A child inherits the parent's ends of the pipes to workers started earlier. If it kept a
      // writing end, closing it in the parent would not end that other worker's input, and the
      // parent would wait for it forever. Workers not started yet, this one included, still have
      // pid -1.
      for (const Worker& other : workers)
        if (other.pid > 0) {
          ::close(other.toWorker);
          ::close(other.fromWorker);
        }
      workerLoop(o, decks, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    // The parent has just closed its copies of the worker's ends. The worker then holds the one
    // writing end of its answer pipe, so its death shows as the end of that pipe.
    w.pid = pid;
    w.toWorker = down[1];
    w.fromWorker = up[0];
  }

  std::vector<Row> rows = done;
  std::size_t next = 0;
  int dead = 0;
  const auto start = std::chrono::steady_clock::now();
  // Hands over one job at a time, so a slow battle delays no other and a dead worker's battle is
  // known. With no job left it closes the pipe, which ends the worker's loop.
  auto give = [&](Worker& w) {
    if (next >= jobs.size()) {
      ::close(w.toWorker);
      // Marks the descriptor as closed, so the clean-up at the end does not close the number a
      // second time.
      w.toWorker = -1;
      return;
    }
    w.busy = jobs[next++];
    if (!writeAll(w.toWorker,
                  std::to_string(w.busy->deck) + " " + std::to_string(w.busy->index) + "\n"))
      w.alive = false;
  };
  for (Worker& w : workers) give(w);
  // Off a terminal, a line each few seconds in place of the redrawn one.
  constexpr auto kLineEvery = std::chrono::seconds(5);
  auto lastLine = start;
  bool meterDrawn = false;
  auto progress = [&] {
    if (o.quiet) return;
    const auto now = std::chrono::steady_clock::now();
    if (!o.terminal && now - lastLine < kLineEvery && rows.size() < total) return;
    lastLine = now;
    const double secs = std::chrono::duration<double>(now - start).count();
    // Rows taken from an old table do not count towards the speed. With 40 old rows, 60 of 100
    // done after 10 seconds is 20 played, 2 a second and 20 seconds left.
    const double played = static_cast<double>(rows.size() - done.size());
    const double rate = secs > 0 ? played / secs : 0;
    const double left = rate > 0 ? static_cast<double>(total - rows.size()) / rate : 0;
    // The return to the line's start redraws it in place, and the trailing spaces cover what a
    // longer earlier text left behind.
    err << (o.terminal ? "\r" : "") << rows.size() << "/" << total << " battles, " << fixed(rate, 1)
        << " a second, " << fixed(left, 0) << " s left" << (o.terminal ? "   " : "\n")
        << std::flush;
    meterDrawn = o.terminal;
  };
  // Ends the meter's line before another line is written.
  auto endMeter = [&] {
    if (meterDrawn) err << "\n";
    meterDrawn = false;
  };
  while (!apps::StopOnSignals::received()) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    // Rebuilt each round, with `owners` in step with `fds`, so that position k names the same
    // worker in both. When no worker is both alive and busy, the batch is over.
    for (Worker& w : workers)
      if (w.alive && w.busy) {
        fds.push_back({ w.fromWorker, POLLIN, 0 });
        owners.push_back(&w);
      }
    if (fds.empty()) break;
    // A wait with an end, so that a signal between the check and the wait
    // is seen.
    if (::poll(fds.data(), fds.size(), 200) <= 0) continue;
    for (std::size_t k = 0; k < fds.size(); ++k) {
      // A hang-up counts as well as data: the read that follows either takes a row still in the
      // pipe or finds the end, which tells of the worker's death.
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[k];
      std::string line;
      if (!readLine(w.fromWorker, w.buffer, line)) {
        w.alive = false;
        ++dead;
        // The lost battle is not given to another worker. Its row stays missing, the run ends with
        // 3, and a later --resume plays it.
        const Job j = *w.busy;
        endMeter();
        err << "battle-test: a worker died playing " << decks[j.deck].name << " seed "
            << o.seed + static_cast<std::uint64_t>(j.index) << "\n";
        continue;
      }
      if (auto row = parseRow(line)) rows.push_back(*row);
      // Cleared before the next job is handed out: if none is left, the worker stays idle and
      // drops out of the poll.
      w.busy.reset();
      give(w);
      progress();
    }
  }
  // Read once, so that stopping the workers, the message and the exit code agree even if a signal
  // arrives later.
  const int stoppedBy = apps::StopOnSignals::received();
  for (Worker& w : workers) {
    // Stopped, a worker's battle in play is not waited for.
    if (stoppedBy && w.alive && w.busy) ::kill(w.pid, SIGTERM);
    // Must come before the wait: a worker blocked on its next job ends when this pipe closes.
    if (w.toWorker >= 0) ::close(w.toWorker);
    ::close(w.fromWorker);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
  }
  endMeter();
  // Rows arrive in the order the battles finish. Sorting makes the table's order independent of
  // the number of workers.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return std::tie(a.deck, a.seed) < std::tie(b.deck, b.seed);
  });
  std::string tsv = std::string(kHeader) + "\n";
  for (const Row& r : rows) tsv += rowLine(r) + "\n";
  if (!engine::files::writeAtomic(o.out / "results.tsv", tsv)) {
    err << "battle-test: " << (o.out / "results.tsv").string() << " cannot be written\n";
    return 1;
  }
  printTable(rows, out);
  if (stoppedBy) {
    err << "battle-test: interrupted by " << apps::signalName(stoppedBy) << ": " << rows.size()
        << " of " << total << " battles done, in " << (o.out / "results.tsv").string() << "\n";
    // The shell's convention for a process ended by a signal: SIGINT gives 130 and SIGTERM 143.
    return 128 + stoppedBy;
  }
  // The count also catches what `dead` does not, such as an answer that did not parse or a job
  // that could not be handed over.
  return dead > 0 || rows.size() != total ? 3 : 0;
}

// Prints the joined table and writes no file. Nothing is printed to `out` until every folder has
// been read, has matched the first one's settings and has been checked for repeated battles.
int merge(const std::vector<fs::path>& dirs, std::ostream& out, std::ostream& err) {
  struct Shard {
    fs::path dir;
    std::map<std::string, std::string> settings;
  };
  std::vector<Shard> shards;
  std::vector<Row> rows;
  // Runs parallel to `rows`: entry i is the position in `shards` of the folder that row i came
  // from.
  std::vector<std::size_t> rowShard;
  for (const fs::path& dir : dirs) {
    std::string error;
    Shard shard { dir, readSettings(dir / kSettingsFile, &error) };
    std::vector<Row> part =
        error.empty() ? readResults(dir / "results.tsv", &error) : std::vector<Row> {};
    if (!error.empty()) {
      err << "battle-test: " << error << "\n";
      return 1;
    }
    // The shard, the number of battles and the decks are left out, so folders may differ in those.
    for (const char* key : kBatchKeys) {
      const std::string& mine = shard.settings[key];
      const std::string& first = shards.empty() ? mine : shards.front().settings[key];
      if (mine != first) {
        err << "battle-test: " << shards.front().dir.string() << " and " << dir.string()
            << " are not shards of one batch: --" << key << " " << first << " and --" << key << " "
            << mine << "\n";
        return 2;
      }
    }
    rows.insert(rows.end(), part.begin(), part.end());
    // Fills the new entries alone: with 5 rows from the first folder and 3 from the second,
    // entries 0 to 4 are 0 and 5 to 7 are 1. It must run before the shard is added, while the size
    // is still this folder's position.
    rowShard.resize(rows.size(), shards.size());
    shards.push_back(std::move(shard));
  }
  // A battle in two folders (one shard named twice, or shards of one K)
  // would count twice: the first pair of folders is named with its seeds.
  std::map<std::pair<std::string, std::uint64_t>, std::size_t> seen;
  std::map<std::tuple<std::size_t, std::size_t, std::string>, std::vector<std::uint64_t>> repeats;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // emplace() keeps the first folder a battle was seen in, so a repeat is filed under that
    // folder, the present one and the deck.
    const auto [at, added] = seen.emplace(std::pair { rows[i].deck, rows[i].seed }, rowShard[i]);
    if (!added) repeats[{ at->second, rowShard[i], rows[i].deck }].push_back(rows[i].seed);
  }
  if (!repeats.empty()) {
    // One group is reported, the lowest pair of folders in the order given, with at most ten
    // seeds: for 12 repeats, ten are listed and then "(12 in all)". An equal pair means the repeat
    // is within one folder's table.
    const auto& [where, seeds] = *repeats.begin();
    const auto& [a, b, deck] = where;
    std::string list;
    for (std::size_t i = 0; i < seeds.size() && i < 10; ++i)
      list += (i ? ", " : "") + std::to_string(seeds[i]);
    if (seeds.size() > 10) list += ", ... (" + std::to_string(seeds.size()) + " in all)";
    err << "battle-test: " << deck << (seeds.size() > 1 ? " seeds " : " seed ") << list
        << (seeds.size() > 1 ? " are" : " is")
        << (a == b ? " twice in " + shards[a].dir.string()
                   : " in both " + shards[a].dir.string() + " and " + shards[b].dir.string())
        << ": each battle is merged once\n";
    return 2;
  }
  printTable(rows, out);
  return 0;
}

}  // namespace batch
