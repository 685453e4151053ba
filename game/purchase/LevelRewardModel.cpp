/*
 * Maps field names to members for Bean; procReward must then run to fill item from reward, and an
 * empty reward leaves item untouched.
 */
#include "purchase/LevelRewardModel.h"

void LevelRewardModel::init() {
  Bean::setBeanFieldData<LevelRewardModel>(
      "levelRewardModel",
      { Bean::field("id", &LevelRewardModel::id), Bean::field("level", &LevelRewardModel::level),
        Bean::field("reward", &LevelRewardModel::reward),
        Bean::field("type", &LevelRewardModel::type) });
}

void LevelRewardModel::procReward() {
  if (reward.empty()) return;
  item = RewardItem::parse(reward).reward;
}
