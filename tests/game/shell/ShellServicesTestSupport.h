#pragma once
// What the exit, focus, push, ticker and level-up tests share: a fresh
// platform whose stand-ins keep their files in a folder of the test's own
// (so persisted notifications never leak between tests), polled by the
// frame loop, and typed access to the stand-ins.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace servicestest {

inline std::filesystem::path platformFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::path(::testing::TempDir()) / "shell_services" / name;
}

// Installs a platform with `settings`, wiping what an earlier run of the
// same test left. With keepFiles the folder stays (a restart).
inline engine::CompletionQueue*& polledQueue() {
  static engine::CompletionQueue* queue = nullptr;
  return queue;
}

inline void dropPlatform() {
  if (polledQueue()) engine::Engine::get().removePoller(polledQueue());
  polledQueue() = nullptr;
  engine::Platform::reset();
}

inline void installPlatform(const engine::PlatformSettings& settings = {}, bool keepFiles = false) {
  dropPlatform();
  const auto folder = platformFolder();
  if (!keepFiles) std::filesystem::remove_all(folder);
  engine::Platform::install(std::make_unique<engine::Platform>(settings, folder));
  polledQueue() = &engine::Platform::instance().mainThread();
  engine::Engine::get().addPoller(polledQueue());
}

template <class Local, class Service>
Local& local(Service& service) {
  Local* stand = engine::Platform::local<Local>(service);
  EXPECT_NE(stand, nullptr);
  return *stand;
}

inline engine::LocalNotificationScheduler& notifications() {
  return local<engine::LocalNotificationScheduler>(engine::Platform::instance().notifications());
}
inline engine::LocalCloudMessaging& messaging() {
  return local<engine::LocalCloudMessaging>(engine::Platform::instance().messaging());
}
inline engine::LocalAnalytics& analytics() {
  return local<engine::LocalAnalytics>(engine::Platform::instance().analytics());
}
inline engine::LocalAppControl& app() {
  return local<engine::LocalAppControl>(engine::Platform::instance().app());
}

}  // namespace servicestest
