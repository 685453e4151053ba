#pragma once
// "event_attend" (no arguments): the event attendance track, one cell per
// day, a large picture of one day's reward, the track's title, text and
// background pictures. A tap on the day that can be claimed claims it; a
// tap on any other day shows that day in the large picture. Redrawn on
// every stored attendance record while shown.
//
// Scene children: "bg_big_reward", "img_big_reward" (RawImage), "txt_day",
// "txt_big_reward", "txtTitle", "txtDetail" (Text), "cover_big_reward";
// the day cells "qri1", "qri2", ... (QuestRewardItem) and the background
// pictures "imgBg1", "imgBg2", ... (RawImage), each up to the first one
// missing. Action "onClose".

#include <memory>
#include <vector>

#include "campaign/QuestRewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/Attendance.h"
#include "shell/Popup.h"

class EventAttendancePopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void build();
  // Shows day `day` in the large picture; below 1, the current day.
  void setBigReward(int day);
  void onClose();

  // The event track's current day: the next day while one can be claimed,
  // else the last claimed day (day 1 before any).
  static int currentDay(int btypeIdx, int btypeAble);

  engine::Handle<engine::RawImage> bg_big_reward;
  engine::Handle<engine::RawImage> img_big_reward;
  engine::Handle<engine::Text> txt_day;
  engine::Handle<engine::Text> txt_big_reward;
  engine::ObjectHandle cover_big_reward;
  std::vector<engine::Handle<QuestRewardItem>> qri;
  std::shared_ptr<AttendanceModel> curModel;
  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Text> txtDetail;
  std::vector<engine::Handle<engine::RawImage>> imgBgs;
  engine::Handle<Popup> basePopup;
};
