#pragma once
// One quest of "daily_quest": its reward cell, description and progress,
// and a button that claims the quest when it is claimable or else closes
// the popup and goes to where its condition is done.
//
// Scene children: "txt_quest_detail", "txt_gauge" (Text), "rt_gauge" (the
// gauge rectangle), "btn_reward" with "txt_btn_reward" (the go button),
// "btn_reward_complete" with "txt_btn_reward_complete" (the claim button),
// "go_cover", "qri" (QuestRewardItem). Actions "onClickReward".

#include <memory>

#include "campaign/Quest2.h"
#include "campaign/QuestRewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DailyQuestSlot : public engine::Component {
public:
  static void registerType();

  void build(std::shared_ptr<Quest2> quest);
  void clear();
  void onClickReward();
  void onGoClick();
  void completeReward();

  engine::Handle<engine::Text> txt_quest_detail;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::Text> txt_gauge;
  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_btn_reward;
  engine::Handle<engine::Button> btn_reward_complete;
  engine::Handle<engine::Text> txt_btn_reward_complete;
  engine::ObjectHandle go_cover;
  engine::Handle<QuestRewardItem> qri;
  std::shared_ptr<Quest2> cur_quest;
  float gauge_x { 0 };
  bool set_gauge_size { false };
};
