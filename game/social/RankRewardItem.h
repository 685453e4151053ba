#pragma once
// One row of the PvP season reward list: a bracket's rank or percentage
// range and its premium-currency reward, whether it is the bracket the
// player reached last season and whether that reward was claimed, and the
// claim.
//
// Children: "rank", "rewardBtnText", "rewardBonusText" (Text), "slotMedal"
// (ItemSlot), "slotSilver", "objEnable", "objDisable", "objComplete", and
// the claim "btnReward" (Button), which takes a tap only while the row's
// reward can be claimed. Action "onClickReward".

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"

class WarReward;

class RankRewardItem : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void Build(const std::shared_ptr<WarReward>& rewardModel);
  void DataUpdate();
  void onClickReward();

  // A bracket's range as shown: "11~20", "11~" (an end above 9999), "1"
  // for type 1 inside the rank text; "5% ~ 10%", "5%" for type 2; nullopt
  // for other types (the text is left as it is).
  static std::optional<std::string> rangeText(const WarReward& bracket);
  // A rate with one decimal and thousands separators.
  static std::string rateText(double rate);

  std::shared_ptr<WarReward> rModel;
  std::optional<RewardItem> reward1;
  std::optional<RewardItem> reward2;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Text> rank;
  engine::Handle<engine::Text> rewardBtnText;
  engine::Handle<engine::Text> rewardBonusText;
  engine::Handle<ItemSlot> slotMedal;
  engine::ObjectHandle slotSilver;
  engine::ObjectHandle objEnable;
  engine::ObjectHandle objDisable;
  engine::ObjectHandle objComplete;

private:
  void subscribe(bool on);
  bool m_subscribed { false };
};
