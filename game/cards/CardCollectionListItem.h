#pragma once
// One card collection on the collection page (resource
// "UI/ListItem/CardCollectionListItem"): its member cards, the title, the
// reward and its button, and the complete mark. At most five members show;
// more pieces in the row's data are left out.
//
// Scene children: "slot1" .. "slot5" (deck-slot cells), "textSlotTitle",
// "textBtnName" (Text), "btnReward" (Button, with a RollOverObj), "imgComplete"
// (Image), "itemSlot" (ItemSlot). Actions "onClickReward", "onClick" (int:
// the member slot, 0 to 4).

#include <array>
#include <memory>

#include "cards/CardModel.h"
#include "cards/Collection.h"
#include "cards/CollectionModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"

class CardCollectionListItem : public engine::Component {
public:
  static constexpr int kSlots = 5;

  static void registerType();

  void Clear();
  void Build(std::shared_ptr<CollectionModel> collectionModel);
  // Shows slot i with the member; whether the player holds the card.
  bool BuildSLot(int i, const std::shared_ptr<CardModel>& cardModel);
  void onClickReward();
  void onClick(int slotIdx);

  std::array<engine::ObjectHandle, kSlots> slots;
  engine::Handle<engine::Text> textSlotTitle;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Text> textBtnName;
  engine::Handle<engine::Image> imgComplete;
  engine::Handle<ItemSlot> itemSlot;
  std::shared_ptr<CollectionModel> model;
  std::shared_ptr<Collection> curCollection;
  std::array<std::shared_ptr<CardModel>, kSlots> slotModel;
  bool isFirst { true };
};
