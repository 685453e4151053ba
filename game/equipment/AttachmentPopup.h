#pragma once
// Wearing equipment from the card screens.
//
// "attachment" (AttachmentPopup) lists what a card can wear in one slot:
// [slot type "weapon"/"armor"/"other"; the card's army type word; mode 1
// (equip: a tap wears the piece) or 2 (switch: a tap on the worn piece takes
// it off, another piece opens the comparison); the card id]. Any successful
// equipment answer closes it; a refusal leaves it open.
// Fields: "popupTitle", "txt_cnt_equip", "txtTargetEquipCount" (Text),
// "listEquip" (the cells' parent), "EquipSlot" (the cell template, with an
// AttachmentEquipSlot), "go_img_empty".
//
// "compareequip" (CompareEquipPopup) sets a candidate beside the worn piece:
// [candidate Equip; worn Equip (may be null); the card id]; "OK" wears the
// candidate. Fields: "selected", "existing" (CompareEquipSlot columns).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "equipment/EquipLines.h"
#include "equipment/equipSlotNew.h"
#include "shell/Popup.h"

class Equip;

class AttachmentEquipSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;
  void Build(std::shared_ptr<Equip> equip, int mode, int cardId, const std::string& slotType);
  void onClick();
  void onClickTraitInfo(int index);

  engine::ObjectHandle slotNewParent;
  engine::Handle<equipSlotNew> slotNew;
  engine::Handle<engine::Text> equipDataName;
  engine::Handle<engine::Text> equipBaseStatText;
  engine::Handle<engine::Text> equipTrait1NameText;
  engine::Handle<engine::Text> equipTrait2NameText;
  engine::ObjectHandle equipTrait1Cover;
  engine::ObjectHandle equipTrait2Cover;
  engine::Handle<engine::Text> trait1Condition;
  engine::Handle<engine::Text> trait2Condition;
  engine::ObjectHandle Equiped;
  std::shared_ptr<Equip> curEquip;
  int attachType { 0 };
  int cardID { 0 };
  std::string slotType;
};

class AttachmentPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> popupTitle;
  engine::ObjectHandle listEquip;
  engine::ObjectHandle EquipSlot;
  engine::ObjectHandle go_img_empty;
  engine::Handle<engine::Text> txt_cnt_equip;
  engine::Handle<engine::Text> txtTargetEquipCount;
  std::vector<engine::Handle<AttachmentEquipSlot>> listObjEquip;

private:
  void closeOnAnswer();
  void clearCells();
  engine::CallbackList<>::Callback m_closer;
};

class CompareEquipSlot : public engine::Component {
public:
  static constexpr float kGaugeWidth = 374;
  static void registerType();
  void Build(const std::shared_ptr<Equip>& equip);

  engine::ObjectHandle slotNewParent;
  engine::Handle<equipSlotNew> slotNew;
  engine::Handle<engine::Text> equipDataName;
  engine::Handle<engine::Text> equipDataDesc;
  engine::Handle<engine::Text> equipDataLevel;
  engine::Handle<engine::Text> equipDataExp;
  engine::Handle<engine::Image> equipDataExpGauge;
  std::vector<engine::Handle<engine::Text>> equipDataOption;
  std::vector<engine::Handle<engine::Text>> equipDataOptionValue;
  std::vector<engine::ObjectHandle> equipDataOptionLocked;
};

class CompareEquipPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onClickOK();
  void onClose();

  engine::Handle<Popup> basePopup;
  engine::Handle<CompareEquipSlot> selected;
  engine::Handle<CompareEquipSlot> existing;
  std::shared_ptr<Equip> selectEquip;
  std::shared_ptr<Equip> existingEquip;
  int selectEquipCardID { 0 };
};
