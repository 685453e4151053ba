#pragma once
// Growing one piece of equipment.
//
// "equipLevelup" [shared_ptr<Equip>, optional std::function<void()> run
// before leaving for a material source]: the piece at its level beside the
// next, the materials and the cost the current level's row asks for. OK
// checks every material and the cost first; anything short closes the popup
// for "warningEquipLevelup" (once), else asks the server. After the answer
// the popup rebuilds, or at the last level closes (and opens "upgradeequip"
// for a model with an upgrade); "syn_equip_result" shows the piece.
// Fields: "curEquipSlotParent", "nextEquipSlotParent" (where the icons are
// made once), "textCurEquipName",
// "textCurEquipBaseStat", "textNextEquipName", "textNextEquipBaseStat",
// "materialSlot" (template with an EquipMaterialSlot), "slotContainer",
// "levelupCostImage", "levelupCostAmount" and the trait lines
// "curEquipTrait1Name" ... "nextEquipTrait2Condition". Actions "onOK",
// "onClose", "onClickEquipTraitInfo".
//
// "warningEquipLevelup" [the opener's action or nothing]: where materials
// come from. Forge, shop and gacha leave for their page after the opener's
// action; the infinite dungeons leave without it. Covers over the forge and
// dungeon buttons while the forge is locked. Fields "forgeCover",
// "infiniteCover". Actions "onClickForge", "onClickInfinite", "onClickShop",
// "onClickGacha", "onOK".
//
// "upgradeequip" [shared_ptr<Equip>]: a piece at its last level beside the
// model it turns into at level 1; after the answer an effect panel shows
// the new piece. Fields: "slotNewParent", "upgradeSlotNewParent",
// "selectName", "selectStat", "nextName", "nextStat", "sliverCost",
// "materialSlot", "slotContainer", "gradeupCostImage", "gradeupCostAmount",
// the trait lines as above, "go_eff", "txt_eff_name", "go_bg_eff" (list),
// "img_main", "img_frame", "txt_level", "txt_info". Actions "onOK",
// "onClose", "onClickEquipTraitInfo".

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "equipment/equipSlotNew.h"
#include "shell/Popup.h"

class Equip;
class RewardItem;

namespace forge {
// The forge's gate: locked while the player's last section is below the
// opening section, or equals it with the last stage at or below the
// opening stage (only while stage gates are on).
bool forgeLocked();
// The effect panel's background for a rarity: last digit - 2, at least 0.
int upgradeEffectIndex(int rarity);
// Material cells: the i-th material into the i-th cell, made from the
// template when missing; the other cells hidden.
void fillMaterials(const engine::ObjectHandle& templ, const engine::ObjectHandle& container,
                   std::vector<engine::ObjectHandle>& cells,
                   const std::vector<std::shared_ptr<RewardItem>>& materials);
}  // namespace forge

// The trait lines of both columns (current and next or upgraded).
struct EquipTraitFields {
  engine::Handle<engine::Text> curEquipTrait1Name, curEquipTrait2Name;
  engine::ObjectHandle curEquipTrait1Cover, curEquipTrait2Cover;
  engine::Handle<engine::Text> curEquipTrait1Condition, curEquipTrait2Condition;
  engine::Handle<engine::Text> nextEquipTrait1Name, nextEquipTrait2Name;
  engine::ObjectHandle nextEquipTrait1Cover, nextEquipTrait2Cover;
  engine::Handle<engine::Text> nextEquipTrait1Condition, nextEquipTrait2Condition;
};

class EquipLevelupPopup : public engine::Component, public EquipTraitFields {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Build();
  void onOK();
  void onClose();
  void onClickEquipTraitInfo(int index);
  void callbackClose();

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Equip> selectEquip;
  engine::ObjectHandle curEquipSlotParent;
  engine::ObjectHandle nextEquipSlotParent;
  engine::Handle<equipSlotNew> curEquipSlot;
  engine::Handle<engine::Text> textCurEquipName;
  engine::Handle<engine::Text> textCurEquipBaseStat;
  engine::Handle<equipSlotNew> nextEquipSlot;
  engine::Handle<engine::Text> textNextEquipName;
  engine::Handle<engine::Text> textNextEquipBaseStat;
  engine::ObjectHandle materialSlot;
  engine::ObjectHandle slotContainer;
  std::vector<engine::ObjectHandle> materialSlots;
  engine::Handle<engine::RawImage> levelupCostImage;
  engine::Handle<engine::Text> levelupCostAmount;
  std::function<void()> closeCallback;

private:
  void warn();
  engine::CallbackList<>::Callback m_answer;
};

class WarningEquipLevelupPopup : public engine::Component {
public:
  static void registerType();
  void onEnable() override;

  void onClickForge();
  void onClickInfinite();
  void onClickShop();
  void onClickGacha();
  void onOK();

  engine::Handle<Popup> basePopup;
  engine::ObjectHandle forgeCover;
  engine::ObjectHandle infiniteCover;
  std::function<void()> closeCallback;

private:
  void leaveFor(const char* page);
};

class UpgradeEquipPopup : public engine::Component, public EquipTraitFields {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Build();
  void onOK();
  void onClose();
  void onClickEquipTraitInfo(int index);
  void callbackClose();

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Equip> selectEquip;
  engine::ObjectHandle slotNewParent;
  engine::ObjectHandle upgradeSlotNewParent;
  engine::Handle<equipSlotNew> slotNew;
  engine::Handle<equipSlotNew> upgradeSlotNew;
  engine::Handle<engine::Text> selectName;
  engine::Handle<engine::Text> selectStat;
  engine::Handle<engine::Text> nextName;
  engine::Handle<engine::Text> nextStat;
  engine::Handle<engine::Text> sliverCost;
  engine::ObjectHandle materialSlot;
  engine::ObjectHandle slotContainer;
  std::vector<engine::ObjectHandle> materialSlots;
  engine::Handle<engine::RawImage> gradeupCostImage;
  engine::Handle<engine::Text> gradeupCostAmount;
  engine::ObjectHandle go_eff;
  engine::Handle<engine::Text> txt_eff_name;
  std::vector<engine::ObjectHandle> go_bg_eff;
  engine::Handle<engine::RawImage> img_main;
  engine::Handle<engine::RawImage> img_frame;
  engine::Handle<engine::Text> txt_level;
  engine::Handle<engine::Text> txt_info;

private:
  // The trait the talent step of `traitId` leads to; 0 for none.
  static int nextTrait(int traitId);
  engine::CallbackList<>::Callback m_answer;
};
