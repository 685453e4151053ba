#pragma once
// "funevent3": the kill goals. Three groups of event monsters, each with a
// daily and an event-long goal, so six gauges, six reward pictures and six
// claim buttons; a claim button stays open until its reward is taken (the
// server judges an early claim). Drawn from the player's kill-goal record;
// without one the popup is empty with its claim buttons off. A claim locks
// the buttons until its answer, which redraws the popup either way.
//
// Scene children, each row by group ("...1" for group 1): "txt_term",
// "rt_last_gauge1".."3", "txt_last_gauge1".."3", "rt_daily_gauge1".."3",
// "txt_daily_gauge1".."3", "rimg_last_reward1".."3" and
// "rimg_daily_reward1".."3" (RawImage), "btn_get_last_reward1".."3" with
// "go_btn_last_cover1".."3", "btn_get_daily_reward1".."3" with
// "go_btn_daily_cover1".."3". Actions "onClickGetDailyReward" and
// "onClickGetLastReward" (the group, 1 to 3), "onClickImgDailyReward" and
// "onClickImgLastReward" (the picture, from 0), "onClickGuide", "onClose".

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "protocol/GameEvent.h"
#include "shell/Popup.h"

class Funevent3;

class Funevent3Popup : public engine::Component {
public:
  static constexpr int kGroups = 3;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void build();
  void onClickGetDailyReward(int idx);
  void onClickGetLastReward(int idx);
  void completeReq();
  void onClickImgDailyReward(int idx);
  void onClickImgLastReward(int idx);
  void onClickGuide();
  void onClose();
  void lockBtn() { lock_btn = true; }
  void unlockBtn() { lock_btn = false; }

  // The fun event 3 row of the event list for this platform; null when the
  // list has none.
  static std::shared_ptr<GameEvent> findEventRow();
  // A bar's width for count of goal; 0 for a goal below 1, no upper bound.
  static float barWidth(float full, int count, int goal);

  engine::Handle<engine::Text> txt_term;
  std::vector<engine::ObjectHandle> rt_last_gauge, rt_daily_gauge;
  std::vector<engine::Handle<engine::Text>> txt_last_gauge, txt_daily_gauge;
  std::vector<engine::Handle<engine::RawImage>> rimg_last_reward, rimg_daily_reward;
  std::vector<engine::Handle<engine::Button>> btn_get_last_reward, btn_get_daily_reward;
  std::vector<engine::ObjectHandle> go_btn_last_cover, go_btn_daily_cover;

  bool setWidth { false };
  std::array<float, kGroups> default_width_last_gauge {};
  std::array<float, kGroups> default_width_daily_gauge {};
  std::shared_ptr<GameEvent> game_event;
  bool lock_btn { false };
  engine::Handle<Popup> basePopup;

private:
  void buildRows(const Funevent3* f);
  void showPictures();
};
