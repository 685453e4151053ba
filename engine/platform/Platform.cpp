#include "engine/platform/Platform.h"

#include <mutex>

#include "engine/io/Files.h"

namespace engine {
namespace {

std::mutex g_instanceMutex;
std::unique_ptr<Platform> g_instance;

}  // namespace

Platform::Platform(const PlatformSettings& settings, std::filesystem::path folder)
    : m_mainThread(std::make_unique<CompletionQueue>()),
      m_folder(folder.empty() ? files::dataFolder() / "platform" : std::move(folder)) {
  auto& queue = *m_mainThread;
  m_dependencies = std::make_unique<LocalDependencyCheck>(settings.dependencies, queue);
  m_analytics = std::make_unique<LocalAnalytics>();
  m_crashReports = std::make_unique<LocalCrashReports>();
  m_messaging = std::make_unique<LocalCloudMessaging>(settings.messaging, queue);
  m_notifications = std::make_unique<LocalNotificationScheduler>(m_folder / "notifications.json");
  m_playGames = std::make_unique<LocalPlayGamesSignIn>(settings.playGames, queue);
  m_gameCenter = std::make_unique<LocalGameCenterSignIn>(settings.gameCenter, queue);
  m_playStore = std::make_unique<LocalPlayStoreBilling>(settings.playStore, m_folder, queue);
  m_oneStore = std::make_unique<LocalOneStoreBilling>(settings.oneStore, m_folder, queue);
  m_alert = std::make_unique<LocalNativeAlert>(queue, settings.alertAutoPress);
  m_browser = std::make_unique<LocalSystemBrowser>();
  m_community = std::make_unique<LocalCommunityPlugin>(settings.communityAvailable);
  m_app = std::make_unique<LocalAppControl>();
  m_device = std::make_unique<LocalDevice>(settings.device);
}

Platform::~Platform() = default;

Platform& Platform::instance() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) g_instance = std::make_unique<Platform>();
  return *g_instance;
}

void Platform::install(std::unique_ptr<Platform> platform) {
  std::lock_guard lock(g_instanceMutex);
  g_instance = std::move(platform);
}

void Platform::reset() {
  std::lock_guard lock(g_instanceMutex);
  g_instance.reset();
}

}  // namespace engine
