#pragma once
// One row of the reward list popup: the reward's item cell and a text.
//
// Scene children: "textDetail" (Text), "itemSlot" (with an ItemSlot).

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardItem.h"

class RewardListItem : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<RewardItem>& item, const std::string& detail);
  void Clear();
  void onStart();
  void onEnd();
  void setDuplicateCardReward(const std::map<int, int>& map) { duplicateCardReward = map; }

  engine::Handle<engine::Text> textDetail;
  engine::Handle<ItemSlot> itemSlot;
  std::shared_ptr<RewardItem> curItem;
  std::map<int, int> duplicateCardReward;
};
