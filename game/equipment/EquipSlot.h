#pragma once
// The list cell of the older equipment screens (template "UI/Slot/EquipSlot"):
// a piece's picture from the atlas "equip" and its level ("+n", none for
// "other"), with worn, unusable, picked-for-sale and candidate marks. A cell
// is info-only (taps do nothing), selling (taps go to sellCallback) or open
// (a piece opens "enhance", an empty cell "equip_change").
// Children: "imgMain" (Image), "textEnhance" (Text), "objStatusEquipIn",
// "objStatusEquipNo", "objSellSelected", "objSenSelected", "objCover"
// (objects), "imgStatusBg" (Image); a Button on the cell's object.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Card;
class Equip;

class EquipSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;

  void Clear();
  void Build(std::shared_ptr<Card> card, std::shared_ptr<Equip> piece, const std::string& slotType);
  void onChkClick();
  void onClick();
  void setCallback(std::function<void(std::shared_ptr<Equip>)> callback, bool selling);
  void sellChk(bool on);
  void senSelectChk(bool on);
  void setCard(std::shared_ptr<Card> card) { selectCard = std::move(card); }
  void setType(std::string slotType) { type = std::move(slotType); }

  engine::Handle<engine::Image> imgMain;
  engine::Handle<engine::Text> textEnhance;
  engine::ObjectHandle objStatusEquipIn;
  engine::ObjectHandle objStatusEquipNo;
  engine::ObjectHandle objSellSelected;
  engine::ObjectHandle objSenSelected;
  engine::Handle<engine::Image> imgStatusBg;
  engine::ObjectHandle objCover;

  std::shared_ptr<Card> selectCard;
  std::shared_ptr<Equip> ownEquip;
  std::string type;
  bool isInfo { true };
  bool isSell { false };
  bool isClick { true };
  std::function<void(std::shared_ptr<Equip>)> sellCallback;
};
