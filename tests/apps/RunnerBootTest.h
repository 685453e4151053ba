#pragma once
// The client booted as the runner boots it, in the test's process: the
// runner's transport, bundle cache and pollers, every part installed, the
// shipped scenes, the runner's scripted player, and the sample world's
// stand-in server on loopback. The loopback flow tests of tests/apps derive
// from it; each test gets a fresh data folder and an in-memory store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "apps/client/AutoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/LobbyModule.h"
#include "protocol/Comm.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "shell/Web.h"
#include "social/BattleMain.h"
#include "social/BattlePage.h"
#include "testing/LayoutAudit.h"
#include "testing/SampleWorld.h"
#include "testing/UiDriver.h"

class RunnerBootTest : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // A process that has run nothing yet, whatever ran before in it.
    resetGameModules();
    data = fs::path(::testing::TempDir()) /
           (std::string("runner-boot-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(getpid()));
    fs::remove_all(data);
    if (returningPlayer()) {
      // The world remembers a player who made a name and finished the
      // tutorial in an earlier run.
      std::ofstream(testkit::SampleWorld::memoryFileFor(data), std::ios::trunc)
          << R"({"name": "Sample", "tutorial": 2})";
      world.rememberPlayerBeside(data);
    }
    engine::Resources::setRoot(fs::path(CLIENT_ASSETS_DIR) / "resources");
    engine::files::setDataFolder(data);
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    ASSERT_TRUE(Setting::loadSettings(CLIENT_RUNNER_SETTINGS).fileRead);
    ASSERT_TRUE(world.start());
    const std::string pair =
        R"({"login":")" + world.baseUrl() + R"(","game":")" + world.baseUrl() + R"("})";
    ASSERT_TRUE(
        Setting::loadSettingsText(R"({"servers":{"dev":)" + pair + R"(,"live":)" + pair + "}}")
            .problems.empty());

    engine::Platform::install(std::make_unique<engine::Platform>(engine::PlatformSettings {}));
    Web::setTransport(&curl);
    bundleCache = std::make_unique<engine::BundleCache>(curl);
    engine::BundleCache::setCurrent(bundleCache.get());
    engine::Engine& e = engine::Engine::get();
    e.addPoller(&engine::Platform::instance().mainThread());
    e.addPoller(&curl);
    e.addPoller(bundleCache.get());
    e.addPoller(&engine::AssetBundle::loadPoller());
    e.setSceneFolder(fs::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::installEngineModules();
    installGameModules();
    beforeLoading();
    player.install();
    e.loadScene("scLoading");
  }

  void TearDown() override {
    GameView::reset();
    // The next boot's login refreshes its own event list and lobby stores.
    LobbyModule::reset();
    // The next boot of the process starts from the loading scene again.
    SceneControl::reset();
    engine::Engine& e = engine::Engine::get();
    e.removePoller(&engine::AssetBundle::loadPoller());
    e.removePoller(bundleCache.get());
    e.removePoller(&curl);
    world.stop();
    e.removePoller(&engine::Platform::instance().mainThread());
    engine::BundleCache::setCurrent(nullptr);
    Web::setTransport(nullptr);
    engine::Engine::reset();
    resetGameModules();
    engine::Platform::reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove(testkit::SampleWorld::memoryFileFor(data), ec);
  }

  // A player with a name, past the tutorial, logs in straight to the home
  // page (no tutorial battle, no name page, no tutorial popup).
  virtual bool returningPlayer() const { return false; }

  // After the parts are installed, before the scripted player fills its
  // slots and the loading scene starts the game.
  virtual void beforeLoading() {}
  // After each step, before the scripted player looks (while playerOn).
  virtual void afterStep() {}

  // One frame as the runner steps it.
  void frame() {
    if (curl.pending() > 0) curl.waitForActivity(std::chrono::milliseconds(5));
    engine::Engine::get().step(step);
    afterStep();
    if (playerOn) player.afterFrame(engine::Engine::get().frameCount());
  }
  bool frameUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // A finger's tap at the control's centre (two frames played after); the
  // reason when it could not.
  std::string tap(const engine::Object* control) {
    if (!control) return "no control";
    std::string why;
    const auto at = testkit::UiDriver::tapPoint(*control, &why);
    if (!at) return why;
    testkit::UiDriver::pressAt(*at);
    frame();
    frame();
    return "";
  }
  // No request out, no popup opening, the page-loading cover down.
  static bool quiet() {
    const LoadingPage* cover = GameView::loadingPageObj.get();
    return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
           !(cover && cover->object()->activeInHierarchy());
  }
  // Loads the battle room; true once the war state has drawn it.
  bool enterBattleRoom() {
    SceneControl::loadBattleRoom();
    return frameUntil(
        [] {
          BattleMain* root = BattleMain::instance.get();
          return root && root->bPage && root->bPage->playerside &&
                 root->bPage->playerside->activeInHierarchy() && quiet();
        },
        900);
  }
  // The shown top popup of the first layer that has one, or null.
  static engine::Object* topPopup() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty())
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return go;
    return nullptr;
  }

  // The layout audit at three aspect ratios, the screen fitted as the game
  // fits a device's; under an open popup, the popup's own controls (the
  // cover keeps the screen below from the pointer, as it should).
  std::string audit(const engine::Object* popup = nullptr) {
    return testkit::LayoutAudit::atEveryDevice(
        [](int w, int h) { return Game::fitScreen(w, h, 1280, 720); }, [this] { frame(); }, popup);
  }

  std::filesystem::path data;
  testkit::SampleWorld world;
  engine::CurlTransport curl;
  std::unique_ptr<engine::BundleCache> bundleCache;
  std::stringstream trace;
  AutoPlayer player { trace, "Sample" };
  bool playerOn { true };
  float step { 1.0f / 60.0f };
};

// A returning player played to the home page with the scripted player's
// errand at home left out; once home the scripted player stops answering
// screens, and the test acts alone.
class ReturningHomeTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  void afterStep() override { playerOn = !home; }

  void playToHome() {
    player.skipErrand();
    ASSERT_TRUE(frameUntil([this] { return player.reachedHome(); }, 3000)) << trace.str();
    home = true;
  }

  bool home { false };
};
