#pragma once
// The collection page ("collection"): progress in card collections and
// chapter puzzles, their lists, and the claim of a completed collection's
// reward. Tabs: 1 card collections, 3 normal chapters, 6 hard chapters; the
// others are in development. The page opens on tab 3 at every showing and
// redraws on each player change.
//
// Fields set in the scene: "btnClickTab", "btnSelectTab",
// "imgCardAlarmIcon" (object lists, index tab - 1 for the tab lists),
// "objSilverPanel", "cashPanel" (the read-outs), "curStatus",
// "curStatusPercent" (Text), "objScrollPuzzle", "objScrollCardCollection"
// (the list views), "gauge" (the bar, full width 280). Children found on
// first showing: "스크롤-퍼즐/마스크-퍼즐/퍼즐내용" and
// "스크롤-카드/마스크-카드/카드내용" (the lists' contents). Actions
// "onClickTab" (int), "onClickBack".

#include <map>
#include <memory>
#include <vector>

#include "campaign/PuzzleListItem.h"
#include "cards/CardCollectionListItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

class Page_Collection : public engine::Component {
public:
  static constexpr const char* kPuzzleRow = "UI/ListItem/PuzzleListItem";
  static constexpr const char* kCardRow = "UI/ListItem/CardCollectionListItem";
  static constexpr float kGaugeWidth = 280;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void Build();
  void onClickTab(int tab);
  void onClickBack();
  void onLoadCompleteAfter();
  static int compareChapter(const PuzzleModel& a, const PuzzleModel& b);
  void procTab();
  void BuildPuzzle();
  void BuildCard();
  void scrollUpdate();

  int curTab { 3 };
  std::vector<engine::ObjectHandle> btnClickTab;
  std::vector<engine::ObjectHandle> btnSelectTab;
  engine::ObjectHandle puzzleScrollContent;
  std::shared_ptr<const engine::Template> puzzleListitem;
  engine::ObjectHandle objSilverPanel;
  engine::ObjectHandle cashPanel;
  engine::ObjectHandle silverPanel;
  engine::ObjectHandle scrollRectPuzzle;
  engine::Vec3 posPuzzle;
  engine::Handle<engine::Text> curStatus;
  engine::Handle<engine::Text> curStatusPercent;
  engine::ObjectHandle cardCollectionScrollContent;
  std::shared_ptr<const engine::Template> cardCollectionListitem;
  engine::ObjectHandle scrollRectCardCollection;
  engine::Vec3 posCardCollection;
  engine::ObjectHandle objScrollPuzzle;
  engine::ObjectHandle objScrollCardCollection;
  engine::ObjectHandle gauge;
  std::vector<engine::ObjectHandle> imgCardAlarmIcon;
  bool isFirst { true };
  bool isEffect { false };
  std::map<int, engine::Handle<PuzzleListItem>> curPuzzleItemList;
  int puzzleCount { 0 };
  std::map<int, engine::Handle<CardCollectionListItem>> curCardCollectionItemList;
  int cardCollectionCount { 0 };

private:
  void bindLists();
  engine::Routine openCompletePuzzle();
  bool m_subscribed { false };
};
