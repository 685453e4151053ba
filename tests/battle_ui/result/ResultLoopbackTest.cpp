// The result screen in the client put together as the runner puts it
// (every part installed, the shipped scenes, a login) against the sample
// world over real HTTP: a stage battle of 1-1 from its start to its end
// answer, the result sequence to its buttons, Escape back to the main
// scene; and a repeat run of three battles that counts down and starts the
// next one until the last ends with the normal buttons.

#include <gtest/gtest.h>

#include <string>

#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "shell/SceneControl.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

using P = PopupDefenceOver;
using State = DefenceMain::DefenceState;

// Runs the battle's routines where the scene root will.

class ResultLoopbackTest : public MainSceneLoopbackTest {
protected:
  void TearDown() override {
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
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }));
  EXPECT_EQ(sent("quest2/Quest2List"), 1);
}

TEST_F(ResultLoopbackTest, ARepeatOfThreeCountsDownBetweenBattlesAndEndsWithTheButtons) {
  stage11();
  // As the auto-repeat popup starts a run.
  DefenceStage::isAutoRepeat = true;
  DefenceStage::autoRepeatCount = 0;
  DefenceStage::autoRepeatMaxCount = 3;
  DefenceLogic::defenceStart(1, 0, 3);
  for (int battle = 1; battle <= 3; ++battle) {
    SCOPED_TRACE(battle);
    playAndWin();
    if (battle < 3) {
      ASSERT_TRUE(frameUntil([] { return shownSelf(P::autoRepeatWin); }, 900));
      EXPECT_EQ(DefenceStage::autoRepeatCount, battle);
      // The countdown restarts the stage: a new battle scene loads.
      ASSERT_TRUE(frameUntil([] { return DefenceLogic::isRetry; }, 400));
      ASSERT_TRUE(frameUntil([] { return !P::instance.get(); }, 600));
    }
  }
  ASSERT_TRUE(frameUntil([] { return shownSelf(P::tutorialWinButtons); }, 900));
  EXPECT_FALSE(P::autoRepeatWin->activeSelf());
  EXPECT_FALSE(DefenceStage::isAutoRepeat);
  EXPECT_EQ(sent("defence/doDefence"), 3);
  EXPECT_EQ(sent("defence/doDefenceEnd"), 3);
}

}  // namespace
