#pragma once
// The forge page "equip": the top bar's currency panels, the smith with his
// level, name and a line for the tab shown, and three tabs: level-up and
// upgrade (0), decomposition (1) and production (2). The page keeps only the
// chosen tab's object active, so only that tab holds its subscriptions.
//
// Fields: "silverPanel", "cashPanel" (objects carrying the panels),
// "smithName", "smithTalk" (Text), "charView" (a skeleton view),
// "selectedTab", "selectedTabData" (three objects each), "synTabData",
// "decompoTabData", "produceTabData" (the tab components). Actions
// "onClickTab" (0-2), "onBack", "onClickMaterial", "onClickSmithLevelup",
// "onClickSmith". The back key runs onBack.
//
// The sort keys order equipment lists: a group (worn pieces, free pieces,
// fodder by slot type; 0 for an item of no group, which sorts last) and the
// sum of the chosen terms inside the group. Lists sort descending by group,
// then by the sum, keeping the store's order for equal keys.

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "equipment/ForgeTabs.h"
#include "equipment/ProduceTab.h"

class Equip;

struct EquipSortKey {
  std::int64_t group { 0 };
  std::int64_t within { 0 };
  auto operator<=>(const EquipSortKey&) const = default;
};

class Page_Equip : public engine::Component {
public:
  static void registerType();

  static bool fromCardInfo;

  // The forge's lists (tabs 0 and 1): worn, free, fodder weapon/armor/other.
  static EquipSortKey compareEquip(const Equip& e, bool gradeHigh, bool levelHigh, bool countHigh,
                                   bool ratingPriority);
  // The feeding list: fodder weapon/armor/other, worn, free.
  static EquipSortKey compareSynEquip(const Equip& e, bool gradeHigh, bool levelHigh,
                                      bool countHigh, bool ratingPriority);
  // Sorts by the key of sort choice 0-3 (another choice keeps the order).
  static void sortList(std::vector<std::shared_ptr<Equip>>& list, int choice, bool forFeeding);

  void onEnable() override;
  void onDisable() override;

  void BuildTop();
  void onClickTab(int index);
  void BuildTab(int tab);
  void BuildSmith();
  void BuildSmithData();
  void changeSmithState(int state);
  void spineComplete();
  void onClickSmith();
  void onBack();
  void onClickMaterial();
  void onClickSmithLevelup();

  engine::ObjectHandle silverPanel;
  engine::ObjectHandle cashPanel;
  engine::Handle<engine::Text> smithName;
  engine::Handle<engine::Text> smithTalk;
  engine::ObjectHandle charView;
  std::vector<engine::ObjectHandle> selectedTab;
  std::vector<engine::ObjectHandle> selectedTabData;
  engine::Handle<Page_Equip_SynTab> synTabData;
  engine::Handle<Page_Equip_decompoTab> decompoTabData;
  engine::Handle<Page_Equip_ProduceTab> produceTabData;
  int curTab { 0 };
  int curSmithID { 0 };
  int smithState { 0 };

private:
  std::string smithText() const;
  engine::CallbackList<>::Callback m_smithData;
  engine::CallbackList<int>::Callback m_smithState;
  bool m_topSubscribed { false };
};
