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
  CLI11_PARSE(app, argc, argv);
  if (!battle.empty()) options.battle = parseStage(battle);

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
