#pragma once
// One quest row of "event_defence_quest": the quest's detail, its progress
// bar and count, its reward and the claim button (a quest in state 2).
//
// Scene children: "txt_quest_detail", "txt_gauge", "txt_reward_btn",
// "txt_amount" (Text), "rt_gauge" (the bar), "btn_reward" (Button),
// "img_cover", "go_bg_reward_small", "go_bg_card_reward" (objects),
// "go_bg_reward" (RawImage: the large icon), "ri_reward_small" (RawImage).
// Actions "onClickReward", "onClickImgReward".

#include <memory>
#include <optional>

#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class EventDefenceQuestSlot : public engine::Component {
public:
  static void registerType();

  void clear();
  void build(std::shared_ptr<Quest2> quest);
  void onClickReward();
  void completeReward();
  void onClickImgReward();

  engine::Handle<engine::Text> txt_quest_detail;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::Text> txt_gauge;
  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_reward_btn;
  engine::ObjectHandle img_cover;
  engine::ObjectHandle go_bg_reward_small;
  engine::Handle<engine::RawImage> go_bg_reward;
  engine::ObjectHandle go_bg_card_reward;
  engine::Handle<engine::RawImage> ri_reward_small;
  engine::Handle<engine::Text> txt_amount;

  std::shared_ptr<Quest2> cur_quest;
  bool set_gauge_size { false };
  float gauge_x { 0 };
  std::optional<RewardItem> slot_reward;
};
