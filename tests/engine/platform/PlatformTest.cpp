#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/io/Files.h"

using namespace engine;

TEST(Platform, SettingsConfigureTheLocalStandIns) {
  TempFolder folder;
  PlatformSettings settings;
  settings.device.screenWidth = 2048;
  settings.device.language = "ja";
  settings.dependencies.status = DependencyStatus::UnavailableDisabled;
  settings.communityAvailable = false;
  Platform platform(settings, folder.path);

  EXPECT_EQ(platform.device().screenWidth(), 2048);
  EXPECT_EQ(platform.device().systemLanguage(), "Japanese");
  EXPECT_FALSE(platform.community().openHome());
  // The check gets its result through the platform's queue, so the poll has to come before
  // result() is read.
  auto check = platform.dependencies().checkAndFixDependencies();
  platform.poll();
  EXPECT_EQ(check.result(), DependencyStatus::UnavailableDisabled);

  // The stand-ins' files go to the given folder.
  platform.notifications().schedule({ 1, 60, "", "m", true, true, true, "Ticker", "app_icon" });
  EXPECT_TRUE(files::exists(folder.path / "notifications.json"));
}

TEST(Platform, SwappingOneServiceLeavesTheOthersAndDropsTheOldOnesAnswers) {
  TempFolder folder;
  Platform platform({}, folder.path);
  auto* device = &platform.device();
  int oldAnswers = 0;
  platform.playGames().configure({});
  platform.playGames().initialize();
  platform.playGames().activate();
  // No poll follows before the service is swapped, so this answer is still outstanding when its
  // service goes. It must not arrive afterwards, hence the count of 0.
  platform.playGames().signIn([&](bool) { ++oldAnswers; });

  PlayGamesSettings failing;
  failing.failure = "scripted";
  platform.setPlayGames(std::make_unique<LocalPlayGamesSignIn>(failing, platform.mainThread()));
  platform.setDevice(nullptr);  // ignored
  platform.poll();
  EXPECT_EQ(oldAnswers, 0);
  EXPECT_EQ(&platform.device(), device);

  auto* local = Platform::local<LocalPlayGamesSignIn>(platform.playGames());
  ASSERT_NE(local, nullptr);
  // The sign-in above was asked of the replaced service, so the new one starts its own count at 0.
  EXPECT_EQ(local->signInRequests(), 0);
  // Asking for a type the service does not have gives null, so callers can test the pointer.
  EXPECT_EQ(Platform::local<LocalPlayStoreBilling>(platform.playGames()), nullptr);
}

TEST(Platform, InstanceIsMadeOnFirstUseAndResetGivesAFreshOne) {
  TempFolder folder;
  // The instance's folder is the data folder plus "platform", so the data folder is set before
  // instance() is called.
  files::setDataFolder(folder.path);
  auto& first = Platform::instance();
  EXPECT_EQ(first.folder(), folder.path / "platform");
  EXPECT_EQ(&Platform::instance(), &first);
  // Leaves a mark on the first instance that the fresh one must not show.
  Platform::local<LocalAppControl>(first.app())->quit();

  Platform::reset();
  auto& fresh = Platform::instance();
  EXPECT_FALSE(Platform::local<LocalAppControl>(fresh.app())->quitRequested());

  auto installed = std::make_unique<Platform>(PlatformSettings {}, folder.path / "other");
  // The address is taken before the move, which leaves the unique_ptr empty.
  auto* raw = installed.get();
  Platform::install(std::move(installed));
  EXPECT_EQ(&Platform::instance(), raw);
  // Drops the installed instance, so later tests in this process do not get one that points into
  // the folder removed here.
  Platform::reset();
}

TEST(Platform, AQuitRequestReachesTheRunner) {
  TempFolder folder;
  Platform platform({}, folder.path);
  auto* app = Platform::local<LocalAppControl>(platform.app());
  int heard = 0;
  // The handler runs inside quit(), without a poll.
  app->onQuitRequested = [&] { ++heard; };
  platform.app().quit();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(app->quitRequested());
}
