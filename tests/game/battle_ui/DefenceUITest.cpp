/*
 * Drives the battle interface on the battle scene and checks its clock, speed and auto controls,
 * castle buttons, tutorial skip and banners. The widgets, the battle speed and the auto flag are
 * static state shared by the whole interface, so a test sets the mode, stored settings or castle
 * values first, has the interface prepared, and then calls an update or a button handler. Results
 * are read back from the widgets, the engine's time scale and the settings store. Preparing again
 * stands for the start of another battle and has to drop what the last one left behind. Effects
 * that end by themselves are checked by letting engine time run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleUiFixture.h"
#include "battle/scene/WaveLogic.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "shell/L.h"

namespace {

using uitest::BattleUiTest;
using Mode = InterDefence::DefenceType;

class DefenceUIClockTest : public BattleUiTest {};

// The clock shows whole seconds, rounded down: 179.99 reads "02:59". Notices belong to the seconds
// 90, 60 and 30 and digits to the last ten seconds.
TEST_F(DefenceUIClockTest, ClockNoticesAndCountDown) {
  prepared();
  struct Case {
    float time;
    const char* clock;
    bool notice;
    int countDown;  // -1: none
  };
  // The order matters, because an update reacts to a change of the whole second. 90.4 raises the
  // notice, and 90.1 is still second 90 and does not raise it again. Going from 31.2 to 29.8 skips
  // second 30 and gives no notice; the following 30.0 does.
  const std::vector<Case> cases {
    { 180.0f, "03:00", false, -1 }, { 179.99f, "02:59", false, -1 }, { 90.4f, "01:30", true, -1 },
    { 90.1f, "01:30", false, -1 },  { 60.9f, "01:00", true, -1 },    { 31.2f, "00:31", false, -1 },
    { 29.8f, "00:29", false, -1 },  { 30.0f, "00:30", true, -1 },    { 10.0f, "00:10", false, 10 },
    { 9.5f, "00:09", false, 9 },
  };
  for (const Case& c : cases) {
    // Both are switched off by hand, so whatever shows afterwards was switched on by this one
    // update.
    DefenceUI::remainTimeNotice.get()->setActive(false);
    DefenceUI::countDownObject.get()->setActive(false);
    DefenceUI::updateTime(c.time);
    EXPECT_EQ(text(DefenceUI::timeText), c.clock) << c.time;
    EXPECT_EQ(shown(DefenceUI::remainTimeNotice), c.notice) << c.time;
    EXPECT_EQ(shown(DefenceUI::countDownObject), c.countDown >= 0) << c.time;
    if (c.countDown >= 0) {
      auto* raw = DefenceUI::countDownObject.get()->getComponent<engine::RawImage>();
      EXPECT_EQ(raw->texture(),
                engine::Resources::texture("Defence/Count/" + std::to_string(c.countDown)));
      // The comparison above would also hold if neither side had a picture; this rules that out.
      EXPECT_TRUE(raw->hasTexture());
    }
  }
  EXPECT_TRUE(shown(DefenceUI::timeWarning));
  // The notice and the digit hide themselves on the scaled clock.
  DefenceUI::updateTime(30.0f - 0.5f);
  // The last digit was put up at 9.5 s. Within a second of engine time it must be gone, without
  // any further countdown update.
  seconds(1.0f);
  EXPECT_FALSE(shown(DefenceUI::countDownObject));
}

// Objective 2, holding out for the given time, gives no warning either, although its clock runs
// down like the others. The PvP case shows that the objective decides and not the mode.
TEST_F(DefenceUIClockTest, TimeOutWarningByObjectiveNotByMode) {
  struct Case {
    Mode mode;
    int objective;
    bool warns;
  };
  // An objective outside 1 to 5 never times out, so nothing counts down.
  for (const Case& c : { Case { Mode::DEFENCE, 2, false }, Case { Mode::PVP, 1, true },
                         Case { Mode::DEFENCE, 5, true }, Case { Mode::DEFENCE, 0, false },
                         Case { Mode::DEFENCE, 6, false } }) {
    InterDefence::type = c.mode;
    InterDefence::defenceType = c.objective;
    // The scene is loaded once and then kept. The last two cases follow ones that did warn, so
    // they also check that prepare() takes the old warning and digit down.
    if (!DefenceUI::instance.get()) loadBattleScene();
    DefenceUI::prepare();
    // Steps of a quarter second visit every whole second from 12 down to 0. No engine frame runs
    // in between, so a digit that was put up is still there for the check.
    for (float t = 12.0f; t > 0; t -= 0.25f) DefenceUI::updateTime(t);
    EXPECT_EQ(shown(DefenceUI::timeWarning), c.warns) << c.objective;
    EXPECT_EQ(shown(DefenceUI::countDownObject), c.warns) << c.objective;
  }
}

// 100.2 and 100.7 are the same whole second, and the text is written only when that second
// changes. If prepare() kept the second drawn last, the new battle would go on showing "stale".
TEST_F(DefenceUIClockTest, EachBattleDrawsItsFirstSecond) {
  prepared();
  DefenceUI::updateTime(100.2f);
  DefenceUI::prepare();
  uiparts::setText(DefenceUI::timeText, "stale");
  DefenceUI::updateTime(100.7f);
  EXPECT_EQ(text(DefenceUI::timeText), "01:40");
}

TEST_F(DefenceUIClockTest, MissingObjectsAreSkipped) {
  loadBattleScene();
  engine::destroy(engine::Engine::get().tryFind("캔버스/상단/시간 표시"));
  engine::destroy(engine::Engine::get().tryFind("캔버스/상단/남은시간"));
  engine::destroy(engine::Engine::get().tryFind("캔버스/상단/카운트다운"));
  // Destruction takes effect at the end of the frame, so this step is needed before prepare()
  // looks for the widgets.
  frame();
  DefenceUI::prepare();
  EXPECT_FALSE(DefenceUI::timeText.get());
  DefenceUI::updateTime(30.0f);
  DefenceUI::updateTime(5.0f);
  // Lets the time pass in which a notice or digit would hide itself, to show that this step copes
  // with the missing objects too.
  seconds(3.0f);
  EXPECT_TRUE(shown(DefenceUI::timeWarning));
}

class DefenceUISpeedTest : public BattleUiTest {
protected:
  // Dereferences the instance directly, so the battle scene must be loaded before this is called.
  DefenceUI& ui() { return *DefenceUI::instance.get(); }
};

TEST_F(DefenceUISpeedTest, StoredSpeedAndAutoAreRestoredPerMode) {
  struct Case {
    Mode mode;
    int boost, boostTower, autoOn;
    bool repeat;
    float speed;
    bool isAuto;
    // What the store holds after the restore. It shows whether a bad value was corrected and
    // whether a forced setting was written back.
    int storedBoost, storedTower, storedAuto;  // after the restore
  };
  // Stored steps 0, 1 and 2 stand for x1, x1.5 and x2. Values outside are pulled to the nearest
  // step and written back: 5 becomes 2, -1 becomes 0. Tower battles read their own key, so 2 and 1
  // give x1.5 there. PvP runs at x1 without auto whatever is stored, and leaves the stored values
  // alone.
  const std::vector<Case> cases {
    { Mode::DEFENCE, 5, 0, 1, false, 2.0f, true, 2, 0, 1 },
    { Mode::DEFENCE, -1, 0, 0, false, 1.0f, false, 0, 0, 0 },
    { Mode::DEFENCE, 1, 2, 0, false, 1.5f, false, 1, 2, 0 },
    // A running repeat forces auto at x2 and stores nothing.
    { Mode::DEFENCE, 0, 0, 0, true, 2.0f, true, 0, 0, 0 },
    { Mode::TOWER, 2, 1, 0, false, 1.5f, false, 2, 1, 0 },
    { Mode::PVP, 2, 0, 1, false, 1.0f, false, 2, 0, 1 },
    // The infinite dungeon's repeat goes through the x2 handler, which stores.
    { Mode::INFINITE, 0, 0, 0, true, 2.0f, true, 2, 0, 0 },
  };
  loadBattleScene();
  for (const Case& c : cases) {
    store().setInt("boostdefence", c.boost);
    store().setInt("boosttower", c.boostTower);
    store().setInt("autodefence", c.autoOn);
    DefenceStage::isAutoRepeat = c.repeat;
    // A repeat is running while the count is below its maximum, here 0 of 3.
    DefenceStage::autoRepeatCount = 0;
    DefenceStage::autoRepeatMaxCount = c.repeat ? 3 : 0;
    InterDefence::type = c.mode;
    DefenceUI::prepare();
    // In a stage battle the stored speed and auto come back through these two calls; in the other
    // modes prepare() alone is enough.
    if (c.mode == Mode::DEFENCE) {
      DefenceUI::setBoostBtn(true);
      DefenceUI::setAutoBtn(true);
    }
    const std::string label = std::to_string(static_cast<int>(c.mode)) + "/" +
                              std::to_string(c.boost) + (c.repeat ? " repeat" : "");
    EXPECT_FLOAT_EQ(DefenceStage::timeScale, c.speed) << label;
    EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), c.speed) << label;
    EXPECT_EQ(DefenceStage::isAuto, c.isAuto) << label;
    EXPECT_EQ(store().getInt("boostdefence"), c.storedBoost) << label;
    EXPECT_EQ(store().getInt("boosttower"), c.storedTower) << label;
    EXPECT_EQ(store().getInt("autodefence"), c.storedAuto) << label;
    EXPECT_EQ(shown(DefenceUI::btnAutoRepeat), c.repeat) << label;
  }
}

// The key goes round: x1, x1.5, x2 and back to x1. Each step is stored under the key of the
// current mode only.
TEST_F(DefenceUISpeedTest, SpeedKeyStepsTheShownGroupOnly) {
  loadBattleScene();
  DefenceUI::prepare();
  DefenceUI::setBoostBtn(true);
  DefenceUI::setAutoBtn(true);
  for (float want : { 1.5f, 2.0f, 1.0f }) {
    DefenceUI::KeyBoostBtn();
    EXPECT_FLOAT_EQ(DefenceStage::timeScale, want);
  }
  // Back at x1, only the face for x1 may show.
  EXPECT_TRUE(shown(DefenceUI::btnBoost1));
  EXPECT_FALSE(shown(DefenceUI::btnBoost2));
  EXPECT_FALSE(shown(DefenceUI::btnBoostOff));
  EXPECT_EQ(store().getInt("boostdefence"), 0);

  // 7 is not a valid step, so it would not survive a restore or a key press that touched the stage
  // battle's key. Finding it unchanged at the end proves that the tower battle used only its own.
  store().setInt("boostdefence", 7);
  InterDefence::type = Mode::TOWER;
  DefenceUI::prepare();
  DefenceUI::KeyBoostBtn();
  EXPECT_FLOAT_EQ(DefenceStage::timeScale, 1.5f);
  EXPECT_EQ(store().getInt("boosttower"), 1);
  EXPECT_EQ(store().getInt("boostdefence"), 7);

  // A banner that passes false leaves both controls hidden at x1.
  InterDefence::type = Mode::DEFENCE;
  DefenceUI::prepare();
  DefenceUI::setBoostBtn(false);
  DefenceUI::setAutoBtn(false);
  EXPECT_FALSE(shown(DefenceUI::boostButtons));
  EXPECT_FALSE(shown(DefenceUI::btnAuto));
  EXPECT_FLOAT_EQ(DefenceStage::timeScale, 1.0f);
  EXPECT_FALSE(DefenceStage::isAuto);
}

TEST_F(DefenceUISpeedTest, AutoFaceButtonsAreBoundInTheScene) {
  prepared();
  DefenceUI::setBoostBtn(true);
  DefenceUI::setAutoBtn(true);
  // Clicks go through the Button components and not the handlers, so a binding missing from the
  // scene fails here.
  auto* off = DefenceUI::btnAutoOff.get()->getComponent<engine::Button>();
  ASSERT_TRUE(off);
  off->click();
  EXPECT_TRUE(DefenceStage::isAuto);
  EXPECT_EQ(store().getInt("autodefence"), 1);
  // Clicking the face of the current speed moves on to the next: from x1 to x1.5.
  DefenceUI::btnBoost1.get()->getComponent<engine::Button>()->click();
  EXPECT_FLOAT_EQ(DefenceStage::timeScale, 1.5f);
}

TEST_F(DefenceUISpeedTest, RepeatQuestionAnswers) {
  prepared();
  DefenceStage::isAutoRepeat = true;
  DefenceStage::autoRepeatMaxCount = 3;
  DefenceUI::setBoostBtn(true);
  DefenceUI::setAutoBtn(true);
  // Picks x1.5 so that continuing can be told apart from falling back to x1 or to the x2 of a
  // repeat.
  ui().boostMode1_On();
  ui().onClickAutoRepeat();
  // The question stops the engine's clock, but the chosen speed is remembered for the answer.
  EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), 0.0f);
  ui().RepeatContinue();
  EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), 1.5f);
  EXPECT_TRUE(DefenceStage::isRepeatRunning());

  ui().onClickAutoRepeat();
  ui().RepeatEnd();
  EXPECT_FALSE(DefenceStage::isRepeatRunning());
  // Ending the repeat raises the count to its maximum, and that is what makes isRepeatRunning()
  // false.
  EXPECT_EQ(DefenceStage::autoRepeatCount, 3);
  // The battle in progress keeps auto and x2. Unlike while the repeat was running, both are now
  // stored as the player's own settings.
  EXPECT_TRUE(DefenceStage::isAuto);
  EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), 2.0f);
  EXPECT_EQ(store().getInt("autodefence"), 1);
  EXPECT_EQ(store().getInt("boostdefence"), 2);
  EXPECT_FALSE(shown(DefenceUI::btnAutoRepeat));
}

TEST_F(DefenceUISpeedTest, TutorialSkipFadesOutOnce) {
  prepared();
  EXPECT_TRUE(shown(DefenceUI::btn_tuto_skip));  // no player name yet
  int fades = 0;
  BattleScreenHooks::get().tutoFadeOut = [&] { ++fades; };
  // The second round pauses and resumes just like the first, but the fade-out must not be
  // requested again.
  for (int i = 0; i < 2; ++i) {
    ui().onClickTutorialSkip();
    EXPECT_TRUE(DefenceMain::checkDefenceState(DefenceMain::DefenceState::Pause));
    EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), 0.0f);
    ui().skipTutorial();
    EXPECT_TRUE(DefenceMain::checkDefenceState(DefenceMain::DefenceState::Play));
    EXPECT_FLOAT_EQ(engine::Engine::get().timeScale(), 1.0f);
  }
  EXPECT_EQ(fades, 1);

  InterDefence::isTestMode = true;
  // Test mode alone is enough to take the skip button away.
  DefenceUI::prepare();
  EXPECT_FALSE(shown(DefenceUI::btn_tuto_skip));
  EXPECT_EQ(store().getInt("autodefence"), 1);
}

}  // namespace

namespace {

class DefenceUICastleTest : public uitest::BattleUiTest {};

TEST_F(DefenceUICastleTest, UpgradeReadyAndCastleAttackState) {
  prepared();
  DMBase& side = *DefenceMain::base1;
  // Level 1 pays the first entry, so 10 money is ready and 9 is not. Level 2 would cost 20, which
  // the cap of 10 puts out of reach even with 50 money.
  side.upgradeCost = { 10, 20, 30 };
  side.maxLevel = 3;
  struct Case {
    int level;
    float money;
    bool ready;
  };
  // The cap is 10: a cost above it is never ready, nor is the top level.
  for (const Case& c : { Case { 1, 10, true }, Case { 1, 9, false }, Case { 2, 50, false },
                         Case { 3, 99, false } }) {
    side.level = c.level;
    side.money = c.money;
    DefenceUI::checkUpgrade(side);
    EXPECT_EQ(shown(DefenceUI::eff_readyGold), c.ready) << c.level << "/" << c.money;
    EXPECT_EQ(shown(DefenceUI::eff_readyGoldGauge), c.ready) << c.level << "/" << c.money;
  }
  // Records what the castle range was told. Reading back() below relies on the very first check
  // calling the hook, since the list starts out empty.
  std::vector<bool> range;
  BattleScreenHooks::get().showCastleRange = [&](bool on) { range.push_back(on); };
  struct Cool {
    float cur, full;
    bool cooling;
  };
  auto* button = DefenceUI::btnCastleAttack.get()->getComponent<engine::Button>();
  // A remaining time of zero or less means ready, and so does a full time of 0, where there is no
  // length to take a share of.
  for (const Cool& c : { Cool { 30, 60, true }, Cool { 0, 60, false }, Cool { -1, 60, false },
                         Cool { 5, 0, false } }) {
    side.curAtkCool = c.cur;
    side.castleAtkCoolTime = c.full;
    DefenceUI::checkCastleAttack(side);
    EXPECT_EQ(shown(DefenceUI::castleAttackCooltime), c.cooling) << c.cur << "/" << c.full;
    EXPECT_EQ(button->isInteractable(), !c.cooling) << c.cur << "/" << c.full;
    EXPECT_EQ(range.back(), !c.cooling);
  }
  // The cover is filled by the share of the wait that is left: 15 of 60 seconds gives 0.25.
  side.curAtkCool = 15;
  side.castleAtkCoolTime = 60;
  DefenceUI::checkCastleAttack(side);
  EXPECT_FLOAT_EQ(
      DefenceUI::castleAttackCooltime.get()->getComponent<engine::Image>()->fillAmount(), 0.25f);
}

// The button and the cool-down cover are kept between frames: a battle
// that points the interface at other objects (or loses the widget) is
// served by the new ones, never by those of the last battle.
TEST_F(DefenceUICastleTest, CastleAttackFollowsReplacedWidgets) {
  prepared();
  DMBase& side = *DefenceMain::base1;
  side.castleAtkCoolTime = 60;
  side.curAtkCool = 30;
  // This first check makes the interface find and keep the scene's own button and cover, which the
  // rest of the test then replaces.
  DefenceUI::checkCastleAttack(side);
  engine::Object* oldButton = DefenceUI::btnCastleAttack.get();
  ASSERT_TRUE(oldButton);
  EXPECT_FALSE(oldButton->getComponent<engine::Button>()->isInteractable());

  engine::Object* button = engine::Object::create("other button");
  auto* other = button->addComponent<engine::Button>();
  engine::Object* cover = engine::Object::create("other cover");
  auto* fill = cover->addComponent<engine::Image>();
  // Only the handles change, with no prepare() in between, so the next check has to notice the new
  // objects by itself.
  DefenceUI::btnCastleAttack = button;
  DefenceUI::castleAttackCooltime = cover;
  side.curAtkCool = 15;
  DefenceUI::checkCastleAttack(side);
  EXPECT_FALSE(other->isInteractable());
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  side.curAtkCool = 0;
  DefenceUI::checkCastleAttack(side);
  EXPECT_TRUE(other->isInteractable());
  EXPECT_FALSE(cover->activeSelf());

  // A widget destroyed and put back is found again.
  engine::destroy(fill);
  // The old image is really gone only after this frame; adding the new one earlier would leave two
  // on the object.
  frame();
  auto* again = cover->addComponent<engine::Image>();
  // 45 of 60 seconds are left, so the new image must be filled to 0.75 and the cover, hidden a
  // moment ago, must show again.
  side.curAtkCool = 45;
  DefenceUI::checkCastleAttack(side);
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FLOAT_EQ(again->fillAmount(), 0.75f);
}

TEST_F(DefenceUICastleTest, WaveBannerDigits) {
  // Set before the scene is prepared, because in this mode the banner shows the wave number.
  InterDefence::type = InterDefence::DefenceType::INFINITE;
  prepared();
  // Wave 7 uses the units digit alone and hides the tens. Wave 12 shows both: 12 % 10 gives the 2,
  // and the tens picture is the 1.
  for (int wave : { 7, 12 }) {
    WaveLogic::setCurWave(wave);
    DefenceUI::showSubmissionText();
    EXPECT_EQ(shown(DefenceUI::tensDigits), wave > 9) << wave;
    auto sprite = [](const engine::ObjectHandle& h) {
      return h.get()->getComponent<engine::Image>()->sprite();
    };
    EXPECT_EQ(sprite(DefenceUI::unitsDigits),
              engine::Resources::sprite("Defence/Font/WaveFont/" + std::to_string(wave % 10)));
    if (wave > 9) {
      EXPECT_EQ(sprite(DefenceUI::tensDigits),
                engine::Resources::sprite("Defence/Font/WaveFont/1"));
    }
  }
  DefenceUI::playWaveSubmissionText();
  EXPECT_TRUE(shown(DefenceUI::backWaveText));
  // The banner takes itself down; just over two seconds are enough for it.
  seconds(2.1f);
  EXPECT_FALSE(shown(DefenceUI::backWaveText));
}

}  // namespace

namespace {

class DefenceUIObjectiveTest : public uitest::BattleUiTest {
protected:
  void TearDown() override {
    // The test loads its own texts into the shared table, so they are dropped again before the
    // next test.
    L::reset();
    uitest::BattleUiTest::TearDown();
  }
};

TEST_F(DefenceUIObjectiveTest, ObjectiveTextByTypeAndTime) {
  // Short unit names make the time format visible. A part that is zero is left out: 180 s is "3m",
  // 45 s is "45s" and 90 s is "1m30s". In the kill text $1 is the required count and $0 the time.
  L::procData(
      "ID_COMMON_CONST_MSG_MIN_TITLE,m\nID_COMMON_CONST_MSG_SEC_TITLE,s\n"
      "ID_DEFENCE_SUBMISSION_MSG_MODE_1,break in $0\nID_DEFENCE_SUBMISSION_MSG_MODE_2,hold $0\n"
      "ID_DEFENCE_SUBMISSION_MSG_MODE_3,kill $1 in $0\nID_DEFENCE_SUBMISSION_MSG_MODE_5,boss");
  DefenceMain::reqKillCount = 40;
  struct Case {
    int objective;
    float maxTime;
    const char* text;
  };
  // Objectives 4 and 9 have no text of their own and give an empty string.
  for (const Case& c : { Case { 1, 180, "break in 3m" }, Case { 2, 90, "hold 1m30s" },
                         Case { 3, 45, "kill 40 in 45s" }, Case { 5, 90, "boss" },
                         Case { 4, 90, "" }, Case { 9, 90, "" } }) {
    InterDefence::defenceType = c.objective;
    DefenceMain::maxTime = c.maxTime;
    EXPECT_EQ(DefenceUI::getSubmissionText(), c.text) << c.objective;
  }
  // The banner: shown 0.5 s after the start banner ends, gone about 2.6 s later.
  prepared();
  // The loop above ended with objective 9 and 90 seconds, so both values are set again for the
  // banner.
  InterDefence::defenceType = 1;
  DefenceMain::maxTime = 180;
  DefenceUI::showSubmissionText();
  // Just past the half-second delay, so the banner has only now come up.
  seconds(0.6f);
  EXPECT_EQ(text(DefenceUI::smTextObject), "break in 3m");
  EXPECT_EQ(text(DefenceUI::defenceModeText), "break in 3m");
  EXPECT_TRUE(shown(DefenceUI::smBgObject));
  // Brings the total to 3.1 s, which is the 0.5 s delay plus the 2.6 s the banner lasts.
  seconds(2.5f);
  EXPECT_FALSE(shown(DefenceUI::smTextObject));
  EXPECT_FALSE(shown(DefenceUI::smBgObject));
}

}  // namespace
