#pragma once
// The server's event list: timed bonuses, banners, event pages with quests
// and the "check" rows that switch whole features on and off. Every decoded
// answer hands its change token to chkEvent; a new token reloads the list,
// which is sorted into typed lists, arms the bonus countdowns and fires
// eventUpdater. Other subsystems only read it. Static, main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "protocol/GameEvent.h"
#include "shell/RemainTimer.h"

class Response;

class EventMain {
public:
  using List = std::vector<std::shared_ptr<GameEvent>>;

  // Reloads the list when `token` differs from the last one kept (the first
  // call of a run always does).
  static void chkEvent(const std::string& token);
  // "event/EventList", and "event/EventConnCheck" once a player is loaded.
  static void updateEvent();
  static void reqEventList();
  static void reqEventConnChk();
  static void eventInfoLoaded(Response& res);
  static void eventConnChkLoaded(Response& res);

  // Rebuilds every list and bonus timer from the rows, then notifies.
  static void setEventList(const List& rows);
  // Empties the nine lists; the timers and the token stay.
  static void Clear();
  // Fires eventUpdater when it has subscribers.
  static void onUpdateCall();

  static const List& getEventList() { return eventList; }
  static const List& getValidEvents() { return validList; }
  static const List& getBannerEvents() { return bannerEventList; }

  // The feature switch `key` of the Android ("aos") or iOS ("ios") rows.
  static bool isEventActive(const std::string& key);
  static bool isiOSEventActive(const std::string& key);
  // The switch on the platform this client runs on (Setting::provider).
  static bool isActiveHere(const std::string& key);
  // True unless a "shop" check row of `platform` is still running.
  static bool isEndShopEvent(const std::string& platform);
  // True unless an "eventStage" check row of either platform is running.
  static bool isEndEventStage();
  // "ios" when Setting::provider is "ios", else "aos".
  static std::string platformWord();

  // --- State (for the whole process) ---
  static std::optional<std::string> eventHash;
  static List eventList;
  static List bannerEventList;
  static List validList;
  static List questList;
  static List dungeonExpList;
  static List dungeonSilverList;
  static List dungeonPlayPointList;
  static List pvpMedalList;
  static List dungeonPointList;
  static RemainTimer funeventRemainTimer;
  static RemainTimer dungeonExpRemainTimer;
  static RemainTimer dungeonSilverRemainTimer;
  static RemainTimer pvpMedalRemainTimer;
  static RemainTimer dungeonPointRemainTimer;
  static engine::CallbackList<> eventUpdater;

  // Back to the state of a new run: no token, empty lists, timers stopped,
  // no subscribers (tests).
  static void reset();

private:
  static bool anyCheckRow(const std::string& key, const std::string& platform);
  static bool endTest(const std::string& key, const std::optional<std::string>& platform);
};
