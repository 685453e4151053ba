// The client runner: makes the engine headless, loads the loading scene
// (whose root object starts the game), steps frames at a fixed step and,
// on request, prints the live object tree at the end.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "TreeDump.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Screen.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/Log.h"
#include "shell/Web.h"

namespace {

struct Options {
  long frames { 600 };
  double seconds { 0 };
  float step { 1.0f / 60.0f };
  int waitMs { 2 };
  std::filesystem::path dataFolder { "client-data" };
  std::filesystem::path settingsFile { std::filesystem::path(CLIENT_ASSETS_DIR) / "settings" /
                                       "settings.json" };
  std::filesystem::path platformFile;
  std::filesystem::path sceneFolder { std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes" };
  bool dumpTree { false };
  bool quiet { false };
};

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
  app.add_option("-n,--frames", options.frames, "Number of frames to step")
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
  app.add_flag("-q,--quiet", options.quiet, "Do not echo log lines to stderr");
  CLI11_PARSE(app, argc, argv);

  engine::Console::setEcho(!options.quiet);
  engine::files::setDataFolder(options.dataFolder);

  Setting::settingsFile = options.settingsFile;
  Setting::LoadResult settings = Setting::loadSettings(options.settingsFile);
  if (!settings.fileRead) {
    std::fprintf(stderr, "cannot use the settings file %s\n",
                 options.settingsFile.string().c_str());
    return 2;
  }

  installPlatform(options);
  engine::Platform& platform = engine::Platform::instance();
  engine::Screen::setSizeSource([&platform] {
    return engine::Vec2 { static_cast<float>(platform.device().screenWidth()),
                          static_cast<float>(platform.device().screenHeight()) };
  });

  engine::CurlTransport transport;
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

  Log::i("[runner] start: data " + options.dataFolder.string() + ", settings " +
         options.settingsFile.string() + ", mode " + Setting::server_mode);
  auto load = engine.loadScene("scLoading");

  const long frames = secondsOption->count() > 0
                          ? static_cast<long>(options.seconds / options.step + 0.5)
                          : options.frames;
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
    if (options.waitMs > 0 && transport.pending() > 0)
      transport.waitForActivity(std::chrono::milliseconds(options.waitMs));
    engine.step(options.step);
  }
  if (load->failed()) Log::e("[runner] scLoading: " + load->error());

  Log::i("[runner] stopped after " + std::to_string(engine.frameCount()) +
         " frames; AssetBundlePath " +
         (Game::AssetBundlePath.empty() ? std::string("(none)") : Game::AssetBundlePath));
  if (options.dumpTree) dumpTree(std::cout);

  engine::KeyValueStore::current().save();
  engine.removePoller(&engine::AssetBundle::loadPoller());
  engine.removePoller(&bundleCache);
  engine.removePoller(&transport);
  engine.removePoller(&platform.mainThread());
  engine::BundleCache::setCurrent(nullptr);
  Web::setTransport(nullptr);
  engine::Engine::reset();
  return load->failed() ? 1 : 0;
}
