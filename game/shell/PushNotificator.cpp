/*
 * Joins the device to the push topic or takes it off, and schedules or cancels reminders through
 * the platform services. awake opens the gate: it sets isInitiated, which scheduling and clearing
 * check before they touch the notification service. Topic registration does not check that flag
 * and runs as a static call through the startup hook. Its overlay is tied to the call by a
 * captured flag, while the static showLoading serves only the library's message handlers.
 */
#include "shell/PushNotificator.h"

#include <limits>

#include "engine/anim/Messages.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "protocol/DataDic.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"

bool PushNotificator::isInitiated = false;
engine::Handle<PushNotificator> PushNotificator::instance;
bool PushNotificator::showLoading = false;

namespace {

engine::Platform& platform() {
  return engine::Platform::instance();
}

}  // namespace

void PushNotificator::registerType() {
  engine::ComponentRegistry::add<PushNotificator>("PushNotificator");
  using engine::Messages;
  Messages::add<PushNotificator>("OnRegisteredForPushNotifications",
                                 &PushNotificator::OnRegisteredForPushNotifications);
  Messages::add<PushNotificator>("OnFailedToRegisteredForPushNotifications",
                                 &PushNotificator::OnFailedToRegisteredForPushNotifications);
  Messages::add<PushNotificator>("OnPushNotificationsReceived",
                                 &PushNotificator::OnPushNotificationsReceived);
  Messages::add<PushNotificator>("OnPushNotificationsOpened",
                                 &PushNotificator::OnPushNotificationsOpened);
}

void PushNotificator::installStartupHooks() {
  registerType();
  // A static function, so the slot can be called before any component exists.
  StartupHooks::get().registerPushWithLoading = &PushNotificator::RegisterPushWithLoading;
}

void PushNotificator::awake() {
  // The first live component keeps the slot; a later one still sets the flag and cancels the
  // reminders.
  if (!instance.get()) instance = this;
  Log::i("## completed");
  Log::i("## completed  2");
  isInitiated = true;
  // Reminders left from the last run would fire while the player is back.
  platform().notifications().cancelAll();
}

void PushNotificator::clearLocalNotifications() {
  if (!isInitiated) return;
  platform().notifications().cancelAll();
}

void PushNotificator::setLocalNotifications(const std::string& txt, int second) {
  // The push switch is read at scheduling time only; a reminder already pending is not withdrawn
  // here when the switch goes off.
  if (!isInitiated || !DataDic::chkPushState()) return;
  engine::LocalNotification notification;
  // The id is not kept, so this class cannot withdraw one reminder alone; clearing cancels them
  // all.
  notification.id = engine::Random::current().range(0, std::numeric_limits<int>::max());
  notification.delaySeconds = second;
  notification.title = std::string();
  notification.message = txt;
  notification.sound = notification.vibration = notification.lights = true;
  notification.tickerText = std::string(kTickerText);
  notification.largeIcon = std::string(kLargeIcon);
  if (!platform().notifications().schedule(notification))
    Log::w("[PushNotificator] the notification service refused a reminder after " +
           std::to_string(second) + " s");
}

void PushNotificator::setLocalNotificationIOS(const std::string&, int) {}

void PushNotificator::clearLocalNotificationIOS() {}

void PushNotificator::RegisterPushWithLoading(bool isRegister, bool /*changed*/,
                                              bool showLoadingNow) {
  if (showLoadingNow) GameView::addLoading();
  // Builds the continuation for one request. Both values are captured by copy because the answer
  // can arrive after this function has returned; name views a string literal, which outlives the
  // task. The overlay comes off whatever the result, pairing the addLoading above.
  auto done = [showLoadingNow](std::string_view name) {
    return [showLoadingNow, name](const engine::PlatformTask<>& task) {
      if (showLoadingNow) GameView::removeLoading();
      Game::LogTaskCompletion(task, name);
    };
  };
  engine::CloudMessaging& messaging = platform().messaging();
  if (isRegister) {
    messaging.subscribe(kTopic).continueOnMainThread(done("SubscribeAsync2"));
    // This continuation leaves the overlay alone: the subscribe answer already removes the one
    // that was added.
    messaging.requestPermission().continueOnMainThread([](const engine::PlatformTask<>& task) {
      Game::LogTaskCompletion(task, "RequestPermissionAsync");
    });
    return;
  }
  messaging.unsubscribe(kTopic).continueOnMainThread(done("UnsubscribeAsync2"));
}

void PushNotificator::OnRegisteredForPushNotifications(const std::string& /*token*/) {
  endLoadingOfHandler("OnRegisteredForPushNotifications");
}

void PushNotificator::OnFailedToRegisteredForPushNotifications(const std::string& /*error*/) {
  endLoadingOfHandler("OnFailedToRegisteredForPushNotifications");
}

void PushNotificator::endLoadingOfHandler(std::string_view handler) {
  Log::i("##" + std::string(handler) + " :: loading end");
  if (!showLoading) return;
  GameView::removeLoading();
  // Cleared so that a second handler call does not remove an overlay again.
  showLoading = false;
}

void PushNotificator::OnPushNotificationsReceived(const std::string& /*payload*/) {}

void PushNotificator::OnPushNotificationsOpened(const std::string& payload) {
  engine::Console::debug("NotificationOpened: " + payload);
}

engine::Routine PushNotificator::removeLoading() {
  co_await engine::wait::seconds(1);
  GameView::removeLoading();
}

// Emptying the instance lets the next awake claim the slot. Notifications already scheduled are
// not cancelled.
void PushNotificator::reset() {
  isInitiated = false;
  instance = nullptr;
  showLoading = false;
}
