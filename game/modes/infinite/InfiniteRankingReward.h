#pragma once
// "rank_reward": the reward brackets of the guild infinite rankings of the
// previous week (tab 0) or month (tab 1), the rank the player's guild
// reached then, and one claim row per bracket (InfiniteRankingRewardItem).
// Argument: [0] the action run when it closes (none when absent). The rows
// are copies of the scene's row "stageItem", made afresh each showing.
//
// Fields: "stageItem", "scrollContent", "btnSelectTab" (the tabs'
// selected markers); children "rewardPiriod", "rewardPiriodNotice",
// "rewardRank" (Text). Actions "onClickRankBtn" (0 or 1), "onClose".

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class InfiniteRankingReward : public engine::Component {
public:
  static void registerType();

  void onEnable() override;

  void onClickRankBtn(int selected);
  void onClose();
  void RankSelect(int selected);
  void ClearItem();
  void Clear() { ClearItem(); }

  int tab { 0 };
  std::function<void()> callback;
  std::map<int, engine::ObjectHandle> curStageItem;
  engine::Handle<Popup> basePopup;
  engine::ObjectHandle stageItem;
  engine::ObjectHandle scrollContent;
  std::vector<engine::ObjectHandle> btnSelectTab;
  engine::Handle<engine::Text> rewardPiriod;
  engine::Handle<engine::Text> rewardPiriodNotice;
  engine::Handle<engine::Text> rewardRank;
};
