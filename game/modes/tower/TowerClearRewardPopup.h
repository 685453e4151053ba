#pragma once
// "tower_clear_reward" (arguments: the rewards, as a list of RewardItem
// pointers, or none; an action run when it closes, or none): the amounts of
// the first three rewards of a tower clear. Closing it (also by Enter) sets
// the tower back to its entrance and then says so.
//
// Fields: "txtRewardCounts" (texts). Actions "onClose", "onClickEnter".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/Popup.h"

class TowerClearRewardPopup : public engine::Component {
public:
  using RewardList = std::vector<std::shared_ptr<RewardItem>>;

  static void registerType();

  void onEnable() override;
  void Build(const RewardList& list);
  void BuildList(const RewardList& list);
  void onClose();
  void onClickEnter();
  void onEnd();
  static void completeOnEnd();

  std::vector<engine::Handle<engine::Text>> txtRewardCounts;
  engine::Handle<Popup> basePopup;
  GameView::Action callback;
};
