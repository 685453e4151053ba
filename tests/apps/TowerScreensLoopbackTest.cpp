// The tower scene booted as the runner boots it, against the sample world
// over loopback: the page draws the tower not joined, the page and the
// tower's popups are laid out at 4:3, 16:9 and 19.5:9, a tap joins at the
// run's difficulty, deck 2 is taken, the fight starts floor 1 after the
// quest reload, the battle is played by the battle hand, its end is
// reported and the tower is drawn again with floor 2 next.

#include <gtest/gtest.h>

#include <string>

#include "RunnerBootTest.h"
#include "apps/client/BattlePlayer.h"
#include "battle/DefenceMain.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "modes/tower/Page_Tower.h"
#include "modes/tower/TowerClearRewardPopup.h"
#include "modes/tower/TowerLogic.h"
#include "modes/tower/TowerMain.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "testing/SampleWorldTower.h"
#include "testing/UiDriver.h"

namespace {

class TowerScreensRunnerTest : public ReturningHomeTest {
protected:
  static bool quiet() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }
  // The tower page once the scene is current and nothing is in flight.
  static Page_Tower* drawnTower() {
    if (SceneControl::getCurSceneName() != std::optional<std::string>("scTower")) return nullptr;
    TowerMain* root = TowerMain::instance.get();
    Page_Tower* page = root ? root->tPage.get() : nullptr;
    return page && page->object()->activeInHierarchy() && !page->base_slots.empty() && quiet()
               ? page
               : nullptr;
  }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  std::string tap(const engine::Object* control) {
    if (!control) return "no control";
    std::string why;
    const auto at = testkit::UiDriver::tapPoint(*control, &why);
    if (!at) return why;
    testkit::UiDriver::pressAt(*at);
    frame();
    frame();
    return "";
  }
  void settle() {
    ASSERT_TRUE(frameUntil([] { return drawnTower() != nullptr; }, 900));
    for (int i = 0; i < 20; ++i) frame();
  }
  // Audits the popup of the layer opened by key with its arguments.
  void auditPopup(const std::string& key, std::optional<GameView::Args> args) {
    ASSERT_TRUE(GameView::loadPopupSimple(key, std::move(args))) << key;
    for (int i = 0; i < 30; ++i) frame();
    engine::Object* popup = nullptr;
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key)
        popup = layer.stack.back()->go.get();
    ASSERT_NE(popup, nullptr) << key;
    EXPECT_EQ(audit(popup), "") << key;
    GameView::unloadAllPopup(4);
    ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0; }, 300)) << key;
  }
};

TEST_F(TowerScreensRunnerTest, JoinsTakesDeckTwoFightsFloorOneAndComesBackToFloorTwo) {
  playToHome();
  ASSERT_TRUE(frameUntil([] { return quiet(); }, 600));
  SceneControl::loadTower();
  settle();
  Page_Tower* page = drawnTower();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SceneControl::popupLayerOf("scTower"), 4);
  EXPECT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_NONE);
  EXPECT_EQ(page->base_slots.size(), static_cast<std::size_t>(testkit::SampleTower::kFloors));
  EXPECT_TRUE(page->btnIn->object()->activeInHierarchy());

  // Not joined: the page and the tower's popups, as a player taps them.
  EXPECT_EQ(audit(), "") << "not joined";
  auditPopup("towerboss", GameView::Args {});
  auditPopup("firstRewardTower", GameView::Args { 1 });
  auditPopup("tower_clear_reward",
             GameView::Args { TowerClearRewardPopup::RewardList {}, GameView::Action() });

  // The rank button opens the rankings on the tower's own layer (the main
  // scene, whose copy the key first named, is away), on the tower's tab.
  ASSERT_EQ(tap(page->object()->tryFind("menu/btnRank")), "");
  ASSERT_TRUE(frameUntil([] { return quiet() && GameView::getPopupCount() > 0; }, 300));
  ASSERT_FALSE(GameView::popupDataDict[4].stack.empty());
  EXPECT_EQ(GameView::popupDataDict[4].stack.back()->key, "ranking");
  EXPECT_EQ(audit(GameView::popupDataDict[4].stack.back()->go.get()), "") << "ranking";
  GameView::unloadAllPopup(4);
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0; }, 300));

  // The join at the run's difficulty asks nothing.
  ASSERT_EQ(tap(page->btnIn->object()), "");
  ASSERT_TRUE(frameUntil([this] { return sent("tower/doTowerJoinNew") == 1; }, 300));
  settle();
  EXPECT_EQ(world.server().requestsTo("tower/doTowerJoinNew").front().param("lastEnhance"),
            std::optional<std::string>("1"));
  EXPECT_EQ(world.server().requestsTo("tower/doTowerJoinNew").front().param("initSeq"),
            std::optional<std::string>("False"));
  page = drawnTower();
  EXPECT_EQ(TowerLogic::playerTower->status, TowerLogic::STATUS_IN);
  EXPECT_EQ(page->curSeq, 1);
  EXPECT_EQ(audit(), "") << "in a run";

  // Deck 1 holds fewer than twelve cards: deck 2 is taken first.
  engine::Object* deck2 = page->object()->tryFind("decks/btnDeck2");
  ASSERT_EQ(tap(deck2), "");
  ASSERT_TRUE(frameUntil([this] { return sent("player/ChangeDeck") == 1 && quiet(); }, 300));
  EXPECT_EQ(world.server().requestsTo("player/ChangeDeck").front().param("idx"),
            std::optional<std::string>("2"));
  EXPECT_EQ(PlayerData::get()->deck, 2);

  // The fight reloads the quests, then starts floor 1.
  const int questLists = sent("quest2/Quest2List");
  ASSERT_EQ(tap(page->btnTry->object()), "");
  ASSERT_TRUE(frameUntil([this] { return sent("tower/doTowerStart") == 1; }, 600));
  EXPECT_EQ(sent("quest2/Quest2List"), questLists + 1);
  EXPECT_EQ(world.server().requestsTo("tower/doTowerStart").front().param("tower_seq"),
            std::optional<std::string>("1"));

  // The battle hand plays the floor to its result; its end is reported.
  BattlePlayer hand([](const std::string&) {});
  ASSERT_TRUE(frameUntil(
      [&] {
        if (SceneControl::getCurSceneName() == std::optional<std::string>("scDefence"))
          hand.afterFrame();
        return DefenceMain::state == DefenceMain::DefenceState::Result;
      },
      20000));
  ASSERT_TRUE(frameUntil([this] { return sent("tower/doTowerEnd") == 1 && quiet(); }, 900))
      << sent("tower/doTowerEnd") << " result " << static_cast<int>(DefenceMain::result);
  EXPECT_EQ(world.tower().state().cur_seq, 1);
  // The won floor's button leads back to the tower.
  ASSERT_TRUE(frameUntil(
      [] {
        const engine::Object* b = PopupDefenceOver::towerWinButton.get();
        return b && b->activeInHierarchy();
      },
      1200));
  for (int i = 0; i < 30; ++i) frame();
  ASSERT_EQ(tap(PopupDefenceOver::towerWinButton.get()), "");

  // Back in the tower, floor 2 is next.
  ASSERT_TRUE(frameUntil([] { return drawnTower() != nullptr; }, 1800));
  page = drawnTower();
  EXPECT_FALSE(Page_Tower::locked);
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 1);
  EXPECT_EQ(page->curSeq, 2);
}

}  // namespace
