#pragma once
// "firstRewardTower" (argument: the difficulty level): the first-clear
// rewards of a level, each row marked obtained once the level was cleared
// (not while the run's reward waits to be collected). The rows are the
// slots of "slotScroll", each holding a TowerFirstRewardSlot.
//
// TowerFirstRewardSlot children: "imgItem" (RawImage), "textName" (Text),
// "imgClear" (Image). Popup children "textTitle", "textInfo" (Text),
// "slotScroll" (SlotScroll). Action "onClose".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"
#include "shell/SlotScroll.h"

class TowerFirstRewardSlot : public engine::Component {
public:
  static void registerType();

  void Build(const RewardItem& item);
  void ShowGet();

  engine::Handle<engine::RawImage> imgItem;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Image> imgClear;
};

class TowerFirstRewardPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textInfo;
  engine::Handle<SlotScroll> slotScroll;
  int curEnhance { 0 };

private:
  void build();
};
