// The runner's main job, timed in-process: a cold login (new data folder:
// every table and bundle downloaded, the name page) and then the warm login
// of the same player (full cache, the sample world remembering the player
// beside the folder). Each login runs the runner's main job (MainJob, the
// same code the client runner runs) as a function call in a forked copy of
// this process, so that no login sees the game's stores as an earlier one
// left them, and no process start-up is counted.
//
// CPU is the main thread's own (the game's frames; the sample world's server
// threads are not the client's work), counted from the job's start to its
// end; the network waits between frames are wall time spent blocked, so
// they are counted apart from it. Every frame is put under what it waits
// for: a master-data table (the loader handles one key a frame), a request
// in flight, or neither (the screens' own steps), by scene.
//
// The floor beside it is the bare parsing of what a login reads: the text
// of every scene file the warm login loads (seen by the login itself; the
// battle scenes of a new player's tutorial are not on a returning player's
// way), every built-in atlas description and every answer text of the
// sample world (master tables included: they are parsed at every login,
// cached or not), in memory, warm. The scene texts stay in it although a
// warm login builds from their kept compiled forms (the engine's scene
// cache) and parses none of them; their share is printed beside it. Two wider floors stand beside
// that one: the same with the bare reads a login must do (the files from disk, the store's cached
// values), warm; and those reads and parses once in a fresh forked copy, which meets the cold heap,
// the first run of its code and the cold caches that every login meets. Default heap throughout,
// and no allocation counter linked in.
//
// Not a Google Benchmark binary: it runs the cold login once and the warm
// login five times, keeping the run of least CPU, and prints one line per
// figure.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "MainJob.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Xml.h"
#include "protocol/ModelLoader.h"
#include "shell/SceneControl.h"

namespace {

namespace fs = std::filesystem;

// What a login's frames waited for; fixed-size so that the forked copy can
// hand it back through a pipe as it stands.
struct LoginRun {
  int exitCode { -1 };
  long frames { 0 };
  double wallMs { 0 };
  double cpuMs { 0 };
  double processCpuMs { 0 };
  double networkWaitMs { 0 };
  long tableFrames { 0 };
  long requestFrames { 0 };
  // The remaining frames by the scene they ran in.
  std::array<std::array<char, 32>, 8> otherScenes {};
  std::array<long, 8> otherFrames {};
  // The scenes the login loaded (each read from its file once per run).
  std::array<std::array<char, 32>, 8> scenesLoaded {};
};

double threadCpuMs() {
  timespec t {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double processCpuMs() {
  rusage u {};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) {
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

void noteScenes(LoginRun& run) {
  for (const engine::Scene* scene : engine::Engine::get().scenes()) {
    const std::string& name = scene->name();
    for (auto& slot : run.scenesLoaded) {
      if (slot[0] == '\0') std::snprintf(slot.data(), slot.size(), "%s", name.c_str());
      if (name == slot.data()) break;
    }
  }
}

void countOther(LoginRun& run, const std::string& scene) {
  for (std::size_t i = 0; i < run.otherScenes.size(); ++i) {
    char* name = run.otherScenes[i].data();
    if (name[0] == '\0') std::snprintf(name, run.otherScenes[i].size(), "%s", scene.c_str());
    if (scene.compare(0, run.otherScenes[i].size() - 1, name) == 0) {
      ++run.otherFrames[i];
      return;
    }
  }
}

LoginRun loginHere(const fs::path& data) {
  MainJob::Options options;
  options.settingsFile = CLIENT_RUNNER_SETTINGS;
  options.sceneFolder = fs::path(CLIENT_ASSETS_DIR) / "scenes";
  options.dataFolder = data;
  options.quiet = true;
  options.waitMs = 2;
  options.frames = 20000;
  options.errands = false;
  MainJob job(options);

  LoginRun run;
  int lastKeys = 0;
  job.onFrame = [&run, &lastKeys](const MainJob::FrameSeen& seen) {
    run.networkWaitMs += std::chrono::duration<double, std::milli>(seen.networkWait).count();
    // A frame that started with keys left handled one of them.
    const bool tableFrame = lastKeys > 0;
    lastKeys = ModelLoader::vlistCount;
    noteScenes(run);
    if (tableFrame)
      ++run.tableFrames;
    else if (seen.requestsInFlight > 0)
      ++run.requestFrames;
    else
      countOther(run, SceneControl::getCurSceneName().value_or("(loading)"));
  };
  std::ostringstream trace;
  const double cpu0 = threadCpuMs();
  const double process0 = processCpuMs();
  const auto t0 = std::chrono::steady_clock::now();
  run.exitCode = job.run(trace);
  run.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  run.cpuMs = threadCpuMs() - cpu0;
  run.processCpuMs = processCpuMs() - process0;
  run.frames = job.homeAt().value_or(0);
  if (run.exitCode != 0 || !job.homeAt()) {
    std::fprintf(stderr, "login did not reach the home page (exit %d):\n%s\n", run.exitCode,
                 trace.str().c_str());
    run.exitCode = run.exitCode == 0 ? 3 : run.exitCode;
  }
  return run;
}

// One login in a forked copy of this process.
std::optional<LoginRun> login(const fs::path& data) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const LoginRun run = loginHere(data);
    const bool written = write(fds[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  LoginRun run;
  const bool read =
      child > 0 && ::read(fds[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (!read || run.exitCode != 0) return std::nullopt;
  return run;
}

// One sized read: the bare cost of getting a file's bytes.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string text(in ? std::size_t(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(std::size_t(in.gcount()));
  return text;
}

std::vector<fs::path> filesUnder(const fs::path& root, const std::string& suffix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e.path());
  }
  return out;
}

std::size_t parseAll(const std::vector<std::string>& jsonTexts,
                     const std::vector<std::string>& xmlTexts) {
  std::size_t kept = 0;
  for (const std::string& t : jsonTexts) kept += nlohmann::json::parse(t, nullptr, false).size();
  for (const std::string& t : xmlTexts) kept += engine::xml::Document::parse(t).ok() ? 1 : 0;
  return kept;
}

// CPU time of one bare pass over the texts (read beforehand), best of twenty:
// every page and cache line already warm.
double hotFloorMs(const std::vector<std::string>& jsonTexts,
                  const std::vector<std::string>& xmlTexts) {
  double best = 1e300;
  for (int round = 0; round < 20; ++round) {
    const double c0 = threadCpuMs();
    const std::size_t kept = parseAll(jsonTexts, xmlTexts);
    const double c1 = threadCpuMs();
    if (kept == 0) std::printf("(nothing parsed)\n");
    best = std::min(best, c1 - c0);
  }
  return best;
}

// Every value the store holds, read as bare as SQLite allows: one
// statement, each value copied out once.
std::size_t readStore(const fs::path& file) {
  sqlite3* db = nullptr;
  std::size_t bytes = 0;
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv", -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        const void* blob = sqlite3_column_blob(select, 0);
        const int size = sqlite3_column_bytes(select, 0);
        const std::string value(static_cast<const char*>(blob), blob ? std::size_t(size) : 0);
        bytes += value.size();
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close_v2(db);
  return bytes;
}

// The bare reads of everything a login reads itself: the scene files and
// atlas descriptions from disk and every value of the store (the cached
// master tables), then one parse of each text. The answer texts come over
// the network (the sample world reads its files in its own threads), so
// they are parsed from memory.
std::size_t readAndParse(const std::vector<fs::path>& jsonFiles,
                         const std::vector<std::string>& xmlTexts, const fs::path& store,
                         std::size_t& storeBytes) {
  std::vector<std::string> jsonTexts;
  for (const auto& f : jsonFiles) jsonTexts.push_back(readAll(f));
  storeBytes = readStore(store);
  return parseAll(jsonTexts, xmlTexts);
}

// Those reads in this process, best of twenty (pages and caches warm).
double hotReadsFloorMs(const std::vector<fs::path>& jsonFiles,
                       const std::vector<std::string>& xmlTexts, const fs::path& store) {
  double best = 1e300;
  for (int round = 0; round < 20; ++round) {
    std::size_t storeBytes = 0;
    const double c0 = threadCpuMs();
    const std::size_t kept = readAndParse(jsonFiles, xmlTexts, store, storeBytes);
    const double c1 = threadCpuMs();
    if (kept == 0 || storeBytes == 0) std::printf("(nothing read)\n");
    best = std::min(best, c1 - c0);
  }
  return best;
}

// The same bare work as a login meets it: once, in a fresh forked copy of
// this process (its heap pages and caches as cold as a login's), with the
// files read from disk and the store's cached tables read as well. Best of
// `runs`, like the warm login.
struct FreshFloor {
  double cpuMs { 0 };
  std::size_t storeBytes { 0 };
};

std::optional<FreshFloor> freshFloor(const std::vector<fs::path>& jsonFiles,
                                     const std::vector<std::string>& xmlTexts,
                                     const fs::path& store, int runs) {
  std::optional<FreshFloor> best;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      FreshFloor run;
      const double c0 = threadCpuMs();
      const std::size_t kept = readAndParse(jsonFiles, xmlTexts, store, run.storeBytes);
      run.cpuMs = threadCpuMs() - c0;
      const bool ok = kept > 0 && write(fds[1], &run, sizeof run) == ssize_t(sizeof run);
      _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    FreshFloor run;
    const bool read = child > 0 && ::read(fds[0], &run, sizeof run) == ssize_t(sizeof run);
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!read) return std::nullopt;
    if (!best || run.cpuMs < best->cpuMs) best = run;
  }
  return best;
}

void print(const char* what, const LoginRun& run) {
  std::printf(
      "%s: %ld frames, %.1f ms wall (%.1f ms waiting for the network), %.2f ms cpu "
      "(%.1f ms with the sample world's threads)\n",
      what, run.frames, run.wallMs, run.networkWaitMs, run.cpuMs, run.processCpuMs);
  std::printf("  frames waiting for: master-data tables %ld, requests in flight %ld",
              run.tableFrames, run.requestFrames);
  for (std::size_t i = 0; i < run.otherScenes.size() && run.otherFrames[i] > 0; ++i)
    std::printf(", neither in %s %ld", run.otherScenes[i].data(), run.otherFrames[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  // An optional count of warm logins (five by default): more of them give a
  // profiler more samples of the warm login; the figures keep their meaning.
  const int warmRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const fs::path root = fs::temp_directory_path() / ("bench-login-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path data = root / "client-data";

  const std::optional<LoginRun> cold = login(data);
  if (!cold) {
    std::printf("cold login did not reach the home page\n");
    return 1;
  }
  std::optional<LoginRun> warm;
  for (int i = 0; i < warmRuns; ++i) {
    const std::optional<LoginRun> w = login(data);
    if (!w) {
      std::printf("warm login did not reach the home page\n");
      return 1;
    }
    if (!warm || w->cpuMs < warm->cpuMs) warm = w;
  }

  // The scene files the warm login reads (not every file of the folder: the
  // battle scenes are not on a returning player's way home).
  std::vector<fs::path> jsonFiles;
  std::string sceneNames;
  for (const auto& slot : warm->scenesLoaded) {
    const fs::path file =
        fs::path(CLIENT_ASSETS_DIR) / "scenes" / (std::string(slot.data()) + ".scene.json");
    if (slot[0] == '\0' || !fs::exists(file)) continue;
    jsonFiles.push_back(file);
    sceneNames += std::string(sceneNames.empty() ? "" : ", ") + slot.data();
  }
  const std::size_t sceneFiles = jsonFiles.size();
  for (const auto& f : filesUnder(fs::path(CLIENT_ASSETS_DIR) / "resources", ".atlas.json"))
    jsonFiles.push_back(f);
  std::vector<std::string> xmlTexts;
  for (const auto& f : filesUnder(fs::path(CLIENT_TESTING_DIR) / "fixtures" / "server", ".xml"))
    xmlTexts.push_back(readAll(f));
  // Before this process parses anything itself: a forked copy then starts
  // from the same small heap as each login's (the answer texts held, as a
  // login holds its answers).
  const std::optional<FreshFloor> fresh =
      freshFloor(jsonFiles, xmlTexts, data / "keyvalues.sqlite", warmRuns);
  if (!fresh) {
    std::printf("the fresh floor could not be measured\n");
    return 1;
  }
  std::vector<std::string> jsonTexts;
  std::size_t bytes = 0;
  for (const auto& f : jsonFiles) jsonTexts.push_back(readAll(f));
  for (const auto& t : jsonTexts) bytes += t.size();
  for (const auto& t : xmlTexts) bytes += t.size();
  const double floor = hotFloorMs(jsonTexts, xmlTexts);
  // The scene files' share of it: a warm login builds from their kept
  // compiled forms and parses none of them, but the floor keeps them.
  const double sceneFloor = hotFloorMs(
      std::vector<std::string>(jsonTexts.begin(), jsonTexts.begin() + long(sceneFiles)), {});
  const double readsFloor = hotReadsFloorMs(jsonFiles, xmlTexts, data / "keyvalues.sqlite");

  print("cold login", *cold);
  const std::string warmTitle = "warm login (least cpu of " + std::to_string(warmRuns) + ")";
  print(warmTitle.c_str(), *warm);
  std::printf(
      "floor: bare parse of %zu json texts (the scene files %s and %zu atlas descriptions) and "
      "%zu xml texts (%zu bytes): %.2f ms cpu (hot: best of 20 passes over texts in memory)\n",
      jsonTexts.size(), sceneNames.c_str(), jsonTexts.size() - sceneFiles, xmlTexts.size(), bytes,
      floor);
  std::printf("  of which the scene files: %.2f ms cpu\n", sceneFloor);
  std::printf(
      "floor with reads: the same, the scene files and atlas descriptions read from disk and "
      "the store's values read (hot: best of 20): %.2f ms cpu\n",
      readsFloor);
  std::printf(
      "fresh floor: those reads (the store's %zu bytes) and parses once, in a fresh forked "
      "copy (least of %d): %.2f ms cpu\n",
      fresh->storeBytes, warmRuns, fresh->cpuMs);
  std::printf("warm cpu / floor: %.1f; cold cpu / floor: %.1f\n", warm->cpuMs / floor,
              cold->cpuMs / floor);
  std::printf("warm cpu / floor with reads: %.1f; cold cpu / floor with reads: %.1f\n",
              warm->cpuMs / readsFloor, cold->cpuMs / readsFloor);
  std::printf("warm cpu / fresh floor: %.1f; cold cpu / fresh floor: %.1f\n",
              warm->cpuMs / fresh->cpuMs, cold->cpuMs / fresh->cpuMs);
  fs::remove_all(root);
  return 0;
}
