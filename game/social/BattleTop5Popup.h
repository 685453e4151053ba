#pragma once
// "top5": the five best PvP players of a tab, each in the row of its rank.
// Opening asks for tab 1; a tab press asks for its tab and locks the tabs
// and the back key until that answer is built or refused.
//
// Fields: "scrollItem" (the row, carrying a BattleUserInfoTop5),
// "scrollContent", "btnClickTab", "btnSelectTab" (one per tab, index tab -
// 1). Actions "onClickTab" (the tab number), "onClose".

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shell/Popup.h"
#include "social/BattleUserInfoTop5.h"

class BattleTop5Popup : public engine::Component {
public:
  static constexpr int kRows = 5;
  // True while a tab's request is in flight; kept across openings.
  static inline bool locked = false;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void Build();
  void onClickTab(int tab);
  void onClose();
  void callbackEscape();

  int curTab { 1 };
  std::map<int, engine::Handle<BattleUserInfoTop5>> curScrollItem;
  engine::Handle<Popup> basePopup;
  engine::ObjectHandle scrollItem;
  engine::ObjectHandle scrollContent;
  std::vector<engine::ObjectHandle> btnClickTab;
  std::vector<engine::ObjectHandle> btnSelectTab;

private:
  void markTab();
};
