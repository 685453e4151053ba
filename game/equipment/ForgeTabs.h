#pragma once
// The forge's list tabs and what the forge screens share.
//
// Page_Equip_SynTab (tab 0) lists every item, fodder included, filtered by
// type (0 all, 1 weapon, 2 armor, 3 other, 4 fodder) and sorted by one of
// four orders, marks each listed item as seen, shows the picked piece's
// wearer with a take-off button, and leads to "equipLevelup" or, at the
// highest level, "upgradeequip".
// Fields: "synEquipSlot" (cell template with a SynEquipSlot), "synEquipList",
// "filterTab", "filterTabSelected", "iconFilterTabBtn", "filterTabBtnText",
// "sortTab", "sortTabSelected", "iconSortTabBtn", "sortTabBtnText",
// "equipCount", "EquipNoChar", "EquipChar", "imgCharBG", "imgChar",
// "starChar", "nameChar", "synButton", "upgradeButton", "removeEquipButton".
//
// Page_Equip_decompoTab (tab 1) chooses up to 20 free pieces, shows what
// they yield and decomposes them; the result panel shows ten materials a
// page, paged by its button or the back key.
// Fields: the list and drop-down fields as above (filter 0-3), "equipCount",
// "DecompoRewardSlot" (a RawImage and a Text among its children),
// "DecompoRewardList", "DecompoRewardNoneText", "objResultDecomposition",
// "objResultDecompositionUP", "objResultDecompositionDOWN",
// "imgRewardDecomposition", "nameRewardDecomposition",
// "amountRewardDecomposition" (ten each), "btnDecompo", "txtDecompo".

#include <map>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "equipment/SynEquipSlot.h"

class Equip;
class RewardItem;

namespace forge {

// Label colours of enabled and disabled forge buttons.
inline constexpr engine::Color kLabelOn { 1.0f, 0.9372549f, 0.8666667f, 1.0f };
inline constexpr engine::Color kLabelOff { 0.4f, 0.374902f, 0.346667f, 1.0f };

// Interactable or not, with the first text among its children coloured.
void setButton(engine::Object* button, bool on);
void setButton(const engine::ObjectHandle& button, bool on);

// The result panels' positions (five a row) for n entries: up to five fill
// the upper row; more split evenly between the rows, ten at most.
std::vector<int> resultPositions(int n);

// The drop-downs of the forge lists: the chosen entry's mark and the
// button's label (a choice without a label keeps it); a press opens a
// closed panel with the arrow at -90 degrees or closes an open one.
void markChoice(const std::vector<engine::ObjectHandle>& selected,
                const engine::Handle<engine::Text>& label, int cur,
                const std::vector<const char*>& labelKeys);
void toggleDrop(const engine::ObjectHandle& panel, const engine::ObjectHandle& icon);
void closeDrop(const engine::ObjectHandle& panel, const engine::ObjectHandle& icon);

std::string text(const char* key, const std::vector<std::string>& args = {});

}  // namespace forge

class Page_Equip_SynTab : public engine::Component {
public:
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Init();
  void BuildSynTab();
  void BuildInfoChar(const std::shared_ptr<Equip>& eData);
  void synSlotClickCallback(SynEquipSlot& eSlot);
  void onClickFilterBtn();
  void onClickFilterTab(int tab);
  void onClickSortBtn();
  void onClickSortTab(int tab);
  void onClickSynEquip();
  void onClickUpgradeEquip();
  void ClickButtonRemoveEquip();
  void DoRemoveEquip();
  void CompleteRemoveEquip();

  engine::ObjectHandle synEquipSlot;
  engine::ObjectHandle synEquipList;
  int curFilterTab { 0 };
  engine::ObjectHandle filterTab;
  std::vector<engine::ObjectHandle> filterTabSelected;
  engine::ObjectHandle iconFilterTabBtn;
  engine::Handle<engine::Text> filterTabBtnText;
  int curSortTab { 0 };
  engine::ObjectHandle sortTab;
  std::vector<engine::ObjectHandle> sortTabSelected;
  engine::ObjectHandle iconSortTabBtn;
  engine::Handle<engine::Text> sortTabBtnText;
  engine::Handle<engine::Text> equipCount;
  engine::ObjectHandle EquipNoChar;
  engine::ObjectHandle EquipChar;
  engine::Handle<engine::RawImage> imgCharBG;
  engine::Handle<engine::RawImage> imgChar;
  std::vector<engine::ObjectHandle> starChar;
  engine::Handle<engine::Text> nameChar;
  engine::ObjectHandle synButton;
  engine::ObjectHandle upgradeButton;
  engine::ObjectHandle removeEquipButton;
  std::shared_ptr<Equip> curSynEquip;
  engine::Handle<SynEquipSlot> oldSelected;
  std::vector<engine::Handle<SynEquipSlot>> listObjEquip;

private:
  engine::CallbackList<>::Callback m_rebuild;
};

class Page_Equip_decompoTab : public engine::Component {
public:
  static constexpr int kMaxChosen = 20;
  static void registerType();
  void onEnable() override;
  void onDisable() override;

  void Init();
  void BuildDecomTab();
  void BuildInfoDecomposition();
  void decomSlotClickCallback(SynEquipSlot& eSlot);
  void onClickFilterBtn();
  void onClickFilterTab(int tab);
  void onClickSortBtn();
  void onClickSortTab(int tab);
  void onClickSelectCondition();
  void selectConditionCallback(int equipGradeTabId, int tabId);
  void onClickReleaseAll();
  void onClickDecomposition();
  void startDecomposition();
  void callbackDecomposition(const std::vector<std::shared_ptr<RewardItem>>& itemList);
  void onClickDecompositionNext();
  void onCloseItemEffect() { onClickDecompositionNext(); }

  engine::ObjectHandle synEquipSlot;
  engine::ObjectHandle synEquipList;
  int curFilterTab { 0 };
  engine::ObjectHandle filterTab;
  std::vector<engine::ObjectHandle> filterTabSelected;
  engine::ObjectHandle iconFilterTabBtn;
  engine::Handle<engine::Text> filterTabBtnText;
  int curSortTab { 0 };
  engine::ObjectHandle sortTab;
  std::vector<engine::ObjectHandle> sortTabSelected;
  engine::ObjectHandle iconSortTabBtn;
  engine::Handle<engine::Text> sortTabBtnText;
  engine::Handle<engine::Text> equipCount;
  engine::ObjectHandle DecompoRewardSlot;
  engine::ObjectHandle DecompoRewardList;
  engine::ObjectHandle DecompoRewardNoneText;
  engine::ObjectHandle objResultDecomposition;
  engine::ObjectHandle objResultDecompositionUP;
  engine::ObjectHandle objResultDecompositionDOWN;
  std::vector<engine::Handle<engine::RawImage>> imgRewardDecomposition;
  std::vector<engine::Handle<engine::Text>> nameRewardDecomposition;
  std::vector<engine::Handle<engine::Text>> amountRewardDecomposition;
  engine::ObjectHandle btnDecompo;
  engine::Handle<engine::Text> txtDecompo;
  std::vector<int> listSelectedID;
  // Material id -> summed yield, in the order first met.
  std::vector<std::pair<int, int>> decompoItems;
  std::vector<engine::Handle<SynEquipSlot>> listObjEquip;
  std::vector<engine::ObjectHandle> listObjReward;
  std::vector<std::shared_ptr<RewardItem>> buffer;
  int maxGrade { 0 };
  int maxLevel { 0 };

private:
  engine::CallbackList<>::Callback m_rebuild;
  engine::CallbackList<std::vector<std::shared_ptr<RewardItem>>>::Callback m_result;
};
