#pragma once
// Push registration and the local reminders. Subscribes the device to the
// game's push topic "%" or unsubscribes it, following the player's push
// switch, and schedules and cancels the local notifications shown to a
// player who has left the app (stamina full, expedition finished). A
// component of the first scene: until it has run, scheduling and
// cancelling are skipped, since the notification library is not ready.
//
// State is static; main thread only, except that the start-up registration
// (without the overlay) may be asked for from the dependency check.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class PushNotificator : public engine::Component {
public:
  static void registerType();
  // Fills the root object's push-registration slot and registers the
  // component type.
  static void installStartupHooks();

  void awake() override;

  // Cancels every pending local notification of the app, once the
  // component has run.
  static void clearLocalNotifications();
  // Schedules one notification with the message txt after `second` seconds,
  // once the component has run and while the push switch is on.
  static void setLocalNotifications(const std::string& txt, int second);
  // The other platform's forms; nothing to do here.
  static void setLocalNotificationIOS(const std::string& txt, int second);
  static void clearLocalNotificationIOS();

  // Subscribes to (isRegister) or unsubscribes from the topic; with
  // showLoading the request overlay covers the call until the service
  // answers. `changed` is not used.
  static void RegisterPushWithLoading(bool isRegister, bool changed, bool showLoading);

  // Handlers the push library calls by name with one text.
  void OnRegisteredForPushNotifications(const std::string& token);
  void OnFailedToRegisteredForPushNotifications(const std::string& error);
  void OnPushNotificationsReceived(const std::string& payload);
  void OnPushNotificationsOpened(const std::string& payload);

  // Waits one second, then removes the request overlay.
  engine::Routine removeLoading();

  static bool isInitiated;
  static engine::Handle<PushNotificator> instance;
  // Nothing sets it; the handlers above remove the overlay only while set.
  static bool showLoading;

  static constexpr std::string_view kTopic = "%";
  static constexpr std::string_view kTickerText = "Ticker";
  static constexpr std::string_view kLargeIcon = "app_icon";

  // Back to the start of a run (tests).
  static void reset();

private:
  void endLoadingOfHandler(std::string_view handler);
};
