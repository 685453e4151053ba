#include "engine/platform/NotificationScheduler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "engine/io/Files.h"

using namespace engine;

namespace {
LocalNotification reminder(int id, int delay, std::string message) {
  return { id, delay, "", std::move(message), true, true, true, "Ticker", "app_icon" };
}
}  // namespace

TEST(LocalNotificationScheduler, KeepsEveryFieldAndASameIdReplacesTheEarlier) {
  LocalNotificationScheduler n;
  ASSERT_TRUE(n.schedule(reminder(5, 11800, "스태미나 가득")));
  ASSERT_TRUE(n.schedule(reminder(9, 600, "expedition")));
  ASSERT_TRUE(n.schedule(reminder(5, 0, "replaced")));
  ASSERT_EQ(n.pending().size(), 2u);
  EXPECT_EQ(n.pending()[0].id, 9);
  const auto& r = n.pending()[1];
  EXPECT_EQ(r.message, "replaced");
  EXPECT_EQ(r.delaySeconds, 0);
  EXPECT_EQ(r.tickerText, "Ticker");
  EXPECT_EQ(r.largeIcon, "app_icon");
  EXPECT_TRUE(r.sound && r.vibration && r.lights);
}

TEST(LocalNotificationScheduler, RefusesANegativeIdOrDelay) {
  LocalNotificationScheduler n;
  EXPECT_FALSE(n.schedule(reminder(-1, 10, "x")));
  EXPECT_FALSE(n.schedule(reminder(1, -10, "x")));
  EXPECT_TRUE(n.schedule(reminder(2147483646, 10, "x")));
  EXPECT_EQ(n.pending().size(), 1u);
}

TEST(LocalNotificationScheduler, PendingNotificationsOutliveTheAppUntilCancelled) {
  TempFolder folder;
  auto file = folder.path / "notifications.json";
  {
    LocalNotificationScheduler beforeQuit(file);
    beforeQuit.schedule(reminder(3, 11800, "스태미나 가득"));
  }
  LocalNotificationScheduler nextStart(file);
  ASSERT_EQ(nextStart.pending().size(), 1u);
  EXPECT_EQ(nextStart.pending()[0].message, "스태미나 가득");
  EXPECT_EQ(nextStart.pending()[0].delaySeconds, 11800);
  nextStart.cancelAll();
  EXPECT_EQ(nextStart.cancelAllCalls(), 1);
  EXPECT_TRUE(LocalNotificationScheduler(file).pending().empty());

  ASSERT_TRUE(files::writeAtomic(file, std::string_view("{broken")));
  EXPECT_TRUE(LocalNotificationScheduler(file).pending().empty());
}

// A change that leaves the list as the file has it does not rewrite the file;
// one that differs from the file is written, even when this scheduler last
// saw that very list (another one wrote the file meanwhile).
TEST(LocalNotificationScheduler, RewritesTheFileOnlyWhenItHoldsAnotherList) {
  TempFolder folder;
  const auto file = folder.path / "notifications.json";
  const auto inode = [&file] {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
  };
  LocalNotificationScheduler first(file);
  first.cancelAll();
  const ino_t written = inode();
  ASSERT_NE(written, ino_t(0));
  LocalNotificationScheduler(file).cancelAll();
  first.cancelAll();
  EXPECT_EQ(inode(), written);

  LocalNotificationScheduler second(file);
  second.schedule(reminder(4, 60, "later"));
  ASSERT_EQ(LocalNotificationScheduler(file).pending().size(), 1u);
  first.cancelAll();
  EXPECT_TRUE(LocalNotificationScheduler(file).pending().empty());
}
