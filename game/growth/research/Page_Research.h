#pragma once
// The research page (key "research"): the researches of one tab as a list
// of cells, the tabs with their "new" marks, the silver and cash panels.
// It rebuilds on every research and player change while shown, and plays
// the bought level's effect on its cell.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"

class CashPanel;
class ResearchSlot;
class SilverPanel;

class Page_Research : public engine::Component {
public:
  static constexpr const char* kListItemPath = "UI/ListItem/ResearchSlot";

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void clickTab(int t);
  void onClickBack();
  void onDevPopup();
  void playResearchComplete(std::int32_t id);
  void Build();

  std::vector<engine::ObjectHandle> btnSelectTab;
  std::vector<engine::ObjectHandle> imgNewTab;
  engine::Handle<engine::SkeletonGraphic> charView;
  engine::ObjectHandle researchScrollContent;
  std::shared_ptr<const engine::Template> researchListitem;
  engine::ObjectHandle objSilverPanel;
  engine::Handle<SilverPanel> silverPanel;
  engine::Handle<CashPanel> cashPanel;
  engine::Handle<engine::ScrollRect> researchScroll;
  engine::ObjectHandle arrowClose, arrowSelect;
  bool isFirst { true };
  int curTab { 1 };
  std::map<int, engine::Handle<ResearchSlot>> curResearchListItem;
  std::map<std::int32_t, engine::Handle<ResearchSlot>> curResearchMap;
  int researchCount { 0 };

private:
  void drawTabMarks();
  ResearchSlot* cellAt(int position);
};
