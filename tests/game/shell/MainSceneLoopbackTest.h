#pragma once
// The client put together as the runner puts it (every part installed, the
// shipped loading and main scenes) against the sample world over real HTTP,
// logged in straight through the server and standing on the main scene. The
// title is the runner's scripted player's; here the login skips it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/Comm.h"
#include "protocol/ModelLoader.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "story/TutoPopup.h"
#include "story/TutorialScript.h"
#include "testing/LayoutAudit.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "title/GameServer.h"
#include "title/ImageLoader.h"

// An empty bundle cache, current and polled while it lives: no picture of
// the main scene's screens is shipped, so each request ends without one and
// the page-loading cover comes down.
class EmptyBundleCache {
public:
  explicit EmptyBundleCache(const std::string& name)
      : m_cache(std::make_unique<engine::BundleCache>(
            m_http,
            std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))) {
    engine::BundleCache::setCurrent(m_cache.get());
    engine::Engine::get().addPoller(m_cache.get());
  }
  ~EmptyBundleCache() {
    engine::Engine::get().removePoller(m_cache.get());
    engine::BundleCache::setCurrent(nullptr);
    std::filesystem::remove_all(m_cache->root());
  }
  EmptyBundleCache(const EmptyBundleCache&) = delete;
  EmptyBundleCache& operator=(const EmptyBundleCache&) = delete;

private:
  engine::CurlTransport m_http;
  std::unique_ptr<engine::BundleCache> m_cache;
};

class MainSceneLoopbackTest : public LoadingSceneTest {
protected:
  void SetUp() override {
    LoadingSceneTest::SetUp();
    if (pastTutorial()) world.finishTutorial();
    ASSERT_TRUE(world.start());
    serversAt(world.baseUrl());
    useCurl();
    // The runner's client always has a bundle cache: without one, every
    // picture the home page's popups ask for waits for it, and a popup's
    // opening holds until the loading watcher gives up.
    bundles = std::make_unique<EmptyBundleCache>("main-scene-loopback");
    GameView::reset();
    SceneControl::reset();
    engine::installEngineModules();
    installGameModules();
    hooks().loadTitle = [this] { titleAsked = true; };
    loadLoadingScene();
    ASSERT_TRUE(frameUntil([this] { return titleAsked; }));
    Comm::initUrl(world.server().gameUrl());
    ASSERT_TRUE(loginWithName("Sample"));
    SceneControl::loadMain();
    ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
    frameUntil([] { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; });
    if (leavesTutorial()) quietHome();
    world.server().clearRequests();
  }
  void TearDown() override {
    // The login's completion captures this test's frame; a later user-data
    // answer in the same process must not call it.
    GameServer::callback = nullptr;
    // The installed picture road sends to this test's world, which stops: a
    // later test without an image server must find none.
    ImageLoader::requestWebHook = nullptr;
    bundles.reset();
    GameView::reset();
    SceneControl::reset();
    LoadingSceneTest::TearDown();
    world.stop();
  }

  // Master data, "auth/doMake" and the user data, as a new player's login.
  bool loginWithName(const std::string& name) {
    std::optional<std::vector<std::shared_ptr<V>>> list;
    Comm::request(
        "model/List", std::nullopt,
        [&](Response& res) {
          if (res.status == Response::kAnswered) list = res.data->getList<V>("v_list");
        },
        1, true);
    if (!frameUntil([&] { return list.has_value(); })) return false;
    if (!ModelLoader::startLoad(*list) ||
        !frameUntil([] { return ModelLoader::isAllLoaded() || ModelLoader::isLoadFailed; }))
      return false;
    bool named = false;
    Comm::request("auth/doMake", Comm::makeParam({ "name", name }),
                  [&](Response&) { named = true; });
    if (!frameUntil([&] { return named; })) return false;
    bool done = false;
    GameServer::startUserLogin([&] { done = true; });
    return frameUntil([&] { return done; }) && PlayerData::get() != nullptr;
  }

  // False: the set-up leaves the home page's tutorial lead-in as it comes.
  virtual bool leavesTutorial() const { return true; }
  // True: the player logs in past the new-player tutorial, so the home page
  // leads into nothing and locks no button (for tests of what comes after).
  virtual bool pastTutorial() const { return false; }

  // The new player's home page leads into the tutorial by itself: it slides
  // its character out and opens "new_tuto", whose step speech plays in the
  // tutorial overlay. Here the player leaves it: closes the popup and lets
  // the speech end as the overlay ends it (its lines dropped, its button
  // pressed), so that the home page stands with nothing over it.
  void quietHome() {
    const auto tuto = [] {
      for (auto& [type, layer] : GameView::popupDataDict)
        if (!layer.stack.empty() && layer.stack.back()->key == "new_tuto")
          if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
            return go->getComponent<TutoPopup>();
      return static_cast<TutoPopup*>(nullptr);
    };
    if (!frameUntil([&] { return tuto() && !GameView::isOpenPopup; }, 600)) {
      // A player past the tutorial has nothing to leave.
      ASSERT_TRUE(pastTutorial()) << "the home page's tutorial step popup never finished opening";
      return;
    }
    tuto()->onClose();
    auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
    if (!overlay) return;
    const auto lineShown = [overlay] {
      return overlay->btnSkip && overlay->btnSkip->object()->activeInHierarchy();
    };
    ASSERT_TRUE(frameUntil([&] { return !overlay->playing || lineShown(); }, 600))
        << "the step speech shows no line";
    if (overlay->playing) {
      overlay->msgQueue.clear();
      overlay->onClick();
    }
    ASSERT_TRUE(frameUntil([overlay] { return !overlay->playing; }, 120))
        << "the tutorial overlay is still up";
    settle();
  }

  // The sample world's text table, as the runner's client reads it from the
  // world's locale bundle at the title (which the login here skips); false
  // when the table cannot be read. L::reset() drops it.
  static bool readSampleTexts() {
    std::ifstream in(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "server" /
                         "titlebundles" / "src" / "locale_ko" / "L_KO.txt",
                     std::ios::binary);
    const std::string table((std::istreambuf_iterator<char>(in)),
                            std::istreambuf_iterator<char>());
    if (table.empty()) return false;
    L::procData(std::string_view(table));
    return true;
  }

  // Steps until the request road is idle and no popup is opening.
  void settle() {
    frameUntil([] { return Comm::httpExcuters.empty(); });
    frameUntil([] { return !GameView::isOpenPopup; });
    frame(2);
  }

  // The layout audit of what is shown under `scope` at 4:3, 16:9 and
  // 19.5:9, each screen fitted as the game fits a device's.
  std::string auditEveryDevice(const engine::Object* scope) {
    return testkit::LayoutAudit::atEveryDevice(
        [](int w, int h) { return Game::fitScreen(w, h, 1280, 720); }, [this] { frame(); }, scope);
  }

  void answerWith(const std::string& action, const std::string& fixture) {
    world.server().setAnswer(
        action, testkit::StandInAnswer::xml(testkit::SampleWorld::fixtureText(fixture)));
  }

  testkit::SampleWorld world;
  std::unique_ptr<EmptyBundleCache> bundles;
  bool titleAsked { false };
};
