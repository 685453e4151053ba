#pragma once
// "ranking": the eight leaderboards on eight tabs, twenty rows a page, and
// the player's own standing in every category. A tab press asks the server
// for that leaderboard; the popup redraws when an answer arrives and when a
// page is turned (from the stored list, nothing asked). At most twenty row
// objects exist, copies of the "rank_slot" template made once and reused.
//
// Tabs: 1 PvP weekly, 2 PvP season, 3 tower, 4 infinite personal, 5 and 6
// infinite guilds weekly and monthly (the guild list area), 7 and 8
// campaign normal and hard.
//
// Fields: "btnSelectTab" (the eight selected marks), "objScrollMain",
// "trContent", "scrollRectT", "objScrollInf", "trInfContent",
// "infScrollRectT", "btnPrev", "btnNext"; children "textInfNotice",
// "textPrev", "textNext" and the own-standing texts (see the members).
// Actions "onClickTab" (1..8), "onClickPrev", "onClickNext", "onClose".

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/RankSlot.h"

class RankPopup : public engine::Component {
public:
  static constexpr int kPageRows = 20;
  static constexpr float kRowHeight = 105;
  static constexpr const char* kRowTemplate = "rank_slot";

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  void onClickTab(int tab);
  void onClickPrev();
  void onClickNext();
  void onClose();
  void Build();
  void BuildRank() { Build(); }

  int curTab { 1 };
  int page { 1 };
  std::map<int, engine::Handle<RankSlot>> curListItem;
  int listCount { 0 };

  engine::Handle<Popup> basePopup;
  std::vector<engine::ObjectHandle> btnSelectTab;
  engine::ObjectHandle objScrollMain;
  engine::ObjectHandle trContent;
  engine::Handle<engine::ScrollRect> scrollRectT;
  engine::ObjectHandle objScrollInf;
  engine::ObjectHandle trInfContent;
  engine::Handle<engine::ScrollRect> infScrollRectT;
  engine::Handle<engine::Text> textInfNotice;
  engine::Handle<engine::Button> btnPrev;
  engine::Handle<engine::Button> btnNext;
  engine::Handle<engine::Text> textPrev;
  engine::Handle<engine::Text> textNext;

  engine::Handle<engine::Text> textWarWeekRank;
  engine::Handle<engine::Text> textWarWeekDetail;
  engine::Handle<engine::Text> textWarRank;
  engine::Handle<engine::Text> textWarDetail;
  engine::Handle<engine::Text> textTowerRank;
  engine::Handle<engine::Text> textTowerDetail1;
  engine::Handle<engine::Text> textTowerDetail2;
  engine::Handle<engine::Text> textInfMainRank;
  engine::Handle<engine::Text> textInfMainDetail;
  engine::Handle<engine::Text> textInfWeekRank;
  engine::Handle<engine::Text> textInfWeekDetail;
  engine::Handle<engine::Text> textInfMonthRank;
  engine::Handle<engine::Text> textInfMonthDetail;
  engine::Handle<engine::Text> textNormalStageRank;
  engine::Handle<engine::Text> textNormalStageDetail;
  engine::Handle<engine::Text> textHardStageRank;
  engine::Handle<engine::Text> textHardStageDetail;

  // The own-standing rank text: "999+" from rank 1000, else the coloured
  // number, inside the key's text.
  static std::string ownRank(const char* key, std::int32_t rank);

private:
  void BuildOwnRank();
  void BuildSlot();
  void initListSlot();
  void setPageButton(engine::Button* button, engine::Text* label, bool active, int number);
};
