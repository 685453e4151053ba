#pragma once
// "search_reward": the older expedition's end. Arguments: [0] the area row
// (std::shared_ptr<SearchModel>), [1] the action to run on close
// (GameView::Action). Once the opening move ends, an ended expedition
// (status 2 success, 3 failure) asks for its reward after a second, or at
// once on a tap of the box; the granted items then show in the reward
// places, the opening animation plays 1.3 s, the three fading groups fade
// in 0.8 s each, one after another, and the outcome's text shows with the
// close button usable. Without a record, or with another status, there is
// nothing to ask for: the close button is usable at once.
//
// Children: "txtName", "txtTime", "txtStar" (Text), "txtSuccess",
// "txtFail", "objBox", "btnBox", "objOpen", "fade1" to "fade3"
// (CanvasGroup), "reward1" to "rewardN" in the popup or in a fading group
// (each holding "itemSlot", an ItemSlot, and "txtAmount", a Text),
// "btnClose" (Button, Image). Actions "onClickBox", "onClose".

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/expedition/SearchModel.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"

class SearchRewardPopup : public engine::Component {
public:
  static constexpr float kAskAfter = 1.0f;
  static constexpr float kOpenFor = 1.3f;
  static constexpr float kFadeFor = 0.8f;
  static constexpr int kFades = 3;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void Build(std::shared_ptr<SearchModel> area, std::function<void()> onClosed);
  // The opening move's end.
  void onOpened();
  void onClickBox();
  void onClose();
  // The granted items.
  void showReward(const std::vector<std::shared_ptr<RewardItem>>& items);

  std::shared_ptr<SearchModel> model;
  std::function<void()> closeAction;
  // The status of the store's record when shown; 0 without one.
  std::int32_t status { 0 };
  bool isRewardAsked { false };

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::Text> txtTime;
  engine::Handle<engine::Text> txtStar;
  engine::ObjectHandle txtSuccess;
  engine::ObjectHandle txtFail;
  engine::ObjectHandle objBox;
  engine::ObjectHandle btnBox;
  engine::ObjectHandle objOpen;
  engine::Handle<engine::Button> btnClose;
  std::vector<engine::Handle<engine::CanvasGroup>> fades;
  struct Place {
    engine::ObjectHandle root;
    engine::Handle<ItemSlot> slot;
    engine::Handle<engine::Text> amount;
  };
  std::vector<Place> places;

private:
  void findParts();
  void setCloseUsable(bool usable);
  void ask();
  // The store's record has ended (2 or 3).
  static bool rewardDue();
  engine::Routine askLater();
  engine::Routine revealSteps();
};
