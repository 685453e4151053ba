#pragma once
// One achievement of "achievement": its reward cell, description, progress
// and claim button, with a cover once finished (and the finishing time on
// the button). After a claim the row shows the group's next step.
//
// Scene children: "txt_quest_detail", "txt_gauge", "txt_reward_btn" (Text),
// "rt_gauge" (the gauge rectangle), "btn_reward" (Button), "img_cover",
// "qri" (QuestRewardItem). Action "onClickReward".

#include <memory>

#include "campaign/Quest2.h"
#include "campaign/QuestRewardItem.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class AchievementSlot : public engine::Component {
public:
  // Fired after a row's claim has been redrawn.
  static engine::CallbackList<> onRewardCallBack;

  static void registerType();

  void build(std::shared_ptr<Quest2> quest);
  void clear();
  void onClickReward();
  void completeReward();

  engine::Handle<engine::Text> txt_quest_detail;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::Text> txt_gauge;
  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_reward_btn;
  engine::ObjectHandle img_cover;
  engine::Handle<QuestRewardItem> qri;
  std::shared_ptr<Quest2> cur_quest;
  float gauge_x { 0 };
  bool set_gauge_size { false };
};
