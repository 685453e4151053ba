#pragma once
// The one place the game reaches the phone services through. Each service is an
// interface; a new Platform holds the local stand-ins, configured by
// PlatformSettings, and a test swaps any one of them with its setter. The
// stand-ins answer through the main-thread queue, which the frame loop polls
// once a frame (register `mainThread()` as a Poller, or call `poll()`).

#include <filesystem>
#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/CloudMessaging.h"
#include "engine/platform/CommunityPlugin.h"
#include "engine/platform/CompletionQueue.h"
#include "engine/platform/CrashReports.h"
#include "engine/platform/DependencyCheck.h"
#include "engine/platform/Device.h"
#include "engine/platform/GameCenterSignIn.h"
#include "engine/platform/NativeAlert.h"
#include "engine/platform/NotificationScheduler.h"
#include "engine/platform/OneStoreBilling.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/PlayGamesSignIn.h"
#include "engine/platform/PlayStoreBilling.h"
#include "engine/platform/SystemBrowser.h"

namespace engine {

class Platform {
public:
  // `folder` holds the stand-ins' files (store ledgers, pending notifications);
  // empty means "<data folder>/platform".
  explicit Platform(const PlatformSettings& settings = {}, std::filesystem::path folder = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The process's platform, made with default settings on first use.
  static Platform& instance();
  static void install(std::unique_ptr<Platform> platform);
  // Drops the process's platform; the next instance() makes a fresh one.
  static void reset();

  CompletionQueue& mainThread() { return *m_mainThread; }
  void poll() { m_mainThread->poll(); }
  const std::filesystem::path& folder() const { return m_folder; }

  DependencyCheck& dependencies() { return *m_dependencies; }
  Analytics& analytics() { return *m_analytics; }
  CrashReports& crashReports() { return *m_crashReports; }
  CloudMessaging& messaging() { return *m_messaging; }
  NotificationScheduler& notifications() { return *m_notifications; }
  PlayGamesSignIn& playGames() { return *m_playGames; }
  GameCenterSignIn& gameCenter() { return *m_gameCenter; }
  PlayStoreBilling& playStore() { return *m_playStore; }
  OneStoreBilling& oneStore() { return *m_oneStore; }
  NativeAlert& alert() { return *m_alert; }
  SystemBrowser& browser() { return *m_browser; }
  CommunityPlugin& community() { return *m_community; }
  AppControl& app() { return *m_app; }
  Device& device() { return *m_device; }

  // Each replaces one service; a null pointer is ignored.
  void setDependencies(std::unique_ptr<DependencyCheck> s) {
    replace(m_dependencies, std::move(s));
  }
  void setAnalytics(std::unique_ptr<Analytics> s) { replace(m_analytics, std::move(s)); }
  void setCrashReports(std::unique_ptr<CrashReports> s) { replace(m_crashReports, std::move(s)); }
  void setMessaging(std::unique_ptr<CloudMessaging> s) { replace(m_messaging, std::move(s)); }
  void setNotifications(std::unique_ptr<NotificationScheduler> s) {
    replace(m_notifications, std::move(s));
  }
  void setPlayGames(std::unique_ptr<PlayGamesSignIn> s) { replace(m_playGames, std::move(s)); }
  void setGameCenter(std::unique_ptr<GameCenterSignIn> s) { replace(m_gameCenter, std::move(s)); }
  void setPlayStore(std::unique_ptr<PlayStoreBilling> s) { replace(m_playStore, std::move(s)); }
  void setOneStore(std::unique_ptr<OneStoreBilling> s) { replace(m_oneStore, std::move(s)); }
  void setAlert(std::unique_ptr<NativeAlert> s) { replace(m_alert, std::move(s)); }
  void setBrowser(std::unique_ptr<SystemBrowser> s) { replace(m_browser, std::move(s)); }
  void setCommunity(std::unique_ptr<CommunityPlugin> s) { replace(m_community, std::move(s)); }
  void setApp(std::unique_ptr<AppControl> s) { replace(m_app, std::move(s)); }
  void setDevice(std::unique_ptr<Device> s) { replace(m_device, std::move(s)); }

  // The local stand-in behind a service, for a test to script or read; null
  // when that service was replaced by something else.
  template <class Local, class Service>
  static Local* local(Service& service) {
    return dynamic_cast<Local*>(&service);
  }

private:
  template <class T>
  static void replace(std::unique_ptr<T>& slot, std::unique_ptr<T> next) {
    if (next) slot = std::move(next);
  }

  // The queue is made first and destroyed last: the services post into it.
  std::unique_ptr<CompletionQueue> m_mainThread;
  std::filesystem::path m_folder;
  std::unique_ptr<DependencyCheck> m_dependencies;
  std::unique_ptr<Analytics> m_analytics;
  std::unique_ptr<CrashReports> m_crashReports;
  std::unique_ptr<CloudMessaging> m_messaging;
  std::unique_ptr<NotificationScheduler> m_notifications;
  std::unique_ptr<PlayGamesSignIn> m_playGames;
  std::unique_ptr<GameCenterSignIn> m_gameCenter;
  std::unique_ptr<PlayStoreBilling> m_playStore;
  std::unique_ptr<OneStoreBilling> m_oneStore;
  std::unique_ptr<NativeAlert> m_alert;
  std::unique_ptr<SystemBrowser> m_browser;
  std::unique_ptr<CommunityPlugin> m_community;
  std::unique_ptr<AppControl> m_app;
  std::unique_ptr<Device> m_device;
};

}  // namespace engine
