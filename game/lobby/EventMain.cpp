/*
 * Holds the server's event rows for the whole process and answers questions about them. A new
 * token leads from chkEvent to a list request, whose answer ends in setEventList, where rows are
 * sorted and subscribers told. The feature tests read the stored rows on each call, so before the
 * first list arrives a switch reads as off and an end test reads as ended.
 */
#include "lobby/EventMain.h"

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/ClientTime.h"

std::optional<std::string> EventMain::eventHash;
EventMain::List EventMain::eventList;
EventMain::List EventMain::bannerEventList;
EventMain::List EventMain::validList;
EventMain::List EventMain::questList;
EventMain::List EventMain::dungeonExpList;
EventMain::List EventMain::dungeonSilverList;
EventMain::List EventMain::dungeonPlayPointList;
EventMain::List EventMain::pvpMedalList;
EventMain::List EventMain::dungeonPointList;
RemainTimer EventMain::funeventRemainTimer;
RemainTimer EventMain::dungeonExpRemainTimer;
RemainTimer EventMain::dungeonSilverRemainTimer;
RemainTimer EventMain::pvpMedalRemainTimer;
RemainTimer EventMain::dungeonPointRemainTimer;
engine::CallbackList<> EventMain::eventUpdater;

namespace {

constexpr int kForeground = 1;

// A timer follows one row only: of two rows with the same type, the later in the list sets the
// count, whichever ends first.
void setRemain(RemainTimer& timer, const GameEvent& row) {
  timer.setCount(ClientTime::getRemainTime(row.end_at));
}

}  // namespace

void EventMain::chkEvent(const std::string& token) {
  if (eventHash && *eventHash == token) return;
  // Kept before the requests go out. Each decoded answer brings a token back here, the list's own
  // included, and an unchanged one must stop at the test above instead of starting another load.
  eventHash = token;
  updateEvent();
}

void EventMain::updateEvent() {
  reqEventList();
  if (PlayerData::get()) reqEventConnChk();
}

void EventMain::reqEventList() {
  Comm::request("event/EventList", std::string(), &EventMain::eventInfoLoaded, kForeground);
}

void EventMain::reqEventConnChk() {
  Comm::request("event/EventConnCheck", std::string(), &EventMain::eventConnChkLoaded, kForeground);
}

void EventMain::eventInfoLoaded(Response& res) {
  // An error, or an answer without the list, returns before setEventList, so the previous rows and
  // timers stay in use.
  if (GameData::chkErrorMsg(res, std::nullopt, false)) return;
  auto rows = res.data ? res.data->getList<GameEvent>("event_list") : std::nullopt;
  if (!rows) return;
  setEventList(*rows);
  // Event quests are requested only while none are held, so a later list load does not ask for
  // them again.
  if (!questList.empty() && Quest2Data::firstQuestChk && Quest2Data::getEventQuestList().empty())
    QuestLogic2::doGetQuest2ListOnly();
}

void EventMain::eventConnChkLoaded(Response& res) {
  GameData::chkErrorMsg(res, std::nullopt, false);
}

void EventMain::setEventList(const List& rows) {
  Clear();
  const std::string platform = platformWord();
  for (const auto& row : rows) {
    if (!row) continue;
    eventList.push_back(row);
    // These tests do not exclude one another: a "quest_event" row with banner1 set and banner2
    // empty lands in the full, banner, valid and quest lists.
    if (!row->banner1.empty()) bannerEventList.push_back(row);
    if (row->type != "none" && row->type != "reward" && row->banner2.empty())
      validList.push_back(row);
    if (row->type == "quest_event" || row->type == "quest_hero") questList.push_back(row);
    if (row->type == "dungeon_exp") {
      dungeonExpList.push_back(row);
      setRemain(dungeonExpRemainTimer, *row);
    } else if (row->type == "dungeon_silver") {
      dungeonSilverList.push_back(row);
      setRemain(dungeonSilverRemainTimer, *row);
    } else if (row->type == "dungeon_play") {
      dungeonPlayPointList.push_back(row);
    } else if (row->type == "pvp_medal") {
      pvpMedalList.push_back(row);
      setRemain(pvpMedalRemainTimer, *row);
    } else if (row->type == "dungeon_point") {
      dungeonPointList.push_back(row);
      setRemain(dungeonPointRemainTimer, *row);
    }
    // Tested apart from the type chain, so a row that armed a bonus timer above can arm this one
    // too.
    if (row->value1 == "fun" && row->value2 == platform) setRemain(funeventRemainTimer, *row);
  }
  // Comes last so that subscribers find the lists complete and the timers armed.
  eventUpdater.invoke();
}

void EventMain::Clear() {
  for (List* list : { &eventList, &bannerEventList, &validList, &questList, &dungeonExpList,
                      &dungeonSilverList, &dungeonPlayPointList, &pvpMedalList, &dungeonPointList })
    list->clear();
}

void EventMain::onUpdateCall() {
  if (!eventUpdater.empty()) eventUpdater.invoke();
}

// Only the row's presence counts; its end time is not read. Rows are used without a null test
// because setEventList drops null ones.
bool EventMain::anyCheckRow(const std::string& key, const std::string& platform) {
  for (const auto& row : eventList)
    if (row->type == "check" && row->value1 == key && row->value2 == platform) return true;
  return false;
}

bool EventMain::isEventActive(const std::string& key) {
  return anyCheckRow(key, "aos");
}

bool EventMain::isiOSEventActive(const std::string& key) {
  return anyCheckRow(key, "ios");
}

bool EventMain::isActiveHere(const std::string& key) {
  return anyCheckRow(key, platformWord());
}

// One matching row with time left makes the result false: rows at -5 and 30 seconds give false.
// Exactly 0 still counts as running, and no matching row gives true. Without a platform, the rows
// of both are tested.
bool EventMain::endTest(const std::string& key, const std::optional<std::string>& platform) {
  bool ended = true;
  for (const auto& row : eventList) {
    if (row->type != "check" || row->value1 != key) continue;
    if (platform && row->value2 != *platform) continue;
    ended = ended && ClientTime::getRemainTime(row->end_at) < 0;
  }
  return ended;
}

bool EventMain::isEndShopEvent(const std::string& platform) {
  return endTest("shop", platform);
}

bool EventMain::isEndEventStage() {
  return endTest("eventStage", std::nullopt);
}

std::string EventMain::platformWord() {
  return Setting::provider == "ios" ? "ios" : "aos";
}

// Clear empties the lists only, so the token, timers and subscribers are put back separately.
void EventMain::reset() {
  eventHash.reset();
  Clear();
  for (RemainTimer* timer :
       { &funeventRemainTimer, &dungeonExpRemainTimer, &dungeonSilverRemainTimer,
         &pvpMedalRemainTimer, &dungeonPointRemainTimer }) {
    timer->tickOff();
    timer->count = 0;
    timer->tickCall = {};
    timer->completeCall = {};
  }
  eventUpdater.clear();
}
