// The runner's main job; see MainJob.h.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "MainJob.h"

#include "AutoPlayer.h"
#include "TraceTransport.h"
#include "TreeDump.h"
#include "battle/BattleLog.h"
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
#include "growth/PlayerLordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
#include "shell/Web.h"
#include "testing/SampleWorld.h"

namespace {

// What the login stored of the lords, research, gifts and buffs.
std::string growthStored() {
  const auto selected = PlayerLordData::getSelectPlayerLord();
  return "lords " + std::to_string(PlayerLordData::playerLordDict.size()) + " (" +
         std::to_string(PlayerLordData::getOpenPlayerLords().size()) + " open, selected " +
         (selected ? std::to_string(selected->lord_id) : std::string("none")) + "), lord badge " +
         (PlayerLordData::hasCanOpenLord() ? "on" : "off") + ", researches " +
         std::to_string(ResearchData::playerResearchDict.size()) + ", gifts " +
         std::to_string(RelationData::giftDict.size()) + ", buffs " +
         std::to_string(PlayerData::bufDict.size()) + " (attack +" +
         std::to_string(static_cast<int>(PlayerData::getBanqBufType(1) * 100 + 0.5f)) + "%)";
}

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

void installPlatform(const MainJob::Options& options) {
  engine::PlatformSettings settings;
  if (!options.platformFile.empty()) {
    // Problems are logged by the reader; the defaults stand in for them.
    settings = engine::loadPlatformSettings(options.platformFile).settings;
  }
  if (options.screenSize) {
    settings.device.screenWidth = options.screenSize->first;
    settings.device.screenHeight = options.screenSize->second;
  }
  engine::Platform::install(std::make_unique<engine::Platform>(settings));
}

// Moves the requests in flight on until one of them is answered or the
// deadline has passed. A request's round trips (connect, send, answer) each
// need the transfers moved on once more; done here, between frames, an
// answer on a near server is there for the next frame instead of costing a
// frame per round trip. Answers only complete here: the game reads them in
// its own frames, as it does when the transport is polled by the frame.
void waitForAnswer(engine::CurlTransport& curl, TraceTransport& transport,
                   std::chrono::steady_clock::time_point deadline) {
  const int answered = transport.finished();
  while (transport.pending() > 0 && transport.finished() == answered) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    curl.waitForActivity(left);
    transport.poll();
  }
}

}  // namespace

MainJob::MainJob(Options options) : m_options(std::move(options)) {}

int MainJob::run(std::ostream& trace) {
  // The built-in resources of this source tree, wherever the runner starts.
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  engine::Console::setEcho(!m_options.quiet);
  engine::files::setDataFolder(m_options.dataFolder);

  Setting::settingsFile = m_options.settingsFile;
  Setting::LoadResult settings = Setting::loadSettings(m_options.settingsFile);
  if (!settings.fileRead) {
    std::fprintf(stderr, "cannot use the settings file %s\n",
                 m_options.settingsFile.string().c_str());
    return 2;
  }

  testkit::SampleWorld world;
  if (!m_options.server.empty()) {
    if (!pointServersAt(m_options.server)) {
      std::fprintf(stderr, "not an http or https address: %s\n", m_options.server.c_str());
      return 2;
    }
  } else if (!settingsNameServers()) {
    // The player made in an earlier run on this data folder logs in again.
    world.rememberPlayerBeside(m_options.dataFolder);
    if (!world.start()) {
      std::fprintf(stderr, "cannot start the stand-in server\n");
      return 2;
    }
    pointServersAt(world.baseUrl());
    trace << "[runner] sample world at " << world.baseUrl() << '\n';
  }

  installPlatform(m_options);
  engine::Platform& platform = engine::Platform::instance();
  engine::Screen::setSizeSource([&platform] {
    return engine::Vec2 { static_cast<float>(platform.device().screenWidth()),
                          static_cast<float>(platform.device().screenHeight()) };
  });
  ClientView view(m_options.view);
  if (!view.start(trace)) return 2;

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
  engine.setSceneFolder(m_options.sceneFolder);
  engine::installEngineModules();
  installGameModules();
  AutoPlayer player(trace, m_options.playerName);
  player.answerRetryWithTitle(m_options.retryWithTitle);
  player.setFirstBattleSeed(m_options.battleSeed);
  if (m_options.battle) player.playStageBattle(m_options.battle->first, m_options.battle->second);
  if (m_options.battle && !m_options.battleLog.empty()) player.logStageBattle();
  if (!m_options.noPlay) player.install();
  if (!m_options.errands) player.skipErrand();

  Log::i("[runner] start: data " + m_options.dataFolder.string() + ", settings " +
         m_options.settingsFile.string() + ", mode " + Setting::server_mode);
  auto load = engine.loadScene("scLoading");

  const long frames = m_options.frames;
  const auto started = std::chrono::steady_clock::now();
  m_homeAt.reset();
  std::optional<long>& homeAt = m_homeAt;
  double homeMs = 0;
  int homeRequests = 0;
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
    FrameSeen seen;
    seen.requestsInFlight = transport.pending();
    if (m_options.waitMs > 0 && seen.requestsInFlight > 0) {
      const auto waitStarted = std::chrono::steady_clock::now();
      waitForAnswer(curl, transport, waitStarted + std::chrono::milliseconds(m_options.waitMs));
      seen.networkWait = std::chrono::steady_clock::now() - waitStarted;
    }
    if (!view.beforeStep(m_options.step)) break;
    engine.step(m_options.step);
    view.afterStep(static_cast<long>(engine.frameCount()), trace);
    if (onFrame) {
      seen.frame = static_cast<long>(engine.frameCount());
      onFrame(seen);
    }
    if (m_options.noPlay) continue;
    player.afterFrame(engine.frameCount());
    if (!homeAt && player.firstHome()) {
      homeAt = static_cast<long>(*player.firstHome());
      homeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count();
      homeRequests = transport.finished();
      trace << "[runner] stored at home: " << growthStored() << '\n';
    }
    if (homeAt && player.finished() && !m_options.keepRunning) break;
  }
  view.finish(static_cast<long>(engine.frameCount()), trace);
  if (load->failed()) Log::e("[runner] scLoading: " + load->error());

  Log::i("[runner] stopped after " + std::to_string(engine.frameCount()) +
         " frames; AssetBundlePath " +
         (Game::AssetBundlePath.empty() ? std::string("(none)") : Game::AssetBundlePath));
  if (m_options.dumpTree) dumpTree(std::cout);
  const std::optional<std::string> page = player.pageReached();
  const std::string scene = SceneControl::getCurSceneName().value_or("(loading)");
  if (homeAt) {
    trace << "[runner] reached page main (scene scMain) after " << *homeAt << " frames, "
          << static_cast<long>(homeMs + 0.5) << " ms, " << homeRequests << " requests, "
          << player.retries() << " retries, page-loading cover down\n";
    if (m_options.battle)
      trace << "[runner] stage battle " << m_options.battle->first << '-'
            << m_options.battle->second << ": "
            << (player.battleAnswered() ? "end answered" : "no end answer")
            << (player.battleLeft() ? ", result left" : ", result not left") << "; ended on page "
            << page.value_or("(none)") << " after " << engine.frameCount() << " frames (scene "
            << scene << ")\n";
    else if (m_options.errands)
      trace << "[runner] ended on page " << page.value_or("(none)") << " (scene " << scene
            << ") after " << engine.frameCount() << " frames\n";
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
  bool logWritten = true;
  if (m_options.battle && !m_options.battleLog.empty() && player.battleAnswered()) {
    BattleLog::stop();
    std::ofstream out(m_options.battleLog, std::ios::binary | std::ios::trunc);
    out << BattleLog::text();
    logWritten = static_cast<bool>(out.flush());
    if (!logWritten)
      std::fprintf(stderr, "cannot write the battle log %s\n",
                   m_options.battleLog.string().c_str());
  }
  if (m_options.noPlay) return 0;
  if (!homeAt) return 3;
  return m_options.battle && (!player.battleAnswered() || !player.battleLeft() || !logWritten) ? 4
                                                                                               : 0;
}
