#pragma once
// One reward of the package item popup: name, picture, amount, description
// and the picked mark. A tap hands the cell to the popup.
//
// Scene children: "txt_title", "txt_amount", "txt_detail" (Text),
// "ri_reward" (RawImage), "cover_select". Action "onClickSlot".

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class PackageItemSlot : public engine::Component {
public:
  static void registerType();

  // A reward of none leaves the cell as it is.
  void build(const std::optional<RewardItem>& reward, int id,
             std::function<void(PackageItemSlot*)> callback);
  void onClickSlot();
  void selectSlot();
  const RewardItem& getRewardItem() const { return slot_reward; }
  int getSlotId() const { return slot_id; }

  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::RawImage> ri_reward;
  engine::Handle<engine::Text> txt_amount;
  engine::Handle<engine::Text> txt_detail;
  engine::ObjectHandle cover_select;
  bool is_selected { false };
  std::function<void(PackageItemSlot*)> callbackClick;
  RewardItem slot_reward;
  int slot_id { 0 };
};
