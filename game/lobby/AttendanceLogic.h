#pragma once
// The attendance store and actions: the tracks, their day rewards, the
// days claimed, the player's place on both tracks, the badge tests, and the
// "player/doAttendance..." and relay claims. The popups (opened by key) are
// the home page's. Static, main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "lobby/Attendance.h"

class Response;
class ResponseData;

class AttendanceLogic {
public:
  using ItemList = std::vector<std::shared_ptr<AttendanceItem>>;
  static constexpr int kRegularTrack = 1;
  static constexpr int kEventTrack = 2;

  static std::shared_ptr<PlayerAttendance> getPlayerAttendance() { return playerAttendance; }
  // Stores the record and fires onCallBack unless `noCallback` is set.
  static void setPlayerAttendance(std::shared_ptr<PlayerAttendance> record, bool noCallback);
  static void initAttendanceModel(const std::vector<std::shared_ptr<AttendanceModel>>& rows);
  static void initAttendanceItem(const ItemList& rows);
  static void setAttendanceList(const std::vector<std::shared_ptr<Attendance>>& rows, bool isFirst);
  static void setOne(const std::shared_ptr<Attendance>& row);

  static std::shared_ptr<AttendanceModel> getModel(std::int32_t id);
  static const ItemList* getAttendanceItemList(std::int32_t aid);
  static std::shared_ptr<Attendance> getAttendance(std::int32_t aid, std::int32_t idx);
  // The home page badges of the regular and the event track.
  static bool getAttendanceAbleMonth();
  static bool getAttendanceAbleWeek();

  // --- Actions ---
  static void doAttendanceDataOnly();
  // The first-login form: opens "attendance" [1] when today can be claimed,
  // else hands on to Quest2Data::mainPageCallback.
  static void doAttendance();
  static void doAttendancePopup();
  static void doEventAttendPopup();
  static void doAttendanceGetReward(int type, std::int32_t aid);
  static void doAttendanceGetRewardLast(int type, std::int32_t aid);
  static void getAttendanceRelayReward(int step, std::function<void()> handler);

  // --- State ---
  static engine::OrderedMap<std::int32_t, std::shared_ptr<AttendanceModel>> attendanceModelDic;
  static engine::OrderedMap<std::int32_t, ItemList> attendanceItemDic;
  static std::map<std::int32_t, std::map<std::int32_t, std::shared_ptr<Attendance>>>
      attendanceChkDic;
  static std::shared_ptr<PlayerAttendance> playerAttendance;
  static engine::CallbackList<> onCallBack;
  static std::function<void()> attendGetRewardCallback;
  static std::function<void()> getAttendRelayRewardCallback;

  static void reset();

private:
  enum class Form { DataOnly, FirstLogin, Popup, EventPopup };
  static void sendAttendance(Form form);
  static void attendanceLoaded(Response& res, Form form);
  static bool accepted(Response& res);
  // The track and day-reward lists, when the answer carries them.
  static void takeTracks(const ResponseData& data);
  static void takePlayerAttendance(const ResponseData& data);
};
