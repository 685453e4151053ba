#pragma once
// "quest_main": the general quest list, no arguments. Three tabs list the
// quests of type "daily", "repeat" and "normal", each with a badge counting
// its claimable quests; a claim that raises the player's level plays the
// popup's own level-up effect before the rewards show. While shown it
// rebuilds on the player's and the quests' change notices and holds the
// quest store's level-up slot.
//
// Scene children: "btnSelectTab1".."3", "remainCount1".."3" (each with a
// Text below, "count"), "blankPanel", "scrollContent" (also the list's
// rectangle), "objLevelUpEffect" (with a CanvasGroup); the row template
// "listitem" (a QuestListItem), else the resource
// "UI/ListItem/QuestListItem". Actions "onClickTab" (1..3), "onClose".

#include <map>
#include <memory>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/QuestListItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/Popup.h"

class QuestPopup : public engine::Component {
public:
  static constexpr const char* kRowTemplate = "UI/ListItem/QuestListItem";
  static constexpr float kRowHeight = 142;
  static constexpr float kListMargin = 500;
  static constexpr double kLevelUpSeconds = 1.5;

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void onClear();
  void initTab();
  void Build();
  void procTab();
  void BuildList();
  void initQuestSlot();
  static bool compareQuest(const Quest2& one, const Quest2& two);
  void scrollUpdate();
  void onClickTab(int tab);
  void onLevelUpEffect();
  void onClose();

  std::vector<engine::ObjectHandle> btnSelectTab;
  std::vector<engine::ObjectHandle> remainCount;
  engine::ObjectHandle blankPanel;
  engine::ObjectHandle scrollContent;
  engine::ObjectHandle scrollRect;
  engine::ObjectHandle listitem;
  std::shared_ptr<const engine::Template> listitemResource;
  engine::ObjectHandle objLevelUpEffect;
  engine::Handle<engine::CanvasGroup> canvasGroupObj;

  int curTab { 1 };
  std::map<int, engine::Handle<QuestListItem>> curQuestItemList;
  int questCount { 0 };
  engine::Handle<Popup> basePopup;

private:
  engine::Routine onStartEffect();
};
