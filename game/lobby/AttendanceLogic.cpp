/*
 * Holds the attendance data for the whole game in static members and sends the requests that
 * change it. The four public ways to attend share sendAttendance and differ by Form, which decides
 * the action sent, whether the claimed days are replaced and what opens afterwards. The claim
 * requests follow the same path: accepted filters the answer, rewards are processed, and
 * takePlayerAttendance stores the new record and notifies onCallBack. Data is stored before
 * listeners, callbacks or popups run, so they see the new state.
 */
#include "lobby/AttendanceLogic.h"

#include <any>

#include "campaign/Quest2Data.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"

engine::OrderedMap<std::int32_t, std::shared_ptr<AttendanceModel>>
    AttendanceLogic::attendanceModelDic;
// Reward rows grouped by track id (aid), in the order they came.
engine::OrderedMap<std::int32_t, AttendanceLogic::ItemList> AttendanceLogic::attendanceItemDic;
// Claimed days by track id (aid), then by day (idx). A day that is absent has not been claimed as
// far as the client knows.
std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<Attendance>>>
    AttendanceLogic::attendanceChkDic;
std::shared_ptr<PlayerAttendance> AttendanceLogic::playerAttendance;
engine::CallbackList<> AttendanceLogic::onCallBack;
std::function<void()> AttendanceLogic::attendGetRewardCallback;
std::function<void()> AttendanceLogic::getAttendRelayRewardCallback;

namespace {

constexpr int kForeground = 1;

// Relay steps 1 to 3 and the days in a row each asks for.
constexpr int kRelayDays[] = { 3, 5, 7 };

}  // namespace

// With noCallback the record changes silently, and listeners keep showing the old one until the
// next notification.
void AttendanceLogic::setPlayerAttendance(std::shared_ptr<PlayerAttendance> record,
                                          bool noCallback) {
  playerAttendance = std::move(record);
  if (!noCallback) onCallBack.invoke();
}

void AttendanceLogic::initAttendanceModel(
    const std::vector<std::shared_ptr<AttendanceModel>>& rows) {
  attendanceModelDic.clear();
  for (const auto& row : rows)
    if (row) attendanceModelDic.set(row->id, row);
}

void AttendanceLogic::initAttendanceItem(const ItemList& rows) {
  attendanceItemDic.clear();
  for (const auto& row : rows)
    if (row) attendanceItemDic[row->aid].push_back(row);
}

// isFirst replaces all claimed days; otherwise the rows are merged into those already held, and a
// row with a known aid and idx takes the old one's place.
void AttendanceLogic::setAttendanceList(const std::vector<std::shared_ptr<Attendance>>& rows,
                                        bool isFirst) {
  if (isFirst) attendanceChkDic.clear();
  for (const auto& row : rows) setOne(row);
}

void AttendanceLogic::setOne(const std::shared_ptr<Attendance>& row) {
  if (row) attendanceChkDic[row->aid][row->idx] = row;
}

std::shared_ptr<AttendanceModel> AttendanceLogic::getModel(std::int32_t id) {
  const auto* row = attendanceModelDic.get(id);
  return row ? *row : nullptr;
}

// The pointer leads into the dictionary itself, so it must not be kept across initAttendanceItem
// or reset, which clear it.
const AttendanceLogic::ItemList* AttendanceLogic::getAttendanceItemList(std::int32_t aid) {
  return attendanceItemDic.get(aid);
}

// Searches with find, not with brackets, so that asking about an unknown track or day does not add
// an empty entry.
std::shared_ptr<Attendance> AttendanceLogic::getAttendance(std::int32_t aid, std::int32_t idx) {
  const auto track = attendanceChkDic.find(aid);
  if (track == attendanceChkDic.end()) return nullptr;
  const auto day = track->second.find(idx);
  return day == track->second.end() ? nullptr : day->second;
}

// True when the day's reward is open or a relay step is reached but unclaimed. With atype_cnt 5
// and claims "100", step 2 asks for 5 days and is unclaimed, so the answer is true; with "110",
// step 3 asks for 7 and it is false.
bool AttendanceLogic::getAttendanceAbleMonth() {
  if (!playerAttendance) return false;
  if (playerAttendance->atype_able > 0) return true;
  for (int step = 1; step <= 3; ++step)
    if (!playerAttendance->chkRelayRewardGet(step) &&
        playerAttendance->atype_cnt >= kRelayDays[step - 1])
      return true;
  return false;
}

bool AttendanceLogic::getAttendanceAbleWeek() {
  return playerAttendance && playerAttendance->btype_able > 0;
}

// --- Actions ---

void AttendanceLogic::sendAttendance(Form form) {
  // DataOnly has an action of its own; the other three forms send the same one and differ only in
  // how the answer is handled.
  const char* action =
      form == Form::DataOnly ? "player/doAttendanceDataOnly" : "player/doAttendance";
  Comm::request(
      action, std::string(), [form](Response& res) { attendanceLoaded(res, form); }, kForeground);
  GameView::addLoading();
}

void AttendanceLogic::doAttendanceDataOnly() {
  sendAttendance(Form::DataOnly);
}

void AttendanceLogic::doAttendance() {
  sendAttendance(Form::FirstLogin);
}

void AttendanceLogic::doAttendancePopup() {
  sendAttendance(Form::Popup);
}

void AttendanceLogic::doEventAttendPopup() {
  sendAttendance(Form::EventPopup);
}

// Takes down the loading sign that the sender put up, and does so before any test, so that a
// refused answer does not leave it standing. An answer without data is refused as well, which lets
// callers dereference res.data.
bool AttendanceLogic::accepted(Response& res) {
  GameView::removeLoading();
  return !GameData::chkErrorMsg(res, std::nullopt, true) && res.data;
}

// A list missing from the answer leaves the stored one untouched, whereas an empty list clears it.
void AttendanceLogic::takeTracks(const ResponseData& data) {
  if (auto rows = data.getList<AttendanceModel>("attendance_model_list"))
    initAttendanceModel(*rows);
  if (auto rows = data.getList<AttendanceItem>("attendance_item_list")) initAttendanceItem(*rows);
}

// An answer without the record keeps the stored one and notifies nobody.
void AttendanceLogic::takePlayerAttendance(const ResponseData& data) {
  if (auto record = data.get<PlayerAttendance>("player_attendance"))
    setPlayerAttendance(std::move(record), false);
}

void AttendanceLogic::attendanceLoaded(Response& res, Form form) {
  if (!accepted(res)) return;
  const ResponseData& data = *res.data;
  takeTracks(data);
  takePlayerAttendance(data);
  // The popup forms leave the claimed days alone.
  if (form == Form::DataOnly || form == Form::FirstLogin)
    if (auto rows = data.getList<Attendance>("attendance_list")) setAttendanceList(*rows, true);
  switch (form) {
    case Form::DataOnly:
      break;
    case Form::FirstLogin:
      // At first login the popup opens when the player has a regular track with a reward open.
      // Otherwise the main page's callback runs instead, if one is set. The event track has no say
      // here.
      if (!playerAttendance || playerAttendance->atype_id < 1 || playerAttendance->atype_able < 1) {
        if (Quest2Data::mainPageCallback) Quest2Data::mainPageCallback();
      } else {
        GameView::loadPopupSimple("attendance", GameView::Args { 1 });
      }
      break;
    case Form::Popup:
      GameView::loadPopupSimple("attendance", GameView::Args { 3 });
      break;
    case Form::EventPopup:
      GameView::loadPopupSimple("event_attend", GameView::Args {});
      break;
  }
}

void AttendanceLogic::doAttendanceGetReward(int type, std::int32_t aid) {
  Comm::request(
      "player/doAttendanceGet", Comm::makeParam({ "type", type, "aid", aid }),
      [](Response& res) {
        if (!accepted(res)) return;
        const ResponseData& data = *res.data;
        // Stored before takePlayerAttendance, whose listeners may ask getAttendance for the day
        // just claimed.
        if (auto day = data.get<Attendance>("attendance")) setOne(day);
        RewardManager::procRewardManager(res.data, RewardManager::kNormal);
        takePlayerAttendance(data);
        // This callback stays set and runs after each accepted claim, unlike the relay handler,
        // which is used once.
        if (attendGetRewardCallback) attendGetRewardCallback();
      },
      kForeground);
  GameView::addLoading();
}

// Works like doAttendanceGetReward, but stores no claimed day and does not run
// attendGetRewardCallback; screens learn of the change through onCallBack.
void AttendanceLogic::doAttendanceGetRewardLast(int type, std::int32_t aid) {
  Comm::request(
      "player/doAttendanceGetLast", Comm::makeParam({ "type", type, "aid", aid }),
      [](Response& res) {
        if (!accepted(res)) return;
        RewardManager::procRewardManager(res.data, RewardManager::kNormal);
        takePlayerAttendance(*res.data);
      },
      kForeground);
  GameView::addLoading();
}

void AttendanceLogic::getAttendanceRelayReward(int step, std::function<void()> handler) {
  // There is one place for the handler, so a later call replaces the one before it.
  getAttendRelayRewardCallback = std::move(handler);
  Comm::request(
      "player/GetAttendanceRelayReward", Comm::makeParam({ "idx", step }),
      [](Response& res) {
        if (!accepted(res)) return;
        RewardManager::procRewardManager(res.data, RewardManager::kNormal);
        takePlayerAttendance(*res.data);
        // The handler is moved out and its place emptied before it runs. It may then start another
        // relay claim, and the handler set by that claim is not wiped on return.
        std::function<void()> relayDone = std::move(getAttendRelayRewardCallback);
        getAttendRelayRewardCallback = nullptr;
        if (relayDone) relayDone();
      },
      kForeground);
  GameView::addLoading();
}

// Drops the listeners and callbacks along with the data, so a screen that outlives a reset has to
// subscribe again.
void AttendanceLogic::reset() {
  attendanceModelDic.clear();
  attendanceItemDic.clear();
  attendanceChkDic.clear();
  playerAttendance.reset();
  onCallBack.clear();
  attendGetRewardCallback = nullptr;
  getAttendRelayRewardCallback = nullptr;
}
