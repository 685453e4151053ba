#pragma once
// "reward": the granted rewards as a scrolling list, one row each.
// Arguments: [0] the rewards (std::vector<std::shared_ptr<RewardItem>>),
// [1] a GameView::Action (or plain function) run when the popup closes (anything else:
// none), [2] optionally the duplicate-card amounts (std::map<int, int>;
// anything else: none). Rows are kept and reused by list position.
//
// Scene children: "scrollContent" (the rows' holder). Actions
// "onClickEnter", "onClose".

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardListItem.h"
#include "shell/Popup.h"

class RewardPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/RewardListItem";

  static void registerType();

  void onEnable() override;

  void onStart();
  void Build(const std::optional<std::vector<std::shared_ptr<RewardItem>>>& list);
  void BuildList(const std::optional<std::vector<std::shared_ptr<RewardItem>>>& list);
  void onClickEnter();
  void onClose();
  void onEnd() {}
  void initQuestSlot();

  engine::Handle<Popup> basePopup;
  std::function<void()> callback;
  engine::ObjectHandle scrollContent;
  std::shared_ptr<const engine::Template> listitem;
  std::optional<std::map<int, int>> duplicateCardRewardDict { std::map<int, int> {} };
  std::map<int, engine::Handle<RewardListItem>> curRewardItemList;
  int rewardCount { 0 };
};
