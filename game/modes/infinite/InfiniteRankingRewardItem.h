#pragma once
// One bracket row of "rank_reward": its rank range, its whetstone and
// silver rewards, whether the player's guild reached it in the previous
// period and whether the reward was taken, and the claim.
//
// Children: "rank" (Text), "slotWhet", "slotSilver" (ItemSlot),
// "rewardBtn" (Button) with "rewardBtn/rewardBtnText" (Text). Action
// "onClickReward".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/infinite/InfiniteTableRows.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"

class InfiniteRankingRewardItem : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<InfiniteRewardModel>& rewardModel);
  void DataUpdate();
  void onClickReward();

  // "1", "4~10", or "101~" for an end above 9999.
  static std::string rangeText(const InfiniteRewardModel& bracket);

  std::shared_ptr<InfiniteRewardModel> rModel;
  std::int32_t type { 0 };
  std::optional<RewardItem> reward1;
  std::optional<RewardItem> reward2;
  engine::Handle<engine::Text> rank;
  engine::Handle<engine::Button> rewardBtn;
  engine::Handle<engine::Text> rewardBtnText;
  engine::Handle<ItemSlot> slotWhet;
  engine::Handle<ItemSlot> slotSilver;
  std::string inf_key;
};
