#pragma once
// A loading scene under test: a fresh engine, platform, store and hooks for
// each test, the scene loaded from assets/scenes, frames stepped at a fixed
// step, and (for the flow tests) the real HTTP transport against the
// stand-in server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/DataDic.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/StartupHooks.h"
#include "shell/TickGenerator.h"
#include "shell/Web.h"

class LoadingSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetShell();
    engine::Camera::registerType();
    engine::Canvas::registerType();
    engine::CanvasScaler::registerType();
    engine::Image::registerType();
    engine::Text::registerType();
    Game::registerType();
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    installPlatform({});
  }

  void TearDown() override {
    resetShell();
    engine::Platform::reset();
  }

  void installPlatform(const engine::PlatformSettings& settings) {
    if (m_polledQueue) engine::Engine::get().removePoller(m_polledQueue);
    engine::Platform::install(std::make_unique<engine::Platform>(
        settings, std::filesystem::path(::testing::TempDir()) / "shell_platform"));
    m_polledQueue = &engine::Platform::instance().mainThread();
    engine::Engine::get().addPoller(m_polledQueue);
  }

  // Real HTTP over loopback, polled by the frame loop.
  void useCurl() {
    m_curl = std::make_unique<engine::CurlTransport>();
    engine::Engine::get().addPoller(m_curl.get());
    Web::setTransport(m_curl.get());
  }

  // Server addresses of both modes point at `base`.
  static void serversAt(const std::string& base) {
    Setting::loadSettingsText(R"({"servers": {"dev": {"login": ")" + base + R"(", "game": ")" +
                              base + R"("}, "live": {"login": ")" + base + R"(", "game": ")" +
                              base + R"("}}})");
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine::Engine::get().step(1.0f / 60.0f);
  }

  // Steps frames until `done` holds, at most `maxFrames`; between frames it
  // waits briefly for socket activity so that loopback answers can land.
  bool frameUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (m_curl && m_curl->pending() > 0) m_curl->waitForActivity(std::chrono::milliseconds(5));
      frame();
    }
    return done();
  }

  void loadLoadingScene() {
    auto op = engine::Engine::get().loadScene("scLoading");
    ASSERT_TRUE(frameUntil([&] { return op->isDone(); }, 20));
    ASSERT_FALSE(op->failed()) << op->error();
    ASSERT_TRUE(Game::instance.get());
  }

  static engine::LocalNativeAlert& alerts() {
    return *engine::Platform::local<engine::LocalNativeAlert>(engine::Platform::instance().alert());
  }
  static engine::LocalCrashReports& crashes() {
    return *engine::Platform::local<engine::LocalCrashReports>(
        engine::Platform::instance().crashReports());
  }
  static StartupHooks& hooks() { return StartupHooks::get(); }

  // A "Base" popup that records what it was asked to show; tests confirm it.
  struct RecordedPopup {
    std::string title;
    std::string text;
    std::function<void()> onClose;
  };
  std::vector<RecordedPopup> popups;
  void recordBasePopups() {
    hooks().showBasePopup = [this](const std::string& title, const std::string& text,
                                   std::function<void()> onClose) {
      popups.push_back({ title, text, std::move(onClose) });
    };
  }

private:
  void resetShell() {
    engine::Engine::reset();
    resetGameModules();
    Game::reset();
    StartupHooks::reset();
    TickGenerator::reset();
    DataDic::instance.reset();
    Setting::reset();
    Web::setTransport(nullptr);
    if (m_curl) engine::Engine::get().removePoller(m_curl.get());
    m_curl.reset();
    if (m_polledQueue) engine::Engine::get().removePoller(m_polledQueue);
    m_polledQueue = nullptr;
    engine::Engine::get().setTimeScale(1);
    engine::Input::current().reset();
    engine::Console::clear();
  }

  std::unique_ptr<engine::CurlTransport> m_curl;
  engine::CompletionQueue* m_polledQueue { nullptr };
};
