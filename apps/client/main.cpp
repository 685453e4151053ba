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

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "AutoPlayer.h"
#include "TraceTransport.h"
#include "TreeDump.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Screen.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
#include "shell/Web.h"
#include "testing/SampleWorld.h"

namespace {

struct Options {
  long frames { 30000 };
  double seconds { 0 };
  float step { 1.0f / 60.0f };
  int waitMs { 2 };
  std::filesystem::path dataFolder { "client-data" };
  // The runner's own settings name no server, so that its main job plays in
  // the sample world; --settings assets/settings/settings.json (or --server)
  // reaches a real one.
  std::filesystem::path settingsFile { CLIENT_RUNNER_SETTINGS };
  std::filesystem::path platformFile;
  std::filesystem::path sceneFolder { std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes" };
  bool dumpTree { false };
  bool hooks { false };
  bool quiet { false };
  std::string server;
  std::string playerName { "Sample" };
  bool noPlay { false };
  bool keepRunning { false };
  std::string retryAnswer { "retry" };
};

// The address both servers of the current mode use; empty when the
// settings name none.
bool settingsNameServers() {
  const bool dev = Setting::server_mode == "dev";
  return !(dev ? Setting::devLoginServer : Setting::liveLoginServer).empty() &&
         !(dev ? Setting::devGameServer : Setting::liveGameServer).empty();
}

bool pointServersAt(const std::string& address) {
  const std::string pair = R"({"login":")" + address + R"(","game":")" + address + R"("})";
  const Setting::LoadResult r =
      Setting::loadSettingsText(R"({"servers":{"dev":)" + pair + R"(,"live":)" + pair + "}}");
  return r.problems.empty();
}

void installPlatform(const Options& options) {
  engine::PlatformSettings settings;
  if (!options.platformFile.empty()) {
    // Problems are logged by the reader; the defaults stand in for them.
    settings = engine::loadPlatformSettings(options.platformFile).settings;
  }
  engine::Platform::install(std::make_unique<engine::Platform>(settings));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app {
    "Headless client runner: loads the loading scene, which starts the game, and "
    "steps frames at a fixed step without sleeping."
  };
  app.add_option("-n,--frames", options.frames,
                 "Number of frames to step at most (the scripted login ends at the home page)")
      ->check(CLI::NonNegativeNumber);
  auto* secondsOption =
      app.add_option("-s,--seconds", options.seconds,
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
  app.add_flag("--hooks", options.hooks,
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
  app.add_option("--retry-answer", options.retryAnswer,
                 "How the scripted player answers the retry popup of a lost connection")
      ->check(CLI::IsMember({ "retry", "title" }));
  CLI11_PARSE(app, argc, argv);

  // The built-in resources of this source tree, wherever the runner starts.
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  if (options.hooks) {
    installGameModules();
    std::cout << SlotAudit::report();
    return SlotAudit::unfilled().empty() ? 0 : 1;
  }

  engine::Console::setEcho(!options.quiet);
  engine::files::setDataFolder(options.dataFolder);

  Setting::settingsFile = options.settingsFile;
  Setting::LoadResult settings = Setting::loadSettings(options.settingsFile);
  if (!settings.fileRead) {
    std::fprintf(stderr, "cannot use the settings file %s\n",
                 options.settingsFile.string().c_str());
    return 2;
  }

  std::ostream& trace = std::cout;
  testkit::SampleWorld world;
  if (!options.server.empty()) {
    if (!pointServersAt(options.server)) {
      std::fprintf(stderr, "not an http or https address: %s\n", options.server.c_str());
      return 2;
    }
  } else if (!settingsNameServers()) {
    if (!world.start()) {
      std::fprintf(stderr, "cannot start the stand-in server\n");
      return 2;
    }
    pointServersAt(world.baseUrl());
    trace << "[runner] sample world at " << world.baseUrl() << '\n';
  }

  installPlatform(options);
  engine::Platform& platform = engine::Platform::instance();
  engine::Screen::setSizeSource([&platform] {
    return engine::Vec2 { static_cast<float>(platform.device().screenWidth()),
                          static_cast<float>(platform.device().screenHeight()) };
  });

  engine::CurlTransport curl;
  TraceTransport transport(curl, trace);
  Web::setTransport(&transport);

  engine::Engine& engine = engine::Engine::get();
  engine::BundleCache bundleCache(transport);
  engine::BundleCache::setCurrent(&bundleCache);
  engine.addPoller(&platform.mainThread());
  engine.addPoller(&transport);
  engine.addPoller(&bundleCache);
  engine.addPoller(&engine::AssetBundle::loadPoller());
  engine.setSceneFolder(options.sceneFolder);
  engine::installEngineModules();
  installGameModules();
  AutoPlayer player(trace, options.playerName);
  player.answerRetryWithTitle(options.retryAnswer == "title");
  if (!options.noPlay) player.install();

  Log::i("[runner] start: data " + options.dataFolder.string() + ", settings " +
         options.settingsFile.string() + ", mode " + Setting::server_mode);
  auto load = engine.loadScene("scLoading");

  const long frames = secondsOption->count() > 0
                          ? static_cast<long>(options.seconds / options.step + 0.5)
                          : options.frames;
  const auto started = std::chrono::steady_clock::now();
  std::optional<long> homeAt;
  double homeMs = 0;
  int homeRequests = 0;
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
    if (options.waitMs > 0 && transport.pending() > 0)
      curl.waitForActivity(std::chrono::milliseconds(options.waitMs));
    engine.step(options.step);
    if (options.noPlay) continue;
    player.afterFrame(engine.frameCount());
    if (!homeAt && player.reachedHome()) {
      homeAt = static_cast<long>(engine.frameCount());
      homeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count();
      homeRequests = transport.finished();
      if (!options.keepRunning) break;
    }
  }
  if (load->failed()) Log::e("[runner] scLoading: " + load->error());

  Log::i("[runner] stopped after " + std::to_string(engine.frameCount()) +
         " frames; AssetBundlePath " +
         (Game::AssetBundlePath.empty() ? std::string("(none)") : Game::AssetBundlePath));
  if (options.dumpTree) dumpTree(std::cout);
  const std::optional<std::string> page = player.pageReached();
  const std::string scene = SceneControl::getCurSceneName().value_or("(loading)");
  if (homeAt) {
    trace << "[runner] reached page main (scene scMain) after " << *homeAt << " frames, "
          << static_cast<long>(homeMs + 0.5) << " ms, " << homeRequests << " requests, "
          << player.retries() << " retries, page-loading cover down\n";
  } else {
    trace << "[runner] stopped after " << engine.frameCount() << " frames in scene " << scene
          << "; page reached: " << page.value_or("(none)") << '\n';
  }

  engine::KeyValueStore::current().save();
  engine.removePoller(&engine::AssetBundle::loadPoller());
  engine.removePoller(&bundleCache);
  engine.removePoller(&transport);
  world.stop();
  engine.removePoller(&platform.mainThread());
  engine::BundleCache::setCurrent(nullptr);
  Web::setTransport(nullptr);
  engine::Engine::reset();
  if (load->failed()) return 1;
  return options.noPlay || homeAt ? 0 : 3;
}
