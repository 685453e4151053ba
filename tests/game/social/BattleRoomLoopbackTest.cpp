// The battle room over real HTTP against the sample world, with the client
// put together as the runner puts it and the shipped scenes: the page as the
// war state draws it, the opponent list at its three sizes, the shield
// countdown, the back key in both views and while a start is in flight, a
// start against oneself, and a rebuild that loses the chosen row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "social/BattleMain.h"
#include "social/BattlePage.h"
#include "social/BattleUserInfo.h"
#include "social/DeckFigures.h"
#include "social/WarData.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleWar;

class BattleRoomLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    if (HasFatalFailure()) return;
    SceneControl::loadBattleRoom();
    ASSERT_TRUE(frameUntil([] {
      return SceneControl::getCurSceneName() == "scBattleRoom" && page() &&
             !WarData::playerWarOppoList.empty() && Comm::httpExcuters.empty();
    }));
    frame(5);
  }
  static BattlePage* page() {
    BattleMain* root = BattleMain::instance.get();
    return root ? root->bPage.get() : nullptr;
  }
  static int shownRows() {
    int n = 0;
    for (auto& [i, row] : page()->curScrollItem)
      if (row.get() && row->activeSelf()) ++n;
    return n;
  }
  static std::string rowName(int i) {
    auto* panel = page()->curScrollItem[i]->getComponent<BattleUserInfo>();
    return panel->textLewelName->text();
  }
  static bool rowFilled(int i) {
    return page()->curScrollItem[i]->findChild("textLewelName")->activeSelf();
  }
  static float scroll() { return page()->scrollRect->verticalNormalizedPosition(); }
  static std::shared_ptr<RankPlayer> opponent(int id, const std::string& name) {
    auto r = std::make_shared<RankPlayer>();
    r->id = id;
    r->name = name;
    r->level = 3;
    r->grade = 1;
    r->rank = id;
    return r;
  }
  int startsSent() { return static_cast<int>(world.server().requestsTo("war/doWar").size()); }
};

TEST_F(BattleRoomLoopbackTest, TheWarStateDrawsThePlayerAndNineOpponents) {
  BattlePage* p = page();
  EXPECT_TRUE(p->playerside->activeSelf());
  EXPECT_EQ(p->textBpCount->text(), "5/10");
  EXPECT_EQ(p->selectOppo, -1);
  EXPECT_TRUE(p->selectOppoList->activeSelf());
  EXPECT_FALSE(p->selectOppoInfo->activeSelf());
  EXPECT_FALSE(p->BattleStartBtn->isInteractable());
  EXPECT_EQ(shownRows(), 9);
  EXPECT_EQ(rowName(0), "LV9 Rival");
  // The unclaimed reward of the previous season is marked.
  EXPECT_TRUE(p->rewardNotice->activeSelf());
  EXPECT_FALSE(p->MyInfo->textLewelName->text().empty());
}

TEST_F(BattleRoomLoopbackTest, OpponentListsOfNoneThreeAndSevenRows) {
  BattlePage* p = page();
  const auto summary = [](int id) {
    auto s = std::make_shared<PlayerWarStat>();
    s->id = id;
    s->name = "S" + std::to_string(id);
    s->best_grade = 0;
    return s;
  };
  struct Case {
    int opponents;
    int summaries;
    int shown;
    int filled;
    float scrolled;
  };
  // None falls back to the war summaries; up to five show only the filled
  // rows from the top; six or more show all nine from the bottom.
  // After seven, nine summaries show all nine rows whole again.
  const Case cases[] = {
    { 0, 2, 2, 2, 1 }, { 0, 0, 0, 0, 1 }, { 3, 0, 3, 3, 1 }, { 7, 0, 9, 7, 0 }, { 0, 9, 9, 9, 1 }
  };
  for (const Case& c : cases) {
    WarData::List<RankPlayer> list;
    for (int i = 0; i < c.opponents; ++i)
      list.push_back(opponent(100 + i, "O" + std::to_string(i)));
    WarData::setOppoRankPlayerList(list);
    WarData::List<PlayerWarStat> stats;
    for (int i = 0; i < c.summaries; ++i) stats.push_back(summary(200 + i));
    WarData::setPlayerWarStatList(stats);
    p->Build();
    frame(2);
    EXPECT_EQ(shownRows(), c.shown) << c.opponents;
    int filled = 0;
    for (int i = 0; i < BattlePage::kRows; ++i)
      if (p->curScrollItem[i]->activeSelf() && rowFilled(i)) ++filled;
    EXPECT_EQ(filled, c.filled) << c.opponents;
    EXPECT_FLOAT_EQ(scroll(), c.scrolled) << c.opponents;
    if (c.summaries > 0) {
      EXPECT_EQ(rowName(0), "LV0 S200");
      // A summary without a best grade shows grade 1.
      EXPECT_EQ(WarData::getTargetList().front()->best_grade, 0);
    }
  }
}

TEST_F(BattleRoomLoopbackTest, TheShieldCountsWholeMinutesAndSeconds) {
  L::procData(std::string_view("ID_PAGE_NEWBATTLE_PROTECTION_MSG_TEXT_TIMER,$0:$1\n"));
  BattlePage* p = page();
  WarData::battleProtectionTimer.setCount(125 * 60 + 7);
  p->setBattleProtection(true);
  p->updateBattleProtectionTimer();
  EXPECT_TRUE(p->battleProtectionTimer->activeSelf());
  EXPECT_EQ(p->battleProtectionTimer->findChild("txt_timer")->getComponent<engine::Text>()->text(),
            "125:7");
  WarData::battleProtectionTimer.tickOff();
  p->updateBattleProtectionTimer();
  EXPECT_FALSE(p->battleProtectionTimer->activeSelf());
}

TEST_F(BattleRoomLoopbackTest, BackInTheDetailViewReturnsToTheListAndNothingWhileLocked) {
  BattlePage* p = page();
  p->onClickOppoBtn(0);
  EXPECT_TRUE(p->selectOppoInfo->activeSelf());
  EXPECT_TRUE(p->BattleStartBtn->isInteractable());
  EXPECT_EQ(p->OppoInfo->textLewelName->text(), "LV9 Rival");
  GameView::clickBackBtn();
  frame(5);
  EXPECT_EQ(p->selectOppo, -1);
  EXPECT_TRUE(p->selectOppoList->activeSelf());
  EXPECT_EQ(SceneControl::getCurSceneName(), "scBattleRoom");

  BattlePage::locked = true;
  GameView::clickBackBtn();
  frame(5);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scBattleRoom");
  BattlePage::locked = false;
  GameView::clickBackBtn();
  EXPECT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
}

TEST_F(BattleRoomLoopbackTest, AStartAgainstOneselfOrTwiceSendsAtMostOne) {
  BattlePage* p = page();
  const int me = PlayerData::get()->id;
  int mine = -1;
  for (int i = 0; i < static_cast<int>(WarData::playerWarOppoList.size()); ++i)
    if (WarData::playerWarOppoList[static_cast<std::size_t>(i)]->id == me) mine = i;
  ASSERT_GE(mine, 0);
  p->onClickOppoBtn(mine);
  p->battleStart();
  frame(10);
  EXPECT_EQ(startsSent(), 0);
  EXPECT_FALSE(BattlePage::locked);

  BattlePage::locked = true;
  p->onClickOppoBtn(0);
  p->battleStart();
  frame(10);
  EXPECT_EQ(startsSent(), 0);
  BattlePage::locked = false;
}

TEST_F(BattleRoomLoopbackTest, ARefusedStartReleasesTheLockAndStaysInTheRoom) {
  BattlePage* p = page();
  // The world refuses a start against a player its list does not offer.
  WarData::setOppoRankPlayerList({ opponent(999, "Stranger") });
  p->onClickOppoBtn(0);
  p->battleStart();
  EXPECT_TRUE(BattlePage::locked);
  ASSERT_TRUE(frameUntil([this] { return startsSent() == 1 && Comm::httpExcuters.empty(); }));
  frame(5);
  EXPECT_FALSE(BattlePage::locked);
  EXPECT_EQ(SceneControl::getCurSceneName(), "scBattleRoom");
  EXPECT_EQ(p->selectOppo, 0);
}

TEST_F(BattleRoomLoopbackTest, ARebuildThatLosesTheChosenRowGoesBackToTheList) {
  BattlePage* p = page();
  p->onClickOppoBtn(8);
  ASSERT_TRUE(p->selectOppoInfo->activeSelf());
  WarData::List<RankPlayer> three;
  for (int i = 0; i < 3; ++i)
    three.push_back(WarData::playerWarOppoList[static_cast<std::size_t>(i)]);
  WarData::setOppoRankPlayerList(three);
  WarData::updateWaeMain();
  EXPECT_EQ(p->selectOppo, -1);
  EXPECT_TRUE(p->selectOppoList->activeSelf());
  EXPECT_EQ(shownRows(), 3);
  // A row still there keeps the detail view.
  p->onClickOppoBtn(1);
  WarData::updateWaeMain();
  EXPECT_EQ(p->selectOppo, 1);
  EXPECT_TRUE(p->selectOppoInfo->activeSelf());
}

TEST_F(BattleRoomLoopbackTest, APvpDeckCardNoLongerOwnedDrawsNoFigure) {
  int owned = 0, notOwned = 0;
  for (const auto& [id, model] : CardData::modelDict) {
    if (!model || model->getArmyType() == 0) continue;
    const bool mine = CardData::get(id, true) != nullptr;
    if (mine && !owned) owned = id;
    if (!mine && !notOwned) notOwned = id;
  }
  ASSERT_GT(owned, 0);
  ASSERT_GT(notOwned, 0);
  auto deck = std::make_shared<Deploy>();
  deck->set(3, std::to_string(owned) + "|1," + std::to_string(notOwned) + "|1");
  CardData::setDeployOne(deck);
  BattlePage* p = page();
  for (auto& figure : p->spineChars) figure->object()->setLocalScale({ 1, 1, 1 });
  p->updatePlayer();
  // The owned card's figure is set up (the figures face left); the other
  // stays as it was, hidden.
  EXPECT_LT(p->spineChars[0]->object()->localScale().x, 0);
  // Skeletons carry no art: the figure holds a box with the card's name,
  // at the screen's size whatever its own scale.
  const engine::Object* name = p->spineChars[0]->object()->tryFind("cardName/textName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getComponent<engine::Text>()->text(), CardData::getModel(owned)->GetName1());
  EXPECT_FLOAT_EQ(name->parent()->localScale().x * p->spineChars[0]->object()->localScale().x, 1);
  EXPECT_FLOAT_EQ(p->spineChars[1]->object()->localScale().x, 1);
  EXPECT_FALSE(p->spineChars[1]->object()->activeSelf());
}

TEST_F(BattleRoomLoopbackTest, AnOpponentCardMissingFromTheGradeListIsDrawnAtItsModelsGrade) {
  BattlePage* p = page();
  auto rival = std::make_shared<RankPlayer>(*WarData::playerWarOppoList.front());
  const int card = DeckFigures::place(rival->card_list).front().cardId;
  rival->card_grade_list = "";
  WarData::setOppoRankPlayerList({ rival });
  for (auto& figure : p->oppoSpineChars) figure->object()->setLocalScale({ 1, 1, 1 });
  p->onClickOppoBtn(0);
  const float scale = CardData::getArmyScale(card, CardData::getModel(card)->grade);
  EXPECT_FLOAT_EQ(p->oppoSpineChars[0]->object()->localScale().x, -0.25f * scale);
}

}  // namespace
