// The client runner: makes the engine headless, loads the loading scene
// (whose root object starts the game), steps frames at a fixed step and,
// on request, prints the live object tree at the end.
//
// Its main job plays the login of a new player: with no server address in
// the settings (nor --server), it starts the stand-in game server with the
// sample world on 127.0.0.1 and points both servers at it; a scripted
// player answers the screens, and the run ends once the home page shows,
// with a trace of scenes, pages, popups and requests and the page reached.

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MainJob.h"
#include "engine/io/Resources.h"
#include "shell/GameModules.h"
#include "shell/SlotAudit.h"

namespace {

// "SECTION-STAGE": two whole numbers from 1 up.
std::optional<std::pair<int, int>> parseStage(const std::string& text) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value < 1) return std::nullopt;
    return value;
  };
  const auto section = number(std::string_view(text).substr(0, dash));
  const auto stage = number(std::string_view(text).substr(dash + 1));
  if (!section || !stage) return std::nullopt;
  return std::pair { *section, *stage };
}

// "WxH": two whole numbers from 1 to 8192.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value < 1 || value > 8192)
      return std::nullopt;
    return value;
  };
  const auto w = number(std::string_view(text).substr(0, x));
  const auto h = number(std::string_view(text).substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair { *w, *h };
}

// "FRAME:FILE": a frame from 1 and a file name.
std::optional<std::pair<long, std::filesystem::path>> parseShot(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
  long frame = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + colon, frame);
  if (error != std::errc() || end != text.data() + colon || frame < 1) return std::nullopt;
  return std::pair { frame, std::filesystem::path(text.substr(colon + 1)) };
}

}  // namespace

int main(int argc, char** argv) {
  MainJob::Options options;
  // The runner's own settings name no server, so that its main job plays in
  // the sample world; --settings assets/settings/settings.json (or --server)
  // reaches a real one.
  options.settingsFile = CLIENT_RUNNER_SETTINGS;
  options.sceneFolder = std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes";
  double seconds = 0;
  bool hooks = false;
  std::string retryAnswer = "retry";
  CLI::App app {
    "Headless client runner: loads the loading scene, which starts the game, and "
    "steps frames at a fixed step without sleeping."
  };
  app.add_option("-n,--frames", options.frames,
                 "Number of frames to step at most (the scripted login ends at the home page)")
      ->check(CLI::NonNegativeNumber);
  auto* secondsOption =
      app.add_option("-s,--seconds", seconds,
                     "Game seconds to step (frames = seconds / step); overrides --frames")
          ->check(CLI::NonNegativeNumber);
  app.add_option("--step", options.step, "Fixed frame step in seconds")->check(CLI::PositiveNumber);
  app.add_option("--wait-ms", options.waitMs,
                 "While a web request is in flight, wait up to this long per frame for network "
                 "activity (0: never wait)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("-d,--data", options.dataFolder,
                 "Application data folder (key-value store, logs, caches)");
  app.add_option("--settings", options.settingsFile,
                 "Build settings file: server mode, server addresses, switches");
  app.add_option("--platform", options.platformFile,
                 "Platform stand-in settings file (device, sign-in, stores...)");
  app.add_option("--scenes", options.sceneFolder, "Folder of the scene files");
  app.add_flag("--dump-tree", options.dumpTree,
               "Print the live object tree with widget states after the last frame");
  app.add_flag("--hooks", hooks,
               "Print every hook slot of the game with the folder that fills it and whether it "
               "is filled once the game's parts are installed, then exit");
  app.add_flag("-q,--quiet", options.quiet, "Do not echo log lines to stderr");
  app.add_option("--server", options.server,
                 "Login and game server address (http or https); overrides the settings file. "
                 "Without one here or in the settings, the sample world's stand-in server runs");
  app.add_option("--name", options.playerName, "The name the scripted player types");
  app.add_flag("--no-play", options.noPlay,
               "Do not answer the screens (no scripted player); step the frames only");
  app.add_flag("--keep-running", options.keepRunning,
               "Step every frame even after the home page was reached");
  app.add_option("--retry-answer", retryAnswer,
                 "How the scripted player answers the retry popup of a lost connection")
      ->check(CLI::IsMember({ "retry", "title" }));
  std::string battle;
  app.add_option("--battle", battle,
                 "Once home, play this stage (SECTION-STAGE, as 1-1) from the stage page instead "
                 "of the errands; the run ends once its result screen was left by Escape and the "
                 "main scene shows its page again")
      ->check([](const std::string& text) {
        return parseStage(text) ? std::string() : std::string("not SECTION-STAGE: ") + text;
      });
  app.add_option("--battle-seed", options.battleSeed,
                 "Seed of the run's first battle; each later battle takes the next");
  app.add_option("--battle-log", options.battleLog,
                 "With --battle: write the stage battle's log (BattleLog) to this file");
  // Drawing: a window and screenshots (engine/render); headless without them.
  std::string size;
  std::vector<std::string> screenshots;
  app.add_flag("--window", options.view.window,
               "Show the client in a window (1280 x 720 unless --size): the mouse is the "
               "pointer, keys are the engine's keys, closing the window ends the run");
  app.add_option("--size", size, "Screen size WxH (as 1024x768) the client runs at")
      ->check([](const std::string& text) {
        return parseSize(text) ? std::string() : std::string("not WxH: ") + text;
      });
  app.add_option("--shots", options.view.shotsFolder,
                 "Keep a PNG in this folder at each change of scene, page and popups, and at "
                 "the end, named by frame and what changed");
  app.add_option("--screenshot", screenshots,
                 "FRAME:FILE: a PNG of the screen after that frame (repeatable)")
      ->check([](const std::string& text) {
        return parseShot(text) ? std::string() : std::string("not FRAME:FILE: ") + text;
      });
  CLI11_PARSE(app, argc, argv);
  if (!battle.empty()) options.battle = parseStage(battle);
  if (!size.empty()) {
    options.screenSize = parseSize(size);
    options.view.windowWidth = options.screenSize->first;
    options.view.windowHeight = options.screenSize->second;
  }
  for (const std::string& shot : screenshots) options.view.screenshots.push_back(*parseShot(shot));

  // The built-in resources of this source tree, wherever the runner starts.
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  if (hooks) {
    installGameModules();
    std::cout << SlotAudit::report();
    return SlotAudit::unfilled().empty() ? 0 : 1;
  }

  if (secondsOption->count() > 0) options.frames = static_cast<long>(seconds / options.step + 0.5);
  options.retryWithTitle = retryAnswer == "title";
  return MainJob(std::move(options)).run(std::cout);
}
