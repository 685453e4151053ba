/*
 * Provides the base fixture for title tests, in which network traffic and popups become data a
 * test can inspect. Plain requests and bundle downloads both go through one fake transport, which
 * moves on as the test steps frames. Popups are not opened but appended to one list, and a test
 * presses their buttons by calling the stored functions. SetUp resets the shared state before it
 * connects anything, and TearDown disconnects the fixture's members before they are destroyed.
 */
#pragma once
// What the title tests share: a fresh engine with an in-memory store, the
// fake transport behind the plain requests, the request queue and a bundle
// cache, the player records registered, and recorders in place of every
// popup the title can open.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/StartupHooks.h"
#include "shell/Web.h"
#include "testing/FakeTransport.h"
#include "testing/FrameStepper.h"
#include "title/GameServer.h"
#include "title/TextureLoader.h"
#include "title/TitleMain.h"
#include "title/TitlePopups.h"

namespace titletest {

namespace fs = std::filesystem;

// CLIENT_TESTING_DIR has to be defined by the build. Inline gives all test sources that include
// this header one shared object.
inline const fs::path kServerFixtures = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "server";
inline const fs::path kTitleBundles = kServerFixtures / "titlebundles";

// Binary mode keeps line endings as they are in the file. A missing file gives an empty string,
// not an error.
inline std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Has no behaviour of its own; it exists because Comm::init needs a component to work with.
struct Host : engine::Component {};

// One popup the title asked for.
struct Shown {
  std::string key;  // "Base", "Decision", "agree"
  std::string title;
  std::string text;
  std::function<void()> first;   // Base: close; Decision: yes; agree: its unlock
  std::function<void()> second;  // Decision: no
};

class TitleTest : public ::testing::Test {
protected:
  static constexpr const char* kGame = "http://game.test/game/";
  static constexpr const char* kBundles = "http://cdn.test/bundles";

  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    engine::Platform::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    Setting::reset();
    Comm::reset();
    GameData::reset();
    ProtocolHooks::reset();
    StartupHooks::reset();
    PlayerData::reset();
    GameServer::reset();
    TitleMain::reset();
    TitlePopups::reset();
    TextureLoader::reset();
    L::reset();
    GameView::isReloadFirstTitle = false;
    Game::first_login = false;

    // Comes after the resets, so that none of them can undo the connections made from here on.
    Web::setTransport(&fake);
    engine::Engine::get().addPoller(&fake);
    // Process id and test name are both part of the folder name, so test processes running side by
    // side do not share cached bundles.
    cacheRoot = fs::temp_directory_path() /
                ("title-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    cache = std::make_unique<engine::BundleCache>(fake, cacheRoot);
    engine::BundleCache::setCurrent(cache.get());
    engine::Engine::get().addPoller(cache.get());
    engine::Engine::get().addPoller(&engine::AssetBundle::loadPoller());

    host = engine::Object::create("Game")->addComponent<Host>();
    Comm::init(*host);
    Comm::initUrl(kGame);
    Game::AssetBundlePath = kBundles;
    PlayerData::installStartupHooks();
    GameData::init();

    TitlePopups::open = [this](const std::string& key, GameView::Args args) {
      // Title and text stay empty when the arguments hold no text at those positions, as with a
      // popup that passes only an action.
      Shown s { key, "", "", nullptr, nullptr };
      std::optional<GameView::Args> a(std::move(args));
      if (const std::string* t = GameView::argText(a, 0)) s.title = *t;
      if (const std::string* t = GameView::argText(a, 1)) s.text = *t;
      // "agree" carries its action at position 0. The others follow title, text, action, action,
      // so for Decision position 2 is yes and position 3 is no.
      s.first = GameView::argAction(a, key == "agree" ? 0 : 2);
      s.second = GameView::argAction(a, 3);
      shown.push_back(std::move(s));
    };
    // Base popups requested through this hook land in the same list, so the order of popups is
    // kept across both routes.
    StartupHooks::get().showBasePopup = [this](const std::string& title, const std::string& text,
                                               std::function<void()> onClose) {
      shown.push_back({ "Base", title, text, std::move(onClose), nullptr });
    };
  }

  // The cache is taken out of the poller list and cleared as the current one before it is
  // destroyed, so neither is left with a dangling pointer.
  void TearDown() override {
    engine::Engine::reset();
    engine::Engine::get().removePoller(&engine::AssetBundle::loadPoller());
    engine::Engine::get().removePoller(cache.get());
    engine::Engine::get().removePoller(&fake);
    engine::BundleCache::setCurrent(nullptr);
    cache.reset();
    Web::setTransport(nullptr);
    TextureLoader::reset();
    // With an error code, remove_all does not throw on a file system error, so a failed clean-up
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(cacheRoot, ec);
  }

  // An answer handled as the request queue hands it over.
  static Response answered(const std::string& xml) {
    // The status is set before procXml runs, so whatever handles the records sees a request that
    // was already answered.
    Response res(1, "test", nullptr, 1, false, std::nullopt);
    GameData::Answer answer = GameData::read(xml);
    res.status = Response::kAnswered;
    GameData::procXml(res, answer);
    return res;
  }

  // Searches from the newest entry back and gives null if no popup had this key. The pointer leads
  // into the list, so another popup may invalidate it.
  const Shown* lastShown(const std::string& key) const {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->key == key) return &*it;
    return nullptr;
  }

  void step(int frames = 1) { stepper.step(frames); }
  bool stepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return stepper.stepUntil(condition, maxFrames);
  }

  static engine::KeyValueStore& store() { return engine::KeyValueStore::current(); }

  // Declared before the cache that is built on it, so it is destroyed after the cache.
  testkit::FakeTransport fake;
  testkit::FrameStepper stepper;
  fs::path cacheRoot;
  std::unique_ptr<engine::BundleCache> cache;
  Host* host { nullptr };
  std::vector<Shown> shown;
};

}  // namespace titletest
