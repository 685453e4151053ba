#pragma once
// One reward cell of the quest lists, the event stage rows, the fun-event
// popups and the attendance popups: a currency as a small icon with its
// amount, anything else as a large icon on its grade background. As one
// day of an attendance track it also shows the day, a cover on claimed
// days, a glow and the claim button on the day that can be claimed, and in
// the event attendance popup a selection frame and a handler that shows a
// day as the popup's large reward.
//
// Scene children: "img_bg_reward", "img_reward", "small_reward_image"
// (RawImage), "txt_reward", "txt_small_count", "txt_day" (Text),
// "go_small_reward", "go_cover", "eff", "go_cover_select" (objects),
// "btn_reward" (Button). Actions "onClickRewardInfo", "onClickReward",
// "onClickRewardEvent". The attendance records come through the lobby's
// slots in QuestRewardItem::hooks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

// What a cell shows of one day of an attendance track (the lobby's
// AttendanceItem record).
struct AttendanceDay {
  int aid { 0 };
  int idx { 0 };
  std::string reward;
};

// What the cells read of the player's attendance record.
struct AttendanceState {
  int atype_idx { 0 };
  int atype_able { 0 };
  int btype_idx { 0 };
  int btype_able { 0 };
};

class QuestRewardItem : public engine::Component {
public:
  // Slots the lobby fills; empty, a track has no days, nothing is claimed
  // and no claim is sent.
  struct Hooks {
    // AttendanceLogic::getAttendanceItemList(aid).
    std::function<std::vector<AttendanceDay>(int aid)> attendanceItems;
    // The player's attendance record; none without one.
    std::function<std::optional<AttendanceState>()> playerAttendance;
    // Whether AttendanceLogic::getAttendance(aid, idx) holds a claim.
    std::function<bool(int aid, int idx)> dayClaimed;
    // AttendanceLogic::doAttendanceGetReward(type, aid).
    std::function<void(int type, int aid)> doAttendanceGetReward;
  };
  static Hooks hooks;

  // The types shown as a small icon with the amount.
  static bool isSmallType(const std::optional<std::string>& type);

  static void registerType();

  void build(const RewardItem& item);
  void clearRewardImg();
  void onClickRewardInfo();
  void attendBuild(int aid, int idx, int type);
  void onClickReward();
  void setBigRewardCallback(std::function<void(int)> handler);
  void eventAttendBuild(int aid, int idx, int type);
  void onClickRewardEvent();
  void hideSelect();

  engine::Handle<engine::RawImage> img_bg_reward;
  engine::Handle<engine::RawImage> img_reward;
  engine::Handle<engine::Text> txt_reward;
  engine::ObjectHandle go_small_reward;
  engine::Handle<engine::Text> txt_small_count;
  engine::Handle<engine::RawImage> small_reward_image;
  engine::Handle<engine::Text> txt_day;
  engine::ObjectHandle go_cover;
  engine::Handle<engine::Button> btn_reward;
  engine::ObjectHandle eff;
  int cur_aid { 0 };
  int cur_idx { 0 };
  int cur_type { 0 };
  std::optional<AttendanceDay> cur_atten_item;
  engine::ObjectHandle go_cover_select;
  bool can_reward { false };
  std::optional<RewardItem> reward;
  std::function<void(int)> bigRewardCallback;
  // The grade whose background was asked for last (0: none).
  int bgGrade { 0 };

private:
  // Takes the track's entry for the day; false (an empty, disabled cell)
  // when the track has none.
  bool takeEntry(int aid, int idx, int type, const char* dayKey);
};
