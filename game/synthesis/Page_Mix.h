#pragma once
// The mix page: the recipes of one of seven tabs as rows (MixListItem, from
// the template "mix_slot"), redrawn whenever the card store announces a
// change, so a finished mix refreshes every row. Rows are pooled by
// position and reused across tabs and rebuilds.
//
// Fields: "decBtn", "decBtnCheck" (seven each), "cashPanel", "silverPanel",
// "trScrollContent", "scrollRect" (default "스크롤/마스크/내용"),
// "objBlank". Actions "clickTab" (1..7), "onClickBack".

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "purchase/CashPanel.h"
#include "synthesis/MixListItem.h"

class Page_Mix : public engine::Component {
public:
  static constexpr int kTabs = 7;
  static constexpr float kRowHeight = 600;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void init() { isSet = true; }
  void procTab();
  void unCheckTab();
  void Build();
  void clickTab(int idx);
  void onReBuildSlot(int modelId);
  void onClickBack();
  void scrollUpdate();
  engine::Routine onStartChap();
  void OnClear() {}
  void OnEnd() {}

  std::vector<engine::ObjectHandle> decBtn;
  std::vector<engine::ObjectHandle> decBtnCheck;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::ObjectHandle trScrollContent;
  engine::ObjectHandle scrollRect;
  engine::ObjectHandle objBlank;
  int tabIdx { 1 };
  std::function<void(int)> onClearCallback;
  bool isSet { false };
  std::map<int, engine::Handle<MixListItem>> curListItem;
  int listCount { 0 };

private:
  void initListSlot();

  bool m_subscribed { false };
};
