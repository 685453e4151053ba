#pragma once
// The auto-repeat popup ("autorepeat"): the player picks how many battles to
// fight back to back and whether the run stops at the first loss, and the
// popup starts the first one. Arguments: [0] the kind (int; 1 a stage, 2 an
// infinite-dungeon floor), [1] the stage row (std::shared_ptr<StageModel>)
// or the floor row (std::shared_ptr<InfiniteInfoModel>).
//
// The run settings in DefenceStage are written only once the first start is
// sent (loadedClickAttack): a refused deck or a start already under way
// leaves the previous values, which every showing resets anyway.
//
// Fields set in the scene: "txtCount", "txtUse" (Text), "autoLoseCancel",
// "useIcon" (0 stamina, 1 key), "startButton" (objects), "plusButton",
// "minusButton" (Button). Actions "onClickCount" (int step),
// "onClickToggleCancelLose", "onYes", "onNo".

#include <functional>
#include <memory>
#include <vector>

#include "campaign/StageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "shell/Popup.h"

class AutoRepeatPopup : public engine::Component {
public:
  static constexpr int kStageLimit = 100;
  static constexpr int kInfiniteLimit = 10;

  struct Hooks {
    // modes: InfiniteLogic loseRepeat = false, then
    // InfiniteLogic::reqInfiniteStart of the floor with `first` set.
    // Empty: no infinite start is sent.
    std::function<void(const std::shared_ptr<InfiniteInfoModel>& floor)> startInfiniteFirst;
  };
  static inline Hooks hooks;

  static void registerType();
  // The largest count for a cost per battle and the stock it is paid from.
  static int limitFor(int stock, int cost, int cap);

  void awake() override;
  void onEnable() override;

  void onClickCount(int addCount);
  void onClickToggleCancelLose();
  void onYes();
  void loadedClickAttack();
  void setPrevSet();
  void onNo();

  // --- Set in the scene ---
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> txtCount;
  engine::Handle<engine::Text> txtUse;
  engine::ObjectHandle autoLoseCancel;
  std::vector<engine::ObjectHandle> useIcon;
  engine::ObjectHandle startButton;
  engine::Handle<engine::Button> plusButton;
  engine::Handle<engine::Button> minusButton;

  // --- State ---
  int type { 0 };
  int currCount { 0 };
  int maxCount { 0 };
  bool currCancelLose { false };
  std::shared_ptr<StageModel> currStageModel;
  std::shared_ptr<InfiniteInfoModel> currInfInfoModel;

private:
  int costPerBattle() const;
  void showCounts();
};
