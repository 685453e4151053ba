#pragma once
// One quest of "weekly_quest": its reward picture, description and
// progress against the target of its table row, a glow while claimable,
// and a button that claims the quest or else goes to where its condition is
// done.
//
// Scene children: "txt_quest_detail", "txt_gauge", "txt_reward" (Text),
// "rt_gauge" (the gauge rectangle), "img_reward" (RawImage), "btn_reward"
// with "txt_btn_reward" (go), "btn_reward_complete" with
// "txt_btn_reward_complete" (claim), "go_cover", "eff_able". Actions
// "onClickReward", "onClickRewardInfo".

#include <memory>
#include <optional>

#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class WeeklyQuestSlot : public engine::Component {
public:
  static void registerType();

  void build(std::shared_ptr<Quest2> quest);
  void clear();
  void onClickReward();
  void onGoClick();
  void completeReward();
  void onClickRewardInfo();

  engine::Handle<engine::Text> txt_quest_detail;
  engine::ObjectHandle rt_gauge;
  engine::Handle<engine::Text> txt_gauge;
  engine::Handle<engine::Button> btn_reward;
  engine::Handle<engine::Text> txt_btn_reward;
  engine::Handle<engine::Button> btn_reward_complete;
  engine::Handle<engine::Text> txt_btn_reward_complete;
  engine::ObjectHandle go_cover;
  engine::Handle<engine::RawImage> img_reward;
  engine::Handle<engine::Text> txt_reward;
  engine::ObjectHandle eff_able;
  std::optional<RewardItem> reward;
  std::shared_ptr<Quest2> cur_quest;
  float gauge_x { 0 };
  bool set_gauge_size { false };
};
