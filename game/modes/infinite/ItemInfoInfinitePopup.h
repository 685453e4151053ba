#pragma once
// "iteminfinite": every forge material with the amount the player owns
// (capped at "MaxMaterialAmount"), one ItemInfoInfiniteSlot row each,
// built afresh at each opening. No arguments.
//
// Fields: "content", "contentSlot" (the row template). Action "onClose".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "equipment/EquipModel.h"
#include "shell/Popup.h"

class ItemInfoInfinitePopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle content;
  engine::ObjectHandle contentSlot;
  std::vector<engine::ObjectHandle> contentSlotList;
};

// One material row. Children "itemBG" (Image), "itemImg" (RawImage),
// "itemName", "itemAmount" (Text).
class ItemInfoInfiniteSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<EquipMaterialModel>& model, bool bgon);

  engine::Handle<engine::Image> itemBG;
  engine::Handle<engine::RawImage> itemImg;
  engine::Handle<engine::Text> itemName;
  engine::Handle<engine::Text> itemAmount;
};
