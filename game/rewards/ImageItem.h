#pragma once
// The goods picture of the item count popup. It is built from whatever the
// popup was opened with, tested by exact type: std::shared_ptr<EquipGoods>,
// std::shared_ptr<ShopGoods>, std::shared_ptr<Card> or RewardItem. Only a
// piece of equipment draws: its picture in a frame chosen by its rarity,
// with its level or its count.
//
// Scene children: "imgGrade", "imgMain", "imgFrame" (RawImage), "txtCount",
// "txtLevel" (Text).

#include <any>
#include <memory>
#include <string>

#include "cards/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"

class ImageItem : public engine::Component {
public:
  static void registerType();

  // An empty `data` changes nothing.
  void buildItem(const std::any& data);
  void setImage(const RewardItem& rewardItem, const std::string& extension);
  void clear();

  engine::Handle<engine::RawImage> imgGrade;
  engine::Handle<engine::RawImage> imgMain;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::Text> txtCount;
  engine::Handle<engine::Text> txtLevel;
  std::shared_ptr<EquipGoods> equip;
  std::shared_ptr<ShopGoods> shopItem;
  std::shared_ptr<Card> card;
};
