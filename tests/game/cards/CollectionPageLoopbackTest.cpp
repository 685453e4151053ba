// The collection page over real HTTP against the sample world, with the
// client put together as the runner puts it: the page opens on the puzzle
// tab, announces the complete puzzle once, lists the card collections and
// claims the claimable one; both reward popups open ("reward" on top) and
// close with taps.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardCollectionListItem.h"
#include "cards/CollectionData.h"
#include "cards/Page_Collection.h"
#include "engine/core/Scene.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/Comm.h"
#include "protocol/ModelLoader.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardGetPopup.h"
#include "rewards/RewardPopup.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "title/GameServer.h"

namespace {

using testkit::SampleWorld;

class CollectionPageLoopbackTest : public MainSceneLoopbackTest {
protected:
  Page_Collection* page() const {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind("캔버스/page/collection") : nullptr;
    return o ? o->getComponent<Page_Collection>() : nullptr;
  }
  static std::string topPopup() {
    for (int type : { 1, 0 }) {
      const auto& stack = GameView::popupDataDict[type].stack;
      if (!stack.empty()) return stack.back()->key;
    }
    return {};
  }
  static int openCount(const std::string& key) {
    int n = 0;
    for (auto& [type, layer] : GameView::popupDataDict)
      for (const auto& v : layer.stack) n += v->key == key;
    return n;
  }
  static engine::Object* popupObject(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->go.get();
    return nullptr;
  }
  CardCollectionListItem* row(int idx) const {
    for (auto& [n, r] : page()->curCardCollectionItemList)
      if (r && r->model && r->model->idx == idx) return r.get();
    return nullptr;
  }
  void openPage() {
    GameView::loadPage("collection", true);
    settle();
    frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
    settle();
  }
};

TEST_F(CollectionPageLoopbackTest,
       OpensOnTheChapterTabAndAnnouncesTheCompletePuzzleOncePerShowing) {
  openPage();
  Page_Collection* p = page();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("collection"));
  EXPECT_EQ(p->curTab, 3);
  EXPECT_TRUE(p->btnClickTab[0]->activeSelf());
  EXPECT_TRUE(p->objScrollPuzzle->activeSelf());
  EXPECT_FALSE(p->objScrollCardCollection->activeSelf());
  // A reward waits: the alarm marks show it, though the tab is 3.
  ASSERT_FALSE(p->imgCardAlarmIcon.empty());
  EXPECT_TRUE(p->imgCardAlarmIcon[0]->activeSelf());
  ASSERT_TRUE(CollectionData::getCompletePuzzle());
  EXPECT_TRUE(frameUntil([] { return topPopup() == "puzzle_full"; }, 300));
  GameView::unloadPopup(0);
  settle();
  // A later cover (a tab change) does not announce it again.
  p->onClickTab(1);
  settle();
  frame(30);
  EXPECT_EQ(openCount("puzzle_full"), 0);
  EXPECT_EQ(p->curTab, 1);
  EXPECT_FLOAT_EQ(p->cardCollectionScrollContent->height(), 228 * 3 + 300);

  // Back home and in again: tab 3 once more, and the announcement too.
  p->onClickBack();
  settle();
  openPage();
  EXPECT_EQ(p->curTab, 3);
  EXPECT_TRUE(frameUntil([] { return openCount("puzzle_full") == 1; }, 300));
}

TEST_F(CollectionPageLoopbackTest, MbgaHidesTheCardTab) {
  Game::webMBGA = true;
  openPage();
  EXPECT_FALSE(page()->btnClickTab[0]->activeSelf());
  Game::webMBGA = false;
}

TEST_F(CollectionPageLoopbackTest, ClaimingTheCompleteCollectionShowsItsRewardAndMarksItTaken) {
  openPage();
  ASSERT_TRUE(frameUntil([] { return topPopup() == "puzzle_full"; }, 300));
  GameView::unloadPopup(0);
  settle();
  Page_Collection* p = page();
  p->onClickTab(1);
  settle();
  CardCollectionListItem* claimable = row(SampleWorld::kClaimableCollection);
  ASSERT_NE(claimable, nullptr);
  EXPECT_TRUE(claimable->btnReward->interactable());
  EXPECT_FALSE(claimable->imgComplete->object()->activeSelf());
  world.server().clearRequests();

  claimable->onClickReward();
  settle();
  const auto asked = world.server().requestsTo("card/getCollectionReward");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].param("idx"), std::to_string(SampleWorld::kClaimableCollection));
  // The collection row's one reward, 10 dia: "rewardget" alone.
  EXPECT_TRUE(frameUntil([] { return topPopup() == "rewardget"; }, 300));
  EXPECT_EQ(openCount("reward"), 0);
  auto* one = popupObject("rewardget")->getComponent<RewardGetPopup>();
  ASSERT_EQ(one->rewardList.size(), 1u);
  EXPECT_EQ(one->rewardList[0]->type, std::optional<std::string>("Cash"));
  EXPECT_EQ(one->rewardList[0]->amount, 10);
  one->onClickEnter();
  settle();
  EXPECT_EQ(openCount("rewardget"), 0);
  EXPECT_EQ(openCount("reward"), 0);

  // The player change redrew the page: the collection is taken.
  auto record = CollectionData::getCollection("card", SampleWorld::kClaimableCollection);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->chk_reward, 2);
  claimable = row(SampleWorld::kClaimableCollection);
  ASSERT_NE(claimable, nullptr);
  EXPECT_FALSE(claimable->btnReward->interactable());
  EXPECT_TRUE(claimable->imgComplete->object()->activeSelf());
}

}  // namespace
