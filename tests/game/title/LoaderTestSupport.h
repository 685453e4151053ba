/*
 * Gives each loader test a clean start and undoes it afterwards, since the loaders, the engine and
 * the resources root are static state that would leak from one test into the next. SetUp clears
 * that state, then builds the bundle cache, registers the pollers and finally hands a host
 * component to TextureLoader. Tests start requests and drive them forward with step or stepUntil,
 * and TearDown takes the pieces apart.
 */
#pragma once
// What the loader tests share: a fresh engine with a host object for the
// load routines, the fixture resources root, a ready bundle cache (the load
// routines wait for one), the fixture bundles, and frame stepping.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Resources.h"
#include "protocol/Setting.h"
#include "testing/FakeTransport.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace loadertest {

namespace fs = std::filesystem;

inline const fs::path kFixtures = fs::path(CLIENT_TESTING_DIR) / "fixtures" / "loaders";
inline const fs::path kAssetResources = fs::path(CLIENT_ASSETS_DIR) / "resources";

class LoaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    TextureLoader::reset();
    ImageLoader::reset();
    PrefabLoader::reset();
    AtlasMgr::reset();
    Setting::reset();
    // Saved before the root is replaced, so that TearDown can put it back.
    m_defaultRoot = engine::Resources::root();
    engine::Resources::setRoot(kFixtures / "resources");

    // Process id plus test name keeps test processes running side by side out of each other's
    // cache directory.
    m_cacheRoot = fs::temp_directory_path() /
                  ("loader-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_cache = std::make_unique<engine::BundleCache>(m_transport, m_cacheRoot);
    engine::BundleCache::setCurrent(m_cache.get());
    // The engine gets a raw pointer, so the poller has to be removed before m_cache is freed.
    engine::Engine::get().addPoller(m_cache.get());
    engine::Engine::get().addPoller(&engine::AssetBundle::loadPoller());

    hostObject = engine::Object::create("Game");
    host = hostObject->addComponent<engine::Component>();
    TextureLoader::init(host);
  }

  void TearDown() override {
    engine::Engine::reset();
    engine::Engine::get().removePoller(&engine::AssetBundle::loadPoller());
    engine::Engine::get().removePoller(m_cache.get());
    engine::BundleCache::setCurrent(nullptr);
    m_cache.reset();
    TextureLoader::reset();
    ImageLoader::reset();
    PrefabLoader::reset();
    AtlasMgr::reset();
    engine::Resources::setRoot(m_defaultRoot);
    // The error_code overload reports a failed delete through ec where the other one would throw
    // out of TearDown.
    std::error_code ec;
    fs::remove_all(m_cacheRoot, ec);
  }

  // Opens a fixture bundle (equip, sound, armybase).
  static std::shared_ptr<engine::AssetBundle> bundle(const std::string& name) {
    // A failed open marks the test failed but does not stop it; the caller then receives a null
    // pointer.
    auto opened = engine::AssetBundle::openFile(kFixtures / (name + ".bundle"));
    EXPECT_TRUE(opened.bundle) << opened.error;
    return opened.bundle;
  }
  static void addBundle(const std::string& name) {
    TextureLoader::addAssetBundle(name, bundle(name));
  }

  static void step(int frames = 1, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Engine::get().step(dt);
  }
  // Steps until done() holds; false when it did not within maxFrames.
  static bool stepUntil(const std::function<bool()>& done, int maxFrames = 20, float dt = 0.1f) {
    // done() is asked before each step, so a condition that already holds costs no frame. It is
    // asked once more for the result, so it should have no side effects. The defaults cover 20
    // frames of 0.1 s, about 2 s of engine time.
    for (int i = 0; i < maxFrames && !done(); ++i) step(1, dt);
    return done();
  }
  static std::int64_t frame() { return engine::Engine::get().frameCount(); }

  testkit::FakeTransport m_transport;
  fs::path m_cacheRoot;
  fs::path m_defaultRoot;
  std::unique_ptr<engine::BundleCache> m_cache;
  engine::Object* hostObject { nullptr };
  engine::Component* host { nullptr };
};

}  // namespace loadertest
