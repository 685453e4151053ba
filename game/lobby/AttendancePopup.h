#pragma once
// "attendance" [kind]: one attendance track. Kind 1 shows the regular track
// and chains into "event_attend" on closing when the event track can be
// claimed today; kind 2 shows the event track; kind 3 shows the regular
// track and always chains. It shows the track's title and text, the current
// week's seven days with their claims, the three weekly big rewards with
// the week's progress, the completion reward with its gauge and claim, and
// the relay of three rewards for days attended in a row. Redrawn on every
// stored attendance record while shown.
//
// Scene children: "img_big_reward1".."3" (RawImage), "txt_big_reward1".."3"
// (Text), "bg_reward1".."3" (RawImage), "go_proc1".."3" each with a Text
// "txt_proc", "go_big_reward_cover1".."3", "txt_relay_attend_amount1".."3"
// (Text), "go_cover_relay_attend1".."3", "eff_reward1".."3", "qri1".."qri7"
// (QuestRewardItem), "btnReward" (Button), "imgGauge" (Image),
// "textRewardNotice", "textRewardRemain", "txt_title", "txt_jwajwa"
// (Text), "rewardItem" (ItemSlot), "rt_gauge". Actions "onClick",
// "onClickRelayReward" (step), "onClickBigReward" (week), "onClose".

#include <memory>
#include <vector>

#include "campaign/QuestRewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/Attendance.h"
#include "rewards/ItemSlot.h"
#include "shell/Popup.h"

class AttendancePopup : public engine::Component {
public:
  static constexpr int COMBACK_ATTEND_TYPE = 3;
  static constexpr int kDays = 7;
  static constexpr int kWeeks = 3;
  // The completion bar's full size.
  static constexpr float kBarWidth = 460;
  static constexpr float kBarHeight = 21;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Build();
  void onClick();
  void onClickRelayReward(int step);
  void onClickBigReward(int week);
  void onClose();

  // The week a claimed count falls in: 1 up to 6, 2 up to 13, 3 after.
  static int currentWeek(int claimed);
  // The completion bar's width: claimed / period of kBarWidth, capped at
  // the full bar, whole units; 0 below one claimed day or a period below 1.
  static float completionWidth(int claimed, int period);

  std::vector<engine::Handle<engine::RawImage>> img_big_reward;
  std::vector<engine::Handle<engine::Text>> txt_big_reward;
  std::vector<engine::Handle<engine::RawImage>> bg_reward;
  std::vector<engine::ObjectHandle> go_proc;
  std::vector<engine::Handle<engine::Text>> txt_proc;
  std::vector<engine::ObjectHandle> go_big_reward_cover;
  std::vector<engine::Handle<engine::Text>> txt_relay_attend_amount;
  std::vector<engine::ObjectHandle> go_cover_relay_attend;
  std::vector<engine::Handle<QuestRewardItem>> qri;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Image> imgGauge;
  engine::Handle<engine::Text> textRewardNotice;
  engine::Handle<engine::Text> textRewardRemain;
  engine::Handle<ItemSlot> rewardItem;
  engine::ObjectHandle rt_gauge;
  std::vector<engine::ObjectHandle> eff_reward;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_jwajwa;
  bool gaugeTaken { false };
  float init_gauge_x { 0 };
  engine::Handle<Popup> basePopup;
  int type { 0 };
  std::shared_ptr<AttendanceModel> curModel;
  bool nextOpen { false };
  // The last close opened the event popup.
  bool chained { false };

private:
  void buildTrack();
  void buildWeek(int claimed);
  void buildBigReward(std::size_t i, const AttendanceItem& day);
  void buildRelayGlows();
  // The days of `week` (any other value: every day) into the cells from
  // the first.
  void fillWeek(int week);
};
