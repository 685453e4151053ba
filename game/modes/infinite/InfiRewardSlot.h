#pragma once
// One reward cell of the infinite dungeons' battle result: a material's
// picture, name and amount. Rewards of other kinds only show the cell.
//
// Children: "rImg_icon" (RawImage), "name_text", "number_text" (Text).

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class InfiRewardSlot : public engine::Component {
public:
  static void registerType();

  void initRewardSlot(const RewardItem& reward);

  std::optional<RewardItem> item;
  engine::Handle<engine::RawImage> rImg_icon;
  engine::Handle<engine::Text> name_text;
  engine::Handle<engine::Text> number_text;
};

// A floor row's component on the infinite scene: it has no behaviour.
class InfiStageItem : public engine::Component {
public:
  static void registerType();
};
