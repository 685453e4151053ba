#pragma once
// Feeding one piece of equipment (the target) with other free pieces and
// stacks of experience fodder of its slot type, registered under
// "synequip" [shared_ptr<Equip>]; nothing opens that key by itself. While
// choosing, the popup shows the silver cost, the number of entries (20 at
// most) and a preview of the level, the stat gain and a three-bar exp gauge
// that slides to the new value in a quarter of a second. A fodder tap asks
// "GrowthPotion" for a count first. OK sends the choice; after the answer
// the popup rebuilds and opens "syn_equip_result".
//
// SynEquipPopup fields: "slotNewParent", "equipDataName", "equipDataDesc",
// "equipDataLevel", "equipDataExp", "equipDataExpGauge1".."3" (objects),
// "equipDataOption", "equipDataOptionValue", "equipDataOptionLocked" (three
// each), "equipDataOptionValueLevelUP", "effectGauge", "listEquip",
// "EquipSlot" (cell template with a SynEquipSlot), "appearCondTabBtn",
// "textAppearCondTabBtn", "iconAppearCondTabBtn", "condTab" (three each),
// "condTabWeapon" (8), "condTabArmor" (3), "condTabSort" (4),
// "synEquipMoney", "synEquipCount". Actions "onClickAppearTab",
// "onClickWeaponTab", "onClickArmorTab", "onClickSortTab", "onOK",
// "onClose".
//
// SynEquipResultPopup ("syn_equip_result" [shared_ptr<Equip>]) fields:
// "txt_name", "txtGaugeLevel", "equipDataExp", "equipDataExpGauge",
// "textCurEquipBaseStat", "slotNewParent", "curEquipTrait1Name",
// "curEquipTrait2Name", "curEquipTrait1Condition", "curEquipTrait2Condition",
// "curEquipTrait1Cover", "curEquipTrait2Cover", "uifxHeroItemLVUP".
// Actions "onClose", "onClickEquipTraitInfo".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/Text.h"
#include "equipment/SynEquipSlot.h"
#include "equipment/equipSlotNew.h"
#include "shell/Popup.h"

class Equip;

namespace forge {
inline constexpr float kExpGaugeWidth = 374;
// The three bars of the feeding gauge for `exp` of a piece of that grade
// and rarity: widths (a hidden bar is -1), the exp text and the level.
struct ExpGauge {
  float bar[3] { -1, -1, -1 };
  std::string text;
  int level { 0 };
};
ExpGauge expGauge(int grade, int rarity, float exp);
}  // namespace forge

class SynEquipPopup : public engine::Component {
public:
  static constexpr int kMaxEntries = 20;
  static void registerType();
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void onClickAppearTab(int index);
  void onClickWeaponTab(int tab);
  void onClickArmorTab(int tab);
  void onClickSortTab(int tab);
  void onOK();
  void onClose();
  void callbackClickSlot(SynEquipSlot& cell);
  void synEquipResult(SynEquipSlot& cell, int potionCount);
  bool isExpLimit();
  void DrawGauge();
  void Rebuild();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle slotNewParent;
  engine::Handle<equipSlotNew> slotNew;
  engine::Handle<engine::Text> equipDataName;
  engine::Handle<engine::Text> equipDataDesc;
  engine::Handle<engine::Text> equipDataLevel;
  engine::Handle<engine::Text> equipDataExp;
  engine::ObjectHandle equipDataExpGauge1;
  engine::ObjectHandle equipDataExpGauge2;
  engine::ObjectHandle equipDataExpGauge3;
  std::vector<engine::Handle<engine::Text>> equipDataOption;
  std::vector<engine::Handle<engine::Text>> equipDataOptionValue;
  std::vector<engine::ObjectHandle> equipDataOptionLocked;
  engine::Handle<engine::Text> equipDataOptionValueLevelUP;
  engine::ObjectHandle effectGauge;
  engine::ObjectHandle listEquip;
  engine::ObjectHandle EquipSlot;
  std::vector<engine::ObjectHandle> appearCondTabBtn;
  std::vector<engine::Handle<engine::Text>> textAppearCondTabBtn;
  std::vector<engine::ObjectHandle> iconAppearCondTabBtn;
  std::vector<engine::ObjectHandle> condTab;
  std::vector<engine::ObjectHandle> condTabWeapon;
  std::vector<engine::ObjectHandle> condTabArmor;
  std::vector<engine::ObjectHandle> condTabSort;
  engine::Handle<engine::Text> synEquipMoney;
  engine::Handle<engine::Text> synEquipCount;

  std::shared_ptr<Equip> selectEquip;
  int curWeaponTab { 0 };
  int curArmorTab { 0 };
  int curSortTab { 0 };
  int oldLevel { 0 };
  float directCurrExp { 0 };
  float directNextExp { 0 };
  float tick { 0 };
  bool effect { false };
  engine::OrderedMap<int, int> dicSelectedID;
  bool isSelectedRemove { false };
  std::vector<std::shared_ptr<Equip>> eList;
  std::vector<engine::Handle<SynEquipSlot>> listObjEquip;

private:
  void reset();
  void BuildEquipData();
  void BuildEquipList();
  void applyFilter();
  void writeCaptions();
  void markTabs();
  void closeDrops();
  void recompute();
  void clearCells();
  engine::CallbackList<>::Callback m_answer;
};

class SynEquipResultPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onClose();
  void onClickEquipTraitInfo(int index);

  engine::Handle<Popup> basePopup;
  engine::Handle<engine::Text> txt_name;
  engine::Handle<engine::Text> txtGaugeLevel;
  engine::Handle<engine::Text> equipDataExp;
  engine::ObjectHandle equipDataExpGauge;
  engine::Handle<engine::Text> textCurEquipBaseStat;
  engine::ObjectHandle slotNewParent;
  engine::Handle<equipSlotNew> slotNew;
  engine::Handle<engine::Text> curEquipTrait1Name;
  engine::Handle<engine::Text> curEquipTrait2Name;
  engine::Handle<engine::Text> curEquipTrait1Condition;
  engine::Handle<engine::Text> curEquipTrait2Condition;
  engine::ObjectHandle curEquipTrait1Cover;
  engine::ObjectHandle curEquipTrait2Cover;
  engine::ObjectHandle uifxHeroItemLVUP;
  std::shared_ptr<Equip> select_equip;
};
