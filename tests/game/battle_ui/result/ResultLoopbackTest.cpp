// The result screen in the client put together as the runner puts it
// (every part installed, the shipped scenes, a login) against the sample
// world over real HTTP: a stage battle of 1-1 from its start to its end
// answer, the result sequence to its buttons, Escape back to the main
// scene; and a repeat run of three battles from the auto-repeat popup,
// each played by the forced automatic player, that counts down and starts
// the next one until the last ends with the normal buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "engine/ui/Text.h"

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceStage.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/AutoRepeatPopup.h"
#include "campaign/Page_Stage.h"
#include "campaign/StageScreens.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "tests/game/campaign/StageScreenLookup.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using stagelookup::repeatPopup;
using stagelookup::stagePage;

using P = PopupDefenceOver;
using State = DefenceMain::DefenceState;
using Result = DefenceMain::DefenceResult;
using H = engine::ObjectHandle;
using testkit::SampleWorld;
using testkit::StandInAnswer;

class ResultLoopbackTest : public MainSceneLoopbackTest {
protected:
  void TearDown() override {
    StageScreens::reset();
    InterDefence::reset();
    DefenceLogic::reset();
    DefenceStage::reset();
    MainSceneLoopbackTest::TearDown();
  }

  static void stage11() {
    InterDefence::onDefence = true;
    InterDefence::sectionId = 1;
    InterDefence::sectionIdx = 1;
    InterDefence::stageType = 1;
    InterDefence::defenceType = 1;
    InterDefence::stageIdx = 1;
  }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }

  // The battle scene has loaded: it is prepared, bannered and played until
  // the enemy castle is taken.
  void playAndWin() {
    ASSERT_TRUE(frameUntil([] {
      engine::Scene* s = engine::Engine::get().findScene("scDefence");
      return SceneControl::getCurSceneName() == "scDefence" && s && P::instance.get();
    }));
    // The scene root sets the battle up as the scene loads.
    ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 900));
    frame(30);
    DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
  }

  static std::string textOf(const H& h) {
    const engine::Text* t = h ? h->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
  }
  static bool shownSelf(const engine::ObjectHandle& h) { return h && h->activeSelf(); }
  static void press(engine::Key key) { engine::Input::current().press(key); }
};

TEST_F(ResultLoopbackTest, AStageWinShowsTheResultAndEscapeGoesBackToTheMainScene) {
  stage11();
  DefenceLogic::defenceStart(1, 0, 1);
  playAndWin();
  // Chapter 1 shows the tutorial panel's buttons.
  ASSERT_TRUE(frameUntil([] { return shownSelf(P::tutorialWinButtons); }, 900));
  EXPECT_FALSE(shownSelf(P::winButtons));
  EXPECT_EQ(sent("defence/doDefence"), 1);
  EXPECT_EQ(sent("defence/doDefenceEnd"), 1);
  EXPECT_EQ(sent("lord/DoCheckOpenLord"), 1);
  EXPECT_TRUE(P::PopupWin->activeInHierarchy());
  EXPECT_EQ(sent("quest2/Quest2List"), 0);

  press(engine::Key::Escape);
  frame();
  engine::Input::current().release(engine::Key::Escape);
  // The stage's closing story comes first; the back key ends it.
  ASSERT_TRUE(frameUntil([] {
    const auto scene = SceneControl::getCurSceneName();
    return scene == "scMain" || scene == "scDialogue";
  }));
  if (SceneControl::getCurSceneName() == "scDialogue") {
    frame(5);
    press(engine::Key::Escape);
    frame();
    engine::Input::current().release(engine::Key::Escape);
  }
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
  EXPECT_EQ(sent("quest2/Quest2List"), 1);
}

TEST_F(ResultLoopbackTest, AnAutoRepeatRunOfThreePlaysEachBattleAndEndsWithTheButtons) {
  L::procData(
      "ID_DEFENCE_END_MSG_AUTOREPEAT_RESULT3,run $0\nID_DEFENCE_END_MSG_AUTOREPEAT_RESULT1,$0 s\n");
  // 1-2, cleared before, from the stage page's auto-repeat button.
  world.server().setAnswer("defence/doDefence",
                           StandInAnswer::xml(SampleWorld::stageStartText(2, "110")));
  GameView::loadPage("stage", true);
  settle();
  ASSERT_TRUE(frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }));
  Page_Stage* page = stagePage();
  ASSERT_NE(page, nullptr);
  page->onClickChap(1);
  ASSERT_TRUE(frameUntil([page] { return page->mode == 2 && page->stageSlotCount > 0; }, 600));
  frame(30);
  page->onClickStage(2);
  ASSERT_NE(Page_Stage::curStageModel, nullptr);
  // Straight to the battle: the story scene's player is not here.
  Page_Stage::curStageModel->story.clear();
  page->onClickAutoRepeat();
  settle();
  AutoRepeatPopup* popup = repeatPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->object()->activeInHierarchy());
  popup->onClickCount(1);
  popup->onClickCount(1);
  ASSERT_EQ(popup->currCount, 3);
  BattleRandom::setNextBattleSeed(11);
  popup->onYes();

  engine::KeyValueStore& store = engine::KeyValueStore::current();
  std::vector<Result> results;
  for (int battle = 1; battle <= 3; ++battle) {
    SCOPED_TRACE(battle);
    ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 3000));
    if (battle == 1) {
      EXPECT_EQ(sent("quest2/Quest2List"), 1);
    }
    // A running repeat plays itself at x2 and stores neither choice.
    EXPECT_TRUE(DefenceStage::isAuto);
    EXPECT_EQ(DefenceStage::timeScale, 2.0f);
    EXPECT_EQ(engine::Engine::get().timeScale(), 2.0f);
    EXPECT_TRUE(shownSelf(DefenceUI::btnAutoRepeat));
    EXPECT_FALSE(shownSelf(DefenceUI::btnAutoOn) || shownSelf(DefenceUI::btnAutoOff));
    EXPECT_FALSE(store.hasKey("autodefence") || store.hasKey("boostdefence"));

    ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Result; }, 200 * 60));
    results.push_back(DefenceMain::result);
    EXPECT_TRUE(frameUntil([&] { return sent("defence/doDefenceEnd") == battle; }, 600));
    BattleRandom::setNextBattleSeed(11 + battle);
    if (battle == 3) break;
    const bool won = DefenceMain::result == Result::Win;
    ASSERT_TRUE(
        frameUntil([&] { return shownSelf(won ? P::autoRepeatWin : P::autoRepeatLose); }, 900));
    EXPECT_EQ(DefenceStage::autoRepeatCount, battle);
    EXPECT_EQ(textOf(won ? P::txtAutoRepeatWinCount : P::txtAutoRepeatLoseCount),
              "run " + std::to_string(battle));
    // A second apart the countdown steps down; five seconds on it starts
    // the stage again and a new battle scene loads.
    std::vector<std::string> seconds;
    int frames = 0;
    ASSERT_TRUE(frameUntil(
        [&] {
          if (!P::instance.get()) return true;
          const std::string t = textOf(won ? P::txtAutoRepeatWin : P::txtAutoRepeatLose);
          if (seconds.empty() || seconds.back() != t) seconds.push_back(t);
          ++frames;
          return false;
        },
        900));
    EXPECT_EQ(seconds, (std::vector<std::string> { "5 s", "4 s", "3 s", "2 s", "1 s" }));
    EXPECT_GE(frames, 5 * 60 - 1);
  }
  // A win's countdown goes through a quest refresh (these seeds mostly
  // lose, win and lose); the restarts ask for one battle each.
  const int wins = static_cast<int>(std::count(results.begin(), results.end() - 1, Result::Win));
  EXPECT_EQ(sent("quest2/Quest2List"), 1 + wins);
  std::vector<std::string> starts;
  for (const auto& r : world.server().requestsTo("defence/doDefence"))
    starts.push_back(r.target.substr(r.target.find('&') + 1));
  EXPECT_EQ(starts,
            (std::vector<std::string> { "section_id=1&type=1&idx=2&instant=0&repeatCount=3",
                                        "section_id=1&type=1&idx=2&instant=0&repeatCount=1",
                                        "section_id=1&type=1&idx=2&instant=0&repeatCount=1" }));
  const bool won = results.back() == Result::Win;
  ASSERT_TRUE(
      frameUntil([&] { return shownSelf(won ? P::tutorialWinButtons : P::LoseButtons); }, 900));
  frame(6 * 60);
  EXPECT_FALSE(shownSelf(P::autoRepeatWin) || shownSelf(P::autoRepeatLose));
  EXPECT_FALSE(DefenceStage::isAutoRepeat);
  EXPECT_EQ(sent("defence/doDefenceEnd"), 3);
  EXPECT_EQ(SceneControl::getCurSceneName(), std::optional<std::string>("scDefence"));
}

}  // namespace
