// The runner's main job, timed: a cold login (new data folder: every table
// and bundle downloaded, the name page) and then the warm login of the same
// player (full cache, the sample world remembering the player beside the
// folder), each as its own run of the client runner against the sample
// world it starts. Wall time includes the network waits; the CPU time is
// the runner process's own (user + system), so the waits are counted apart
// from the work. The floor beside it is the bare parsing of what a login
// reads: every scene file, every built-in atlas description and every
// answer text of the sample world (master tables included: they are parsed
// at every login, cached or not). Default heap throughout.
//
// Not a Google Benchmark binary: it runs the logins once (warm: best of
// three) and prints one line per figure.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Xml.h"

namespace {

namespace fs = std::filesystem;

struct LoginRun {
  bool reached { false };
  long frames { 0 };
  double wallMs { 0 };
  double cpuMs { 0 };
  std::string output;
};

double ms(const timeval& t) {
  return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

LoginRun runLogin(const fs::path& data) {
  const fs::path out = data.parent_path() / (data.filename().string() + ".out");
  LoginRun run;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::FILE* f = std::freopen(out.c_str(), "w", stdout);
    if (!f || !std::freopen(out.c_str(), "a", stderr)) _exit(127);
    const std::string dataArg = data.string();
    execl(CLIENT_RUNNER, CLIENT_RUNNER, "--quiet", "--wait-ms", "2", "--frames", "20000",
          "--data", dataArg.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  run.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.output = readAll(out);
  std::smatch m;
  static const std::regex reached(R"(reached page main \(scene scMain\) after (\d+) frames)");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      std::regex_search(run.output, m, reached)) {
    run.reached = true;
    run.frames = std::stol(m[1].str());
  }
  return run;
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

// CPU time of one bare pass over the texts (read beforehand), best of five.
double floorMs(const std::vector<std::string>& jsonTexts, const std::vector<std::string>& xmlTexts) {
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    const std::clock_t c0 = std::clock();
    std::size_t kept = 0;
    for (const std::string& t : jsonTexts) kept += nlohmann::json::parse(t, nullptr, false).size();
    for (const std::string& t : xmlTexts)
      kept += engine::xml::Document::parse(t).ok() ? 1 : 0;
    const std::clock_t c1 = std::clock();
    if (kept == 0) std::printf("(nothing parsed)\n");
    best = std::min(best, 1000.0 * double(c1 - c0) / CLOCKS_PER_SEC);
  }
  return best;
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / ("bench-login-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path data = root / "client-data";

  const LoginRun cold = runLogin(data);
  if (!cold.reached) {
    std::printf("cold login did not reach the home page:\n%s\n", cold.output.c_str());
    return 1;
  }
  std::optional<LoginRun> warm;
  for (int i = 0; i < 3; ++i) {
    LoginRun w = runLogin(data);
    if (!w.reached) {
      std::printf("warm login did not reach the home page:\n%s\n", w.output.c_str());
      return 1;
    }
    if (!warm || w.cpuMs < warm->cpuMs) warm = std::move(w);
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

  std::printf("cold login: %ld frames, %.1f ms wall, %.1f ms cpu\n", cold.frames, cold.wallMs,
              cold.cpuMs);
  std::printf("warm login (best of 3 by cpu): %ld frames, %.1f ms wall, %.1f ms cpu\n",
              warm->frames, warm->wallMs, warm->cpuMs);
  std::printf("floor: bare parse of %zu json and %zu xml texts (%zu bytes): %.2f ms cpu\n",
              jsonTexts.size(), xmlTexts.size(), bytes, floor);
  std::printf("warm cpu / floor: %.1f; cold cpu / floor: %.1f\n", warm->cpuMs / floor,
              cold.cpuMs / floor);
  std::printf("note: cpu includes the process start and the sample world's server threads\n");
  fs::remove_all(root);
  return 0;
}
