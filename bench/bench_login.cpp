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
// The floor beside it is the bare parsing of what a login reads: every
// scene file, every built-in atlas description and every answer text of the
// sample world (master tables included: they are parsed at every login,
// cached or not). Default heap throughout.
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

#include <nlohmann/json.hpp>

#include "MainJob.h"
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

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// CPU time of one bare pass over the texts (read beforehand), best of twenty.
double floorMs(const std::vector<std::string>& jsonTexts,
               const std::vector<std::string>& xmlTexts) {
  double best = 1e300;
  for (int round = 0; round < 20; ++round) {
    const double c0 = threadCpuMs();
    std::size_t kept = 0;
    for (const std::string& t : jsonTexts) kept += nlohmann::json::parse(t, nullptr, false).size();
    for (const std::string& t : xmlTexts) kept += engine::xml::Document::parse(t).ok() ? 1 : 0;
    const double c1 = threadCpuMs();
    if (kept == 0) std::printf("(nothing parsed)\n");
    best = std::min(best, c1 - c0);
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

int main() {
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
  constexpr int kWarmRuns = 5;
  for (int i = 0; i < kWarmRuns; ++i) {
    const std::optional<LoginRun> w = login(data);
    if (!w) {
      std::printf("warm login did not reach the home page\n");
      return 1;
    }
    if (!warm || w->cpuMs < warm->cpuMs) warm = w;
  }

  std::vector<std::string> jsonTexts;
  std::vector<std::string> xmlTexts;
  std::size_t bytes = 0;
  for (const auto& f : filesUnder(fs::path(CLIENT_ASSETS_DIR) / "scenes", ".scene.json"))
    jsonTexts.push_back(readAll(f));
  for (const auto& f : filesUnder(fs::path(CLIENT_ASSETS_DIR) / "resources", ".atlas.json"))
    jsonTexts.push_back(readAll(f));
  for (const auto& f : filesUnder(fs::path(CLIENT_TESTING_DIR) / "fixtures" / "server", ".xml"))
    xmlTexts.push_back(readAll(f));
  for (const auto& t : jsonTexts) bytes += t.size();
  for (const auto& t : xmlTexts) bytes += t.size();
  const double floor = floorMs(jsonTexts, xmlTexts);

  print("cold login", *cold);
  print("warm login (least cpu of 5)", *warm);
  std::printf("floor: bare parse of %zu json and %zu xml texts (%zu bytes): %.2f ms cpu\n",
              jsonTexts.size(), xmlTexts.size(), bytes, floor);
  std::printf("warm cpu / floor: %.1f; cold cpu / floor: %.1f\n", warm->cpuMs / floor,
              cold->cpuMs / floor);
  fs::remove_all(root);
  return 0;
}
