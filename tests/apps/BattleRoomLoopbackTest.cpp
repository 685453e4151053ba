// The battle room booted as the runner boots it, against the sample world
// over loopback: the room asks for the war state and draws it, the page and
// the battle room's popups are laid out at 4:3, 16:9 and 19.5:9, the rival
// is chosen and fought by a tap on the start button, the war battle ends
// with its end request and the room is drawn again from the new state; the
// list's refresh asks first with its price, and a start under a shield asks
// first too; the PvP feature tutorial plays its lines by taps, is reported
// complete and leaves its help layer, which its button closes.

#include <gtest/gtest.h>

#include <string>

#include "RunnerBootTest.h"
#include "apps/client/Hands.h"
#include "apps/client/HomeButtons.h"
#include "battle/DefenceMain.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/Comm.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "social/BattleMain.h"
#include "social/BattlePage.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "story/PlayerTutorial.h"
#include "story/PlayerTutorialData.h"
#include "story/TutorialScript.h"
#include "testing/SampleWorldWar.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"
#include "testing/UiDriver.h"

namespace {

class BattleRoomRunnerTest : public ReturningHomeTest {
protected:
  void playToQuietHome() {
    playToHome();
    ASSERT_TRUE(frameUntil([] { return quiet(); }, 600));
  }
  static bool quiet() { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }
  // The room's page once the war state has drawn it.
  static BattlePage* drawnRoom() {
    if (SceneControl::getCurSceneName() != std::optional<std::string>("scBattleRoom"))
      return nullptr;
    BattleMain* root = BattleMain::instance.get();
    BattlePage* page = root ? root->bPage.get() : nullptr;
    return page && page->playerside && page->playerside->activeInHierarchy() && quiet() ? page
                                                                                        : nullptr;
  }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  static bool shown(const engine::ObjectHandle& o) { return o.get() && o->activeInHierarchy(); }
};

TEST_F(BattleRoomRunnerTest, TheRoomFightsTheRivalAndIsDrawnAgainFromTheEndAnswer) {
  playToQuietHome();
  SceneControl::loadBattleRoom();
  ASSERT_TRUE(frameUntil([] { return drawnRoom() != nullptr; }, 600));
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(sent("war/WarInfo"), 1);
  BattlePage* page = drawnRoom();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->textBpCount->text(), "5/10");

  // The page and the battle room's popups, as a player taps them.
  EXPECT_EQ(audit(), "");
  for (const char* key : { "grade_info", "battle_start" }) {
    ASSERT_TRUE(GameView::loadPopupSimple(key, std::nullopt)) << key;
    ASSERT_TRUE(frameUntil([] { return !GameView::isOpenPopup; }, 300)) << key;
    for (int i = 0; i < 20; ++i) frame();
    engine::Object* popup = nullptr;
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key)
        popup = layer.stack.back()->go.get();
    ASSERT_NE(popup, nullptr) << key;
    EXPECT_EQ(audit(popup), "") << key;
    GameView::unloadAllPopup(3);
    ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0; }, 300)) << key;
  }

  // The rival's choose button, then the start button.
  int rival = -1;
  for (int i = 0; i < static_cast<int>(WarData::playerWarOppoList.size()); ++i)
    if (WarData::playerWarOppoList[static_cast<std::size_t>(i)]->id == testkit::SampleWar::kRival)
      rival = i;
  ASSERT_GE(rival, 0);
  ASSERT_EQ(tap(page->curScrollItem[rival]->findChild("선택버튼")), "");
  ASSERT_EQ(page->selectOppo, rival);
  EXPECT_EQ(audit(), "") << "the detail view";
  ASSERT_EQ(tap(page->BattleStartBtn->object()), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWar") == 1; }, 300));
  EXPECT_EQ(world.server().requestsTo("war/doWar").front().param("target_id"),
            std::optional<std::string>("77"));
  EXPECT_TRUE(BattlePage::locked);

  // The war plays itself to its result; its end is reported.
  ASSERT_TRUE(
      frameUntil([] { return DefenceMain::state == DefenceMain::DefenceState::Result; }, 6000));
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWarEnd") == 1 && quiet(); }, 600));
  ASSERT_TRUE(frameUntil(
      [] {
        return shown(PopupDefenceOver::warWinButton) || shown(PopupDefenceOver::warLoseButtonNew);
      },
      1200));
  engine::Input& input = engine::Input::current();
  input.press(engine::Key::Escape);
  input.release(engine::Key::Escape);

  // Back in the room, which asks for the war state again and draws it.
  ASSERT_TRUE(frameUntil([] { return drawnRoom() != nullptr; }, 1200));
  EXPECT_EQ(sent("war/WarInfo"), 2);
  page = drawnRoom();
  EXPECT_FALSE(BattlePage::locked);
  EXPECT_EQ(page->selectOppo, -1);
  EXPECT_EQ(page->textBpCount->text(), "4/10");
  EXPECT_EQ(world.war().bp(), 4);
}

// The question before a paid refresh and before a start under the shield:
// nothing is sent until its yes is tapped.
TEST_F(BattleRoomRunnerTest, TheRefreshAndAStartUnderTheShieldAskFirst) {
  playToQuietHome();
  SceneControl::loadBattleRoom();
  ASSERT_TRUE(frameUntil([] { return drawnRoom() != nullptr; }, 600));
  for (int i = 0; i < 20; ++i) frame();
  BattlePage* page = drawnRoom();
  ASSERT_NE(page, nullptr);
  const auto question = [this]() -> engine::Object* {
    if (!frameUntil([] { return topPopup() && topPopup()->name() == "Decision" && quiet(); }, 300))
      return nullptr;
    return topPopup();
  };
  const auto body = [](engine::Object* popup) {
    const auto* decision = popup->getComponent<DecisionPopup>();
    return decision && decision->detail ? decision->detail->text() : std::string("<no text>");
  };

  const int cost = WarLogic::calcRefreshCost();
  ASSERT_EQ(tap(page->object()->tryFind("opposide/selectOppoList/btnSearch")), "");
  engine::Object* ask = question();
  ASSERT_NE(ask, nullptr) << "the refresh asks first";
  EXPECT_NE(body(ask).find(std::to_string(cost)), std::string::npos) << body(ask);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sent("war/doRefreshOppo"), 0);
  ASSERT_EQ(tap(ErrandScreen::yesButton(ask)), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doRefreshOppo") == 1 && quiet(); }, 300));
  EXPECT_EQ(world.server().requestsTo("war/doRefreshOppo").front().param("cost"),
            std::optional<std::string>(std::to_string(cost)));
  ASSERT_TRUE(frameUntil([] { return drawnRoom() != nullptr && !topPopup(); }, 300));

  // The shield runs (as the war state's shield date starts it): the start
  // asks before it sends.
  ASSERT_EQ(tap(page->curScrollItem[0]->findChild("선택버튼")), "");
  WarData::battleProtectionTimer.setCount(600);
  ASSERT_EQ(tap(page->BattleStartBtn->object()), "");
  ask = question();
  ASSERT_NE(ask, nullptr) << "the start under the shield asks first";
  EXPECT_NE(body(ask).find(L::get("ID_POPUP_NEWBATTLE_PROTECTION_MSG_TEXT_NOTICE").value_or("?")),
            std::string::npos)
      << body(ask);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sent("war/doWar"), 0);
  ASSERT_EQ(tap(ErrandScreen::yesButton(ask)), "");
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWar") == 1; }, 300));
  ASSERT_TRUE(
      frameUntil([] { return DefenceMain::state == DefenceMain::DefenceState::Result; }, 6000));
  ASSERT_TRUE(frameUntil([this] { return sent("war/doWarEnd") == 1 && quiet(); }, 600));
}

// The PvP tutorial not yet done (as a battle end's tutorial list carries
// it); the world's answer to its completion is a stand-in of the server's.
TEST_F(BattleRoomRunnerTest, ThePvpTutorialPlaysByTapsAndLeavesItsHelpLayer) {
  playToQuietHome();
  auto pending = std::make_shared<PlayerTutorial>();
  pending->tutorialType = "pvp";
  pending->state = 0;
  PlayerTutorialData::setData({ pending });
  world.server().setAnswer(
      "player/doCompletePlayerTutorial",
      testkit::StandInAnswer::xml(testkit::answerXml(
          "<player_tutorial_list><player_tutorial><tutorialType>pvp</tutorialType>"
          "<state>1</state></player_tutorial></player_tutorial_list>")));
  SceneControl::loadBattleRoom();
  ASSERT_TRUE(frameUntil([] { return drawnRoom() != nullptr; }, 900));
  // The room's own speech overlay.
  auto* overlay = dynamic_cast<TutorialScript*>(GameView::tutoScript.get());
  ASSERT_NE(overlay, nullptr);
  // Each tap on the dialog's button shows the next line; the last ends it.
  Hands hands([](const std::string&) {});
  int taps = 0;
  while (overlay->playing && taps < 12) {
    // The dialog waits for a tap while it shows a line.
    if (!frameUntil(
            [&] {
              return !overlay->playing || (overlay->msgLock && overlay->btnSkip &&
                                           overlay->btnSkip->object()->activeInHierarchy());
            },
            600))
      break;
    if (!overlay->playing) break;
    ASSERT_TRUE(hands.tap(overlay->btnSkip.get(), "the line")) << hands.why();
    frame();
    frame();
    ++taps;
  }
  EXPECT_TRUE(frameUntil([&] { return !overlay->playing; }, 600)) << "the speech ends";
  EXPECT_GE(taps, 1);
  ASSERT_TRUE(frameUntil(
      [this] { return sent("player/doCompletePlayerTutorial") == 1 && quiet(); }, 600));
  EXPECT_EQ(world.server().requestsTo("player/doCompletePlayerTutorial").front().param(
                "tutorial_type"),
            std::optional<std::string>("pvp"));
  EXPECT_FALSE(PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::pvp));
  BattlePage* page = drawnRoom();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(shown(page->go_tutorial_layer));
  ASSERT_EQ(tap(page->go_tutorial_layer->findChild("btnClose")), "");
  EXPECT_FALSE(shown(page->go_tutorial_layer));
  // Drawn again later, the room plays it no more.
  WarData::updateWaeMain();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(overlay->playing);
  EXPECT_EQ(sent("player/doCompletePlayerTutorial"), 1);
  world.server().clearAnswer("player/doCompletePlayerTutorial");
}

}  // namespace
