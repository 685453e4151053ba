// The rankings popup and the top-five popups booted as the runner boots
// them, against the sample world over loopback: the home page's rank
// button opens "ranking" on the normal campaign's tab, drawn from its
// answer; 47 rows paged twenty at a time, in rank order, the page controls
// greyed at the ends; two campaign tabs asked before either answer each
// fill their own list; the season page's rank button opens the weekly PvP
// tab; in the battle room the top five show each entry in its rank's row,
// a tab press in flight is ignored, a refused answer frees the tabs, the
// deck popup's arrows stop at the ends and a challenge sends the war's
// start; "view" on each row shows that row's player and deck, whatever
// ranks the list skips; refused answers leave the close controls tappable
// at once. Every popup is laid out at 4:3, 16:9 and 19.5:9.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerBootTest.h"
#include "apps/client/HomeButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/ui/Button.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "social/BattleMain.h"
#include "social/BattlePage.h"
#include "social/BattleTop5InfoPopup.h"
#include "social/BattleTop5Popup.h"
#include "social/BattleUserInfo.h"
#include "social/BattleUserInfoTop5.h"
#include "social/DeckFigures.h"
#include "social/Ladder.h"
#include "social/RankLogic.h"
#include "social/RankPlayer.h"
#include "social/RankPopup.h"
#include "social/RankSlot.h"
#include "social/WarData.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"
#include "testing/UiDriver.h"

namespace {

class RankingsLoopbackTest : public ReturningHomeTest {
protected:
  void playHome() {
    playToHome();
    ASSERT_TRUE(frameUntil([] { return quiet(); }, 600));
  }
  static engine::Object* find(const char* scene, const char* path) {
    engine::Scene* s = engine::Engine::get().findScene(scene);
    return s ? s->tryFind(path) : nullptr;
  }
  std::vector<std::string> params(const std::string& action) {
    std::vector<std::string> out;
    for (const auto& r : world.server().requestsTo(action)) {
      std::string p;
      for (const auto& [k, v] : r.params)
        if (k == "type") p = "type=" + v;
      out.push_back(p);
    }
    return out;
  }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  template <class T>
  T* shownPopup() {
    if (!frameUntil([] { return topPopup() && topPopup()->getComponent<T>() && quiet(); }, 600))
      return nullptr;
    return topPopup()->getComponent<T>();
  }
  static std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "?"; }
  static std::string rankText(int n) {
    return L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { std::to_string(n) }).value_or("?");
  }
  // The ranks of the rows the page shows, top to bottom.
  static std::vector<int> shownRanks(RankPopup* popup) {
    std::vector<int> out;
    for (int k = 1; k <= RankPopup::kPageRows; ++k) {
      RankSlot* row = popup->curListItem[k].get();
      if (row && row->object()->activeInHierarchy() && row->rankPlayer)
        out.push_back(row->rankPlayer->rank);
    }
    return out;
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(k);
    return out;
  }
  static bool pressable(const engine::Handle<engine::Button>& b) { return b && b->interactable(); }
  static int shownMarker(RankPopup* popup) {
    int shown = 0;
    for (std::size_t k = 0; k < popup->btnSelectTab.size(); ++k)
      if (popup->btnSelectTab[k]->activeSelf()) shown = shown * 10 + static_cast<int>(k) + 1;
    return shown;
  }
};

TEST_F(RankingsLoopbackTest, TheHomeRankButtonOpensTheCampaignTabAndPagesItsRows) {
  playHome();
  world.server().clearRequests();
  ASSERT_EQ(tap(find("scMain", "캔버스/page/main/side/btnRank")), "");
  RankPopup* popup = shownPopup<RankPopup>();
  ASSERT_NE(popup, nullptr) << trace.str();
  EXPECT_EQ(params("ranking/DoGetStageRankList"), std::vector<std::string> { "type=1" });
  EXPECT_EQ(popup->curTab, 7);
  EXPECT_EQ(shownMarker(popup), 7);
  ASSERT_TRUE(RankLogic::normalStageRankList.has_value());
  EXPECT_EQ(RankLogic::normalStageRankList->size(), 47u);
  // Sent out of order, shown by rank; the world's player is twelfth.
  EXPECT_EQ(shownRanks(popup), range(1, 20));
  EXPECT_EQ(popup->listCount, 20);
  EXPECT_EQ(popup->curListItem[12]->rankPlayer->name, PlayerData::get()->name);
  EXPECT_EQ(text(popup->textPrev), rankText(1));
  EXPECT_EQ(text(popup->textNext), rankText(20));
  EXPECT_FALSE(pressable(popup->btnPrev));
  EXPECT_TRUE(pressable(popup->btnNext));
  EXPECT_TRUE(popup->objScrollMain->activeSelf());
  EXPECT_FALSE(popup->objScrollInf->activeSelf());
  // The campaign row: section 2 shows as 1, its stage and clear time.
  RankSlot* first = popup->curListItem[1].get();
  const std::int64_t ladder = first->rankPlayer->ladder;
  EXPECT_EQ(text(first->textDetail),
            "<color=#324a00>1 - " + std::to_string(Ladder::stageIdx(ladder)) + "(" +
                RankSlot::clearTime(180, Ladder::stageTime(ladder)) + ")</color>");
  EXPECT_EQ(audit(popup->object()), "");

  ASSERT_EQ(tap(popup->btnNext->object()), "");
  ASSERT_EQ(tap(popup->btnNext->object()), "");
  EXPECT_EQ(popup->page, 3);
  EXPECT_EQ(shownRanks(popup), range(41, 47));
  EXPECT_EQ(text(popup->textPrev), rankText(41));
  EXPECT_EQ(text(popup->textNext), rankText(60));
  EXPECT_TRUE(pressable(popup->btnPrev));
  EXPECT_FALSE(pressable(popup->btnNext));
  // No page was asked of the server, and no row was made past twenty.
  EXPECT_EQ(sent("ranking/DoGetStageRankList"), 1);
  EXPECT_EQ(popup->curListItem.size(), 20u);

  // The guild tab: its own list area and notice, the emblem keys.
  ASSERT_EQ(tap(popup->object()->findChild("tabs")->findChild("btnTab5")), "");
  ASSERT_TRUE(
      frameUntil([&] { return popup->curTab == 5 && shownMarker(popup) == 5 && quiet(); }, 300));
  EXPECT_EQ(params("ranking/InfiniteTypeRankList"), std::vector<std::string> { "type=1" });
  EXPECT_TRUE(popup->objScrollInf->activeSelf());
  EXPECT_FALSE(popup->objScrollMain->activeSelf());
  EXPECT_EQ(shownRanks(popup), range(1, 20));
  const std::string week = PlayerData::get()->infinite_week_key;
  EXPECT_EQ(text(popup->textInfNotice),
            week.size() < 8 ? std::string()
                            : L::get("ID_POPUP_RANK_MSG_INFINITE_RANK_WEEK_NAME_NOTICE",
                                     { week.substr(0, 4), week.substr(4, 2), week.substr(6, 2) })
                                  .value_or("?"));
  RankSlot* guild = popup->curListItem[1].get();
  EXPECT_TRUE(guild->objInf->activeSelf());
  EXPECT_EQ(guild->rankPlayer->guild_name.rfind("guild_emblem_", 0), 0u);
  EXPECT_EQ(audit(popup->object()), "");

  ASSERT_EQ(tap(popup->object()->findChild("btnClose")), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  EXPECT_FALSE(RankLogic::onCallbackRankingPopup);
}

TEST_F(RankingsLoopbackTest, TwoCampaignTabsAskedTogetherFileEachList) {
  playHome();
  ASSERT_EQ(tap(find("scMain", "캔버스/page/main/side/btnRank")), "");
  RankPopup* popup = shownPopup<RankPopup>();
  ASSERT_NE(popup, nullptr);
  RankLogic::normalStageRankList.reset();
  world.server().clearRequests();
  // Both leave before either answer is read.
  popup->onClickTab(7);
  popup->onClickTab(8);
  ASSERT_TRUE(
      frameUntil([this] { return sent("ranking/DoGetStageRankList") == 2 && quiet(); }, 600));
  EXPECT_EQ(params("ranking/DoGetStageRankList"),
            (std::vector<std::string> { "type=1", "type=2" }));
  ASSERT_TRUE(RankLogic::normalStageRankList && RankLogic::hardStageRankList);
  EXPECT_EQ(Ladder::stageSection(RankLogic::normalStageRankList->front()->ladder), 2);
  EXPECT_EQ(Ladder::stageSection(RankLogic::hardStageRankList->front()->ladder), 1);
  EXPECT_EQ(popup->curTab, 8);
  EXPECT_EQ(text(popup->curListItem[1]->textDetail).rfind("<color=#810000>1 - ", 0), 0u);
}

TEST_F(RankingsLoopbackTest, TheTopFiveByRankTheirTabsAndTheDeckPopup) {
  playHome();
  ASSERT_TRUE(enterBattleRoom());
  world.server().clearRequests();
  ASSERT_EQ(tap(find("scBattleRoom", "캔버스/page/battle_room/menu/btnTop5")), "");
  BattleTop5Popup* top = shownPopup<BattleTop5Popup>();
  ASSERT_NE(top, nullptr) << trace.str();
  EXPECT_EQ(params("war/doOppoTop5"), std::vector<std::string> { "type=1" });
  EXPECT_FALSE(BattleTop5Popup::locked);
  // Four entries: ranks 1, 2, 3 and 5 in their rows, the fourth row empty.
  ASSERT_EQ(top->curScrollItem.size(), 5u);
  for (int rank = 1; rank <= 5; ++rank) {
    BattleUserInfoTop5* row = top->curScrollItem[rank].get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->object()->activeSelf(), rank != 4) << rank;
    if (rank == 4) continue;
    EXPECT_EQ(row->userRankPlayer->rank, rank);
    EXPECT_EQ(text(row->textRank), rankText(rank));
  }
  EXPECT_EQ(audit(top->object()), "");

  // A second tab while the first is in flight is ignored.
  top->onClickTab(2);
  top->onClickTab(1);
  EXPECT_TRUE(BattleTop5Popup::locked);
  ASSERT_TRUE(frameUntil([this] { return quiet() && !BattleTop5Popup::locked; }, 600));
  EXPECT_EQ(params("war/doOppoTop5"), (std::vector<std::string> { "type=1", "type=2" }));
  // A refused answer frees the tabs and the back key.
  world.server().setAnswer("war/doOppoTop5", testkit::StandInAnswer::xml(testkit::refusalXml()));
  top->onClickTab(1);
  ASSERT_TRUE(
      frameUntil([] { return !BattleTop5Popup::locked && !Comm::httpExcuters.size(); }, 600));
  EXPECT_EQ(sent("war/doOppoTop5"), 3);
  world.server().clearAnswer("war/doOppoTop5");
  // The refusal's message closed, as the player closes it.
  for (int i = 0; i < 4 && topPopup() && topPopup() != top->object(); ++i)
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->go.get() == topPopup()) {
        GameView::unloadPopup(type);
        break;
      }
  ASSERT_TRUE(frameUntil([&] { return topPopup() == top->object() && quiet(); }, 300));

  // The deck popup of rank 1; the arrows stop at both ends.
  ASSERT_EQ(tap(top->curScrollItem[1]->object()->findChild("btnView")), "");
  BattleTop5InfoPopup* info = shownPopup<BattleTop5InfoPopup>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->curIdx, 0);
  EXPECT_EQ(text(info->textRank), rankText(1));
  EXPECT_EQ(audit(info->object()), "");
  ASSERT_EQ(tap(info->object()->findChild("btnLeft")), "");
  EXPECT_EQ(info->curIdx, 0);
  for (int k = 0; k < 5; ++k) ASSERT_EQ(tap(info->object()->findChild("btnRight")), "");
  EXPECT_EQ(info->curIdx, 3);
  EXPECT_EQ(text(info->textRank), rankText(5));
  // An index past a list grown shorter shows nothing, and nothing breaks.
  const auto kept = WarData::playerWarOppoList1_5;
  WarData::setOppoRankPlayerList1_5({});
  info->onClickArrow(1);
  EXPECT_FALSE(info->OppoInfo->object()->activeSelf());
  EXPECT_EQ(text(info->textRank), "");
  ASSERT_EQ(tap(info->object()->findChild("btnClose")), "");
  ASSERT_TRUE(frameUntil([&] { return topPopup() == top->object() && quiet(); }, 300));

  // Ranks outside 1..5 have no row.
  auto odd = [&](int rank) {
    auto r = std::make_shared<RankPlayer>(*kept.front());
    r->rank = rank;
    return r;
  };
  WarData::setOppoRankPlayerList1_5({ odd(0), odd(7), odd(-1), odd(2) });
  top->Build();
  for (int rank = 1; rank <= 5; ++rank)
    EXPECT_EQ(top->curScrollItem[rank]->object()->activeSelf(), rank == 2) << rank;
  WarData::setOppoRankPlayerList1_5(kept);
  top->Build();

  ASSERT_EQ(tap(top->object()->findChild("btnClose")), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // The room's rank button opens its own copy of the rankings on the tab
  // last set.
  ASSERT_EQ(tap(find("scBattleRoom", "캔버스/page/battle_room/menu/btnRanking")), "");
  RankPopup* ranking = shownPopup<RankPopup>();
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->object()->scene(), engine::Engine::get().findScene("scBattleRoom"));
  EXPECT_EQ(ranking->curTab, RankLogic::rankOpenTab);
  EXPECT_EQ(ranking->listCount, 20);
  EXPECT_EQ(audit(ranking->object()), "");
  ASSERT_EQ(tap(ranking->object()->findChild("btnClose")), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // One's own row does nothing; another's challenge starts the war.
  ASSERT_EQ(tap(find("scBattleRoom", "캔버스/page/battle_room/menu/btnTop5")), "");
  top = shownPopup<BattleTop5Popup>();
  ASSERT_NE(top, nullptr);
  BattleUserInfoTop5* row = top->curScrollItem[2].get();
  const auto other = row->userRankPlayer;
  auto self = std::make_shared<RankPlayer>(*other);
  self->id = PlayerData::get()->id;
  row->BuildRankPlayer(self);
  ASSERT_EQ(tap(row->object()->findChild("btnChallenge")), "");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sent("war/doWar"), 0);
  row->BuildRankPlayer(other);
  ASSERT_EQ(tap(row->object()->findChild("btnChallenge")), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWar") == 1; }, 300));
  const auto start = world.server().requestsTo("war/doWar").front();
  bool named = false;
  for (const auto& [k, v] : start.params)
    named = named || (k == "target_id" && v == std::to_string(other->id));
  EXPECT_TRUE(named);
}

// The world's top five come out of rank order (3, 1, 5, 2) with no fourth
// place: each row's "view" opens that row's player and deck, the cover down
// at once.
TEST_F(RankingsLoopbackTest, ViewOnEveryTopFiveRowShowsThatRowsPlayerAndDeck) {
  playHome();
  ASSERT_TRUE(enterBattleRoom());
  ASSERT_EQ(tap(find("scBattleRoom", "캔버스/page/battle_room/menu/btnTop5")), "");
  BattleTop5Popup* top = shownPopup<BattleTop5Popup>();
  ASSERT_NE(top, nullptr) << trace.str();
  int viewed = 0;
  for (int rank = 1; rank <= 5; ++rank) {
    BattleUserInfoTop5* row = top->curScrollItem[rank].get();
    if (!row || !row->object()->activeSelf()) continue;
    const auto shownPlayer = row->userRankPlayer;
    ASSERT_TRUE(shownPlayer);
    ASSERT_EQ(tap(row->object()->findChild("btnView")), "") << rank;
    EXPECT_TRUE(frameUntil(
        [] { return topPopup() && topPopup()->getComponent<BattleTop5InfoPopup>() && quiet(); },
        120))
        << "the deck popup of rank " << rank << " stays under its cover";
    ASSERT_TRUE(topPopup() && topPopup()->getComponent<BattleTop5InfoPopup>());
    auto* info = topPopup()->getComponent<BattleTop5InfoPopup>();
    EXPECT_EQ(text(info->textRank), rankText(rank));
    ASSERT_TRUE(info->OppoInfo->object()->activeSelf()) << rank;
    EXPECT_NE(text(info->OppoInfo->textLewelName).find(shownPlayer->name), std::string::npos)
        << rank;
    // The row's deck: a figure for each placed card, with its name.
    std::vector<std::string> placed, drawn;
    for (const DeckFigures::Placed& c : DeckFigures::place(shownPlayer->card_list))
      if (const auto model = CardData::getModel(c.cardId)) placed.push_back(model->GetName1());
    for (int i = 0; i < 30 && drawn.size() < placed.size(); ++i) frame();
    for (const auto& figure : info->spineChars)
      if (figure && figure->object()->activeSelf()) {
        EXPECT_TRUE(figure->skeletonData()) << rank;
        const engine::Object* label = figure->object()->tryFind("cardName/textName");
        drawn.push_back(label ? label->getComponent<engine::Text>()->text() : "<no name>");
      }
    std::sort(placed.begin(), placed.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_FALSE(placed.empty()) << rank;
    EXPECT_EQ(drawn, placed) << rank;
    ASSERT_EQ(tap(info->object()->findChild("btnClose")), "");
    ASSERT_TRUE(frameUntil([&] { return topPopup() == top->object() && quiet(); }, 300));
    ++viewed;
  }
  EXPECT_EQ(viewed, 4);
}

// A refused first top-five answer and a refused ranking answer: once the
// refusal's message is closed, the popup's close control takes a tap at
// once and closes it.
TEST_F(RankingsLoopbackTest, RefusedAnswersLeaveTheCloseControlTappable) {
  playHome();
  const auto closeRefusal = [this] {
    if (!frameUntil([] { return topPopup() && topPopup()->name() == "Base" && quiet(); }, 300))
      return std::string("no refusal shown");
    if (tap(ErrandScreen::yesButton(topPopup())) != "") return std::string("no ok");
    return std::string();
  };
  const auto closesAtOnce = [this](engine::Object* popup) {
    if (!frameUntil([&] { return topPopup() == popup && quiet(); }, 60))
      return std::string("still covered: ") +
             testkit::UiDriver::refusal(*popup->findChild("btnClose"));
    if (std::string why = tap(popup->findChild("btnClose")); !why.empty()) return why;
    return frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 120)
               ? std::string()
               : std::string("not closed");
  };

  world.server().setAnswer("ranking/DoGetStageRankList",
                           testkit::StandInAnswer::xml(testkit::refusalXml()));
  ASSERT_EQ(tap(find("scMain", "캔버스/page/main/side/btnRank")), "");
  ASSERT_TRUE(frameUntil([] { return topPopup() && topPopup()->getComponent<RankPopup>(); }, 300));
  engine::Object* ranking = topPopup();
  EXPECT_EQ(closeRefusal(), "");
  EXPECT_EQ(closesAtOnce(ranking), "");
  world.server().clearAnswer("ranking/DoGetStageRankList");

  ASSERT_TRUE(enterBattleRoom());
  world.server().setAnswer("war/doOppoTop5", testkit::StandInAnswer::xml(testkit::refusalXml()));
  ASSERT_EQ(tap(find("scBattleRoom", "캔버스/page/battle_room/menu/btnTop5")), "");
  ASSERT_TRUE(
      frameUntil([] { return topPopup() && topPopup()->getComponent<BattleTop5Popup>(); }, 300));
  engine::Object* top = topPopup();
  EXPECT_EQ(closeRefusal(), "");
  EXPECT_EQ(closesAtOnce(top), "");
}

}  // namespace
