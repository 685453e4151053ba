#pragma once
// "daily_quest": the quests of type "daily" and the three daily point
// rewards, no arguments. Claimable quests come first and quests whose
// reward was taken last. While shown it rebuilds on the quests' change
// notice and holds the quest store's level-up and close slots.
//
// Scene children: "txt_daily_point", "txt_gauge" (Text), "rt_gauge" (the
// points gauge), "tr_parent_scroll" (the rows' holder), "img_complete1".."3"
// (claimed marks), "qri1".."3" (QuestRewardItem, the point rewards),
// "eff_point_complete1".."3"; the row template "go_daily_quest_slot" (a
// DailyQuestSlot). Actions "onClickBtnReward" (1..3), "onClose".

#include <string>
#include <vector>

#include "campaign/DailyQuestSlot.h"
#include "campaign/QuestRewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class DailyQuestPopup : public engine::Component {
public:
  static constexpr int kRewardCount = 3;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void clear();
  void build();
  void clearListQuestSlot();
  void checkPointComplete();
  void onClickBtnReward(int idx);
  void onLevelUpEffect();
  void onClose();

  engine::ObjectHandle go_daily_quest_slot;
  engine::ObjectHandle tr_parent_scroll;
  engine::Handle<engine::Text> txt_daily_point;
  engine::Handle<engine::Text> txt_gauge;
  engine::ObjectHandle rt_gauge;
  std::vector<engine::ObjectHandle> img_complete;
  std::vector<engine::Handle<QuestRewardItem>> arr_qri;
  std::vector<engine::ObjectHandle> eff_point_complete;

  std::vector<engine::Handle<DailyQuestSlot>> list_go_daily_quest_slot;
  float gauge_size_x { 0 };
  bool isSetGaugeSize { false };
  bool get_group_reward { false };
  std::string str_reward;
  engine::Handle<Popup> basePopup;

  // The points of the player's quest record; 0 without one.
  static int points();
  static int threshold(int idx);
};
