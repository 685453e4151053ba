// The battle's pause menu on the shipped battle scene: pausing and resuming
// at the battle's speed, the once-per-showing buttons, the tutorial
// chapter's refusal, leaving by mode, retrying, the switches, the test
// buttons and the app going to the background.

#include "battle_ui/PopupPause.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BattleUiFixture.h"
#include "battle/requests/DefenceLogic.h"
#include "campaign/MapData.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "protocol/Setting.h"
#include "shell/Game.h"
#include "shell/GameFocus.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "testing/LayoutAudit.h"

namespace {

using Mode = InterDefence::DefenceType;
using State = DefenceMain::DefenceState;
using Result = DefenceMain::DefenceResult;

// Loads the real battle scene and drives its pause menu by calling the button methods directly.
// Calls that leave the battle and log lines are caught in vectors, so a test can prove both that
// something was sent and that nothing was. Mode, state and speed are static, which is why each
// test sets them through playing() before it acts.
class PopupPauseTest : public uitest::BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    SoundManager::reset();
    DefenceLogic::reset();
    GameFocus::reset();
    BattleUiModule::install();
    loadBattleScene();
    // The menu registers itself as the instance when the scene is loaded, so this can only be read
    // after loadBattleScene().
    menu = PopupPause::instance.get();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->object()->name(), "옵션창");
    BattleHooks::get().doInfiniteExit = [this](int getReward, int numWave) {
      exits.emplace_back(getReward, numWave);
    };
    // Popup loading is visible to the tests only through these lines, so the log output has to be
    // switched on as well.
    Log::callback = [this](const std::string& line) { logLines.push_back(line); };
    Log::setLogOutput(1);
  }
  void TearDown() override {
    Log::setLogOutput(0);
    // The callback captures this fixture and must not outlive it.
    Log::callback = nullptr;
    // Static state as well: a server mode left at dev would bring up the test buttons in a later
    // test.
    Setting::server_mode.clear();
    SceneControl::sceneName.reset();
    BattleUiTest::TearDown();
  }

  // A battle of the mode in play at the speed factor, its menu set up.
  void playing(Mode mode, float speed = 1) {
    InterDefence::type = mode;
    DefenceStage::timeScale = speed;
    engine::Engine::get().setTimeScale(speed);
    DefenceMain::setDefenceState(State::Play);
    DefenceMain::result = Result::None;
    menu->initPause();
  }
  bool shownMenu() const { return menu->object()->activeSelf(); }
  float timeScale() const { return engine::Engine::get().timeScale(); }
  bool logged(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  PopupPause* menu { nullptr };
  std::vector<std::pair<int, int>> exits;
  std::vector<std::string> logLines;
};

TEST_F(PopupPauseTest, PauseAndResume) {
  // The act runs on a battle in play, and the last three fields are what must hold afterwards. The
  // speeds differ from 1 in most rows, so a resume that merely set the scale to 1 would be
  // noticed.
  struct Case {
    const char* what;
    float speed;
    std::function<void(PopupPause&)> act;
    State state;
    float scale;
    bool menu;
  };
  const std::vector<Case> cases {
    { "pause", 2, [](PopupPause& p) { p.togglePause(); }, State::Pause, 0, true },
    { "pause and resume at x2", 2,
      [](PopupPause& p) {
        p.togglePause();
        p.togglePause();
      },
      State::Play, 2, false },
    { "continue twice resumes once", 1.5f,
      [](PopupPause& p) {
        p.PauseOn();
        p.doContinue();
        p.doContinue();
      },
      State::Play, 1.5f, false },
    { "a second showing takes continue again", 1,
      [](PopupPause& p) {
        p.PauseOn();
        p.doContinue();
        p.PauseOn();
        p.doContinue();
      },
      State::Play, 1, false },
    { "PauseOff while playing", 2, [](PopupPause& p) { p.PauseOff(); }, State::Play, 2, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    playing(Mode::DEFENCE, c.speed);
    EXPECT_FALSE(shownMenu());
    // Continue works once per showing: the second call in a row is ignored, and PauseOn() makes it
    // available again. PauseOff() without a pause must leave state and speed as they are.
    c.act(*menu);
    EXPECT_EQ(DefenceMain::state, c.state);
    EXPECT_FLOAT_EQ(timeScale(), c.scale);
    EXPECT_EQ(shownMenu(), c.menu);
  }
}

TEST_F(PopupPauseTest, TheMenuOfEachModeIsLaidOutAtEveryDevice) {
  // What the menu shows differs by mode (the war modes' two buttons, the
  // test buttons on the dev server): each showing can be tapped at 4:3,
  // 16:9 and 19.5:9.
  Setting::server_mode = "dev";
  // In play the result screen is not up and no popup is open (the scene
  // file leaves both on; the game's popup registration puts the layer's
  // popups away, which this test's scene load does not run).
  for (const char* off : { "결과창", "popup" })
    if (engine::Object* o = menu->object()->parent()->tryFind(off)) o->setActive(false);
  for (const Mode mode : { Mode::DEFENCE, Mode::INFINITE, Mode::PVP, Mode::TOWER }) {
    SCOPED_TRACE(static_cast<int>(mode));
    playing(mode);
    menu->togglePause();
    // Two frames let the layout settle before it is measured.
    frame(2);
    ASSERT_TRUE(shownMenu());
    // The audit returns its complaints as text, so an empty string means that it found none, and a
    // failure prints them.
    EXPECT_EQ(testkit::LayoutAudit::atEveryDevice(
                  [](int w, int h) { return Game::fitScreen(w, h, 1280, 720); }, [] { frame(); },
                  menu->object()),
              "");
    // Toggled back so that the next mode starts from an unpaused battle.
    menu->togglePause();
    frame(2);
  }
}

TEST_F(PopupPauseTest, EnterResumesOnlyAPausedBattle) {
  playing(Mode::DEFENCE, 2);
  // Enter during play must do nothing, in particular not open the menu.
  engine::Input::current().press(engine::Key::Return);
  frame();
  EXPECT_EQ(DefenceMain::state, State::Play);
  // Released before the second half, so that only the keypad's key can cause the resume.
  engine::Input::current().release(engine::Key::Return);
  menu->togglePause();
  engine::Input::current().press(engine::Key::KeypadEnter);
  frame();
  EXPECT_EQ(DefenceMain::state, State::Play);
  EXPECT_FLOAT_EQ(timeScale(), 2);
}

TEST_F(PopupPauseTest, TutorialChapterRefusesWithANotice) {
  playing(Mode::TUTORIAL);
  InterDefence::isTutorial = true;
  InterDefence::sectionId = MapData::tutorialSectionId;
  menu->togglePause();
  EXPECT_EQ(DefenceMain::state, State::Play);
  EXPECT_FALSE(shownMenu());
  // The refusal shows a notice, and the popup's log line is the evidence that it was requested.
  // The state stays at Play, so the battle runs on behind it.
  EXPECT_TRUE(logged("loadPopup start Base"));
  // The combination tutorial is paused as any battle.
  InterDefence::sectionId = MapData::combinationTutorialSectionId;
  menu->togglePause();
  EXPECT_EQ(DefenceMain::state, State::Pause);
}

TEST_F(PopupPauseTest, LeavingByMode) {
  // The result, exitSent, menu and runEnds fields hold the outcome after leaving. An infinite
  // battle sends its exit and keeps the menu open with no result yet, the tutorial ignores the
  // button, and the others lose at once and close the menu.
  struct Case {
    const char* what;
    Mode mode;
    bool testMode;
    Result result;
    bool exitSent;
    bool menu;
    bool runEnds;
  };
  const std::vector<Case> cases {
    { "stage battle in a run", Mode::DEFENCE, false, Result::Lose, false, false, true },
    { "infinite battle", Mode::INFINITE, false, Result::None, true, true, true },
    { "PvP battle", Mode::PVP, false, Result::Lose, false, false, false },
    { "tower battle", Mode::TOWER, false, Result::Lose, false, false, false },
    { "tutorial battle", Mode::TUTORIAL, false, Result::None, false, true, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exits.clear();
    playing(c.mode, 2);
    // One repeat of three is done, so a run is in progress, and a case shows whether leaving ends
    // it. The stage and infinite battles end it; the others leave it running.
    DefenceStage::isAutoRepeat = true;
    DefenceStage::autoRepeatCount = 1;
    DefenceStage::autoRepeatMaxCount = 3;
    menu->togglePause();
    menu->gotoMain();
    // A double tap: the infinite battle must still send a single exit, which the comparison with
    // one expected entry checks.
    menu->gotoMain();
    EXPECT_EQ(DefenceMain::result, c.result);
    // The pair is the reward flag and the wave: no reward, wave 1.
    const std::vector<std::pair<int, int>> sent =
        c.exitSent ? std::vector<std::pair<int, int>> { { 0, 1 } }
                   : std::vector<std::pair<int, int>> {};
    EXPECT_EQ(exits, sent);
    EXPECT_EQ(shownMenu(), c.menu);
    EXPECT_EQ(DefenceStage::isRepeatRunning(), !c.runEnds);
    // Leaving restores normal speed, neither the 0 of the pause nor the battle's 2. The tutorial
    // stays paused and is left out.
    if (c.mode != Mode::TUTORIAL) {
      EXPECT_FLOAT_EQ(timeScale(), 1);
    }
  }
}

TEST_F(PopupPauseTest, LeavingInTestModeLoadsTheTestSceneAndSendsNothing) {
  InterDefence::isTestMode = true;
  playing(Mode::INFINITE);
  menu->togglePause();
  menu->gotoMain();
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(DefenceMain::result, Result::None);
  // The scene change needs some frames to complete before the scene can be found.
  frame(5);
  EXPECT_TRUE(engine::Engine::get().findScene("scDefenceTest"));
}

TEST_F(PopupPauseTest, RetryStartsTheStageAgainButNotAnInfiniteFloor) {
  playing(Mode::INFINITE, 2);
  menu->togglePause();
  menu->doRetry();
  // An infinite battle refuses the retry: no request is marked, and it stays paused at scale 0.
  EXPECT_FALSE(DefenceLogic::isRetry);
  EXPECT_FLOAT_EQ(timeScale(), 0);
  EXPECT_EQ(InterDefence::type, Mode::INFINITE);

  playing(Mode::DEFENCE, 2);
  menu->togglePause();
  menu->doRetry();
  EXPECT_TRUE(DefenceLogic::isRetry);
  // Back to 1 although the battle ran at 2, while the state still says Pause.
  EXPECT_FLOAT_EQ(timeScale(), 1);
  // The battle waits for the start's answer.
  EXPECT_EQ(DefenceMain::state, State::Pause);
  EXPECT_TRUE(shownMenu());
}

TEST_F(PopupPauseTest, SwitchesStoreAtOnceAndTheNextMenuShowsThem) {
  playing(Mode::DEFENCE);
  EXPECT_TRUE(menu->bgmOn->activeSelf());
  EXPECT_FALSE(menu->bgmOff->activeSelf());
  // Each method is named after the button that is showing, not after the result: setBgmOn() stores
  // 0 and switches the music off, and setBgmOff() stores 1. The default of -1 tells a missing
  // entry from a stored 0.
  menu->setBgmOn();
  EXPECT_EQ(store().getInt("is_bgm", -1), 0);
  menu->setSoundOn();
  EXPECT_EQ(store().getInt("is_effect", -1), 0);
  menu->setHelpOff();
  EXPECT_TRUE(menu->helpOn->activeSelf());
  EXPECT_FALSE(menu->helpOff->activeSelf());

  // Setting the menu up again reads the stored values, so the switches come up as off.
  playing(Mode::PVP);
  EXPECT_FALSE(menu->bgmOn->activeSelf());
  EXPECT_TRUE(menu->bgmOff->activeSelf());
  EXPECT_FALSE(menu->soundOn->activeSelf());
  EXPECT_TRUE(menu->soundOff->activeSelf());
  EXPECT_FALSE(menu->btnMain->activeSelf());
  menu->setBgmOff();
  EXPECT_EQ(store().getInt("is_bgm", -1), 1);
}

TEST_F(PopupPauseTest, TestButtonsOnlyInTestModeOrOnTheDevServer) {
  struct Case {
    bool testMode;
    const char* server;
    bool allowed;
  };
  for (const Case& c : { Case { false, "live", false }, Case { true, "live", true },
                         Case { false, "dev", true } }) {
    SCOPED_TRACE(std::string(c.server) + (c.testMode ? " test" : ""));
    InterDefence::isTestMode = c.testMode;
    Setting::server_mode = c.server;
    playing(Mode::DEFENCE);
    EXPECT_EQ(menu->tmpTestWin->activeSelf(), c.allowed);
    menu->togglePause();
    // Called even where the button is hidden, because the method has to refuse by itself: the
    // battle then stays paused without a result.
    menu->testWin();
    EXPECT_EQ(DefenceMain::result, c.allowed ? Result::Win : Result::None);
    EXPECT_EQ(DefenceMain::state, c.allowed ? State::Result : State::Pause);
    InterDefence::isTestMode = false;
  }
}

TEST_F(PopupPauseTest, TheAppGoingToTheBackgroundPausesABattleInPlay) {
  BattleModule::install();
  playing(Mode::DEFENCE, 1.5f);
  SceneControl::sceneName = "scDefence";
  engine::Object* root = engine::Object::create("Game");
  // The object stays inactive; the test calls the pause handler itself.
  root->setActive(false);
  Game* game = root->addComponent<Game>();
  game->onApplicationPause(true);
  EXPECT_EQ(DefenceMain::state, State::Pause);
  EXPECT_TRUE(shownMenu());
  game->onApplicationPause(false);
  // Paused already: going to the background again leaves it paused.
  game->onApplicationPause(true);
  EXPECT_EQ(DefenceMain::state, State::Pause);
}

}  // namespace
