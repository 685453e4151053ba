/*
 * Checks local reminders and push topic registration. Reminders go through static calls that act
 * only once a PushNotificator component has run, while registration also works without one. The
 * fixture installs a platform with in-process services, resets the static state on both sides of
 * each test and makes a Loading object, whose count shows whether the overlay is up. Registration
 * finishes over several frames, so tests step the engine before reading topics, logs or the count.
 */
#include "shell/PushNotificator.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "protocol/DataDic.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/StartupHooks.h"
#include "tests/game/shell/ShellServicesTestSupport.h"

namespace {

class PushNotificatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    GameView::reset();
    PushNotificator::reset();
    StartupHooks::reset();
    // A fresh store in memory keeps a push switch turned off by one test from reaching the next.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    servicestest::installPlatform();
    loading = engine::Object::create("loading")->addComponent<Loading>();
  }
  void TearDown() override {
    PushNotificator::reset();
    GameView::reset();
    StartupHooks::reset();
    servicestest::dropPlatform();
    engine::Engine::reset();
  }

  void makeComponent() { engine::Object::create("push")->addComponent<PushNotificator>(); }
  // Advances the engine, by default three frames of 0.1 s, so that started service tasks can
  // finish and their follow-up code can run.
  static void frames(int n = 3) {
    for (int i = 0; i < n; ++i) engine::Engine::get().step(0.1f);
  }
  static bool logged(const std::string& text) {
    // Compares the whole line, so a text that is only part of a logged line does not count.
    for (const auto& line : engine::Console::lines())
      if (line.text == text) return true;
    return false;
  }

  Loading* loading { nullptr };
};

TEST_F(PushNotificatorTest, NothingIsScheduledOrCancelledBeforeTheComponentRuns) {
  auto& scheduler = servicestest::notifications();
  // Puts a reminder straight into the scheduler, as if an earlier run had left it. Neither static
  // call below may touch it: the first must not add "early" and the second must not clear it.
  scheduler.schedule({ .id = 1, .delaySeconds = 60, .message = "from the last run" });
  PushNotificator::setLocalNotifications("early", 30);
  PushNotificator::clearLocalNotifications();
  ASSERT_EQ(scheduler.pending().size(), 1u);
  EXPECT_EQ(scheduler.pending()[0].message, "from the last run");

  // Running clears what the last run left.
  makeComponent();
  EXPECT_TRUE(PushNotificator::isInitiated);
  EXPECT_TRUE(PushNotificator::instance.get());
  EXPECT_TRUE(scheduler.pending().empty());
}

TEST_F(PushNotificatorTest, SchedulesFollowingThePushSwitch) {
  makeComponent();
  auto& scheduler = servicestest::notifications();
  PushNotificator::setLocalNotifications("Stamina is full", 11800);
  ASSERT_EQ(scheduler.pending().size(), 1u);
  const engine::LocalNotification& n = scheduler.pending()[0];
  EXPECT_EQ(n.delaySeconds, 11800);
  EXPECT_EQ(n.message, "Stamina is full");
  EXPECT_GE(n.id, 0);

  // With the switch off nothing new is added, so the count stays at the one reminder from before.
  // Clearing does not depend on the switch and still removes it.
  DataDic::setPushState(false);
  PushNotificator::setLocalNotifications("off", 100);
  EXPECT_EQ(scheduler.pending().size(), 1u);
  PushNotificator::clearLocalNotifications();
  EXPECT_TRUE(scheduler.pending().empty());
}

TEST_F(PushNotificatorTest, RemindersScheduledBeforeQuittingAreCancelledAtTheNextReturn) {
  makeComponent();
  PushNotificator::setLocalNotifications("Expedition finished", 600);
  // A restart: the device still holds the reminder.
  PushNotificator::reset();
  // The platform is installed again but keeps its files, so the reminder from the first run is
  // still pending. The check after it makes sure there is something to cancel.
  servicestest::installPlatform({}, /*keepFiles=*/true);
  ASSERT_EQ(servicestest::notifications().pending().size(), 1u);
  makeComponent();
  PushNotificator::clearLocalNotifications();
  EXPECT_TRUE(servicestest::notifications().pending().empty());
}

TEST_F(PushNotificatorTest, RegisteringSubscribesTheTopicUnderTheOverlay) {
  PushNotificator::RegisterPushWithLoading(true, true, true);
  // The overlay is up as soon as the call returns, before any frame has run, and must be released
  // once the tasks end. A count above 0 would leave it on screen.
  EXPECT_EQ(loading->count, 1);
  frames();
  EXPECT_EQ(loading->count, 0);
  EXPECT_TRUE(servicestest::messaging().topics().count("%"));
  EXPECT_TRUE(servicestest::messaging().permissionGranted());
  EXPECT_TRUE(logged("SubscribeAsync2 completed"));
  EXPECT_TRUE(logged("RequestPermissionAsync completed"));

  // The first argument chooses the direction: false removes the topic again, with its own log line
  // and the same release of the overlay.
  PushNotificator::RegisterPushWithLoading(false, true, true);
  frames();
  EXPECT_TRUE(servicestest::messaging().topics().empty());
  EXPECT_TRUE(logged("UnsubscribeAsync2 completed"));
  EXPECT_EQ(loading->count, 0);
}

TEST_F(PushNotificatorTest, AFailedSubscriptionIsLoggedAndTheOverlayStillEnds) {
  engine::PlatformSettings settings;
  // Makes the subscribe task end as faulted with one error. The platform from SetUp is then
  // replaced, because the outcome is part of its settings.
  settings.messaging.subscribe.end = engine::TaskState::Faulted;
  settings.messaging.subscribe.errors = { { "no network", "Unavailable" } };
  servicestest::installPlatform(settings);
  PushNotificator::RegisterPushWithLoading(true, true, true);
  frames();
  // The count must return to 0 on failure too, or the player would be stuck behind the overlay.
  EXPECT_EQ(loading->count, 0);
  EXPECT_TRUE(logged("SubscribeAsync2 encounted an error."));
  EXPECT_TRUE(logged("Error.Unavailable: no network"));
}

TEST_F(PushNotificatorTest, StartUpRegistrationFollowsTheStoredSwitchWithoutOverlay) {
  PushNotificator::installStartupHooks();
  ASSERT_TRUE(StartupHooks::get().registerPushWithLoading);
  DataDic::setPushState(false);
  // Subscribes directly first, so there is a topic to remove. Without it the empty list at the end
  // would prove nothing.
  servicestest::messaging().subscribe("%");
  frames();
  // The stored switch is off, so the hook is called with false and unsubscribes. The last argument
  // is false as well, so the count must stay at 0 right after the call.
  StartupHooks::get().registerPushWithLoading(DataDic::chkPushState(), false, false);
  EXPECT_EQ(loading->count, 0);
  frames();
  EXPECT_TRUE(servicestest::messaging().topics().empty());
}

}  // namespace
