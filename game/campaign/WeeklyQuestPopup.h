#pragma once
// "weekly_quest": the quests of type "weekly", the seven weekly point
// rewards and the refresh of the week's quests for cash, no arguments.
// Claimable quests come first and quests whose reward was taken last. While
// shown it rebuilds on the quests' change notice and holds the quest
// store's level-up and close slots.
//
// Scene children: "txt_weekly_point", "txt_gauge", "txt_refresh_cash"
// (Text), "rt_gauge" (the points gauge), "tr_parent_scroll" (the rows'
// holder), "img_completes1".."7" (claimed marks), "qri1".."7"
// (QuestRewardItem), "eff_point_complete1".."7", "btn_refresh" (Button),
// "go_refresh_cover"; the row template "go_weekly_quest_slot" (a
// WeeklyQuestSlot). Actions "onClickBtnPointReward" (1..7),
// "onClickBtnRefresh", "onClose".

#include <string>
#include <vector>

#include "campaign/QuestRewardItem.h"
#include "campaign/WeeklyQuestSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class WeeklyQuestPopup : public engine::Component {
public:
  static constexpr int NUM_WEEKLY_REWARD = 7;
  static constexpr int kRefreshCashPerQuest = 10;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void clear();
  void build();
  void clearListQuestSlot();
  void checkPointComplete();
  void onClickBtnPointReward(int idx);
  void onClickBtnRefresh();
  void goRefresh();
  void completeRefresh();
  void onLevelUpEffect();
  void onClose();

  engine::ObjectHandle go_weekly_quest_slot;
  engine::ObjectHandle tr_parent_scroll;
  engine::Handle<engine::Text> txt_weekly_point;
  engine::Handle<engine::Text> txt_gauge;
  engine::ObjectHandle rt_gauge;
  std::vector<engine::ObjectHandle> img_completes;
  std::vector<engine::Handle<QuestRewardItem>> arr_qri;
  std::vector<engine::ObjectHandle> eff_point_complete;

  std::vector<engine::Handle<WeeklyQuestSlot>> list_go_weekly_quest_slot;
  float gauge_size_x { 0 };
  bool isSetGaugeSize { false };
  bool get_group_reward { false };
  std::string str_reward;
  engine::Handle<engine::Text> txt_refresh_cash;
  engine::Handle<engine::Button> btn_refresh;
  engine::ObjectHandle go_refresh_cover;
  int refresh_cash { 0 };
  engine::Handle<Popup> basePopup;

  // The points of the player's quest record; 0 without one.
  static int points();
  static int threshold(int idx);
};
