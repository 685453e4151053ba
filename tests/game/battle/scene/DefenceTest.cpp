// The battle scene root: its creation in the shipped scene, the timed
// routines it hosts (for the skill effects and the castle volley too), the
// touch camera, the closing fade and the tidy-up.

#include <memory>
#include <string>
#include <vector>

#include "../LaneFixture.h"
#include "SceneRootFixture.h"
#include "battle/scene/DefenceCard.h"
#include "battle/skills/DCastleAttack.h"
#include "battle/skills/DSkillEff.h"
#include "campaign/StageModel.h"
#include "cards/ArmyModel.h"
#include "cards/SkillModel.h"
#include "engine/ui/Image.h"
#include "shell/Game.h"

namespace {

using scenetest::Mode;
using scenetest::State;

// These tests work on the loaded scene, so loadBattleScene comes first in each; the helpers below
// need the unit layer that it provides.
class DefenceTest : public scenetest::SceneRootTest {
protected:
  // Both sides on the loaded scene's lane, the player's castle standing,
  // and a soldier of the player's at x 5.
  std::shared_ptr<DUnit> laneWithASoldier() {
    // Both sides are made anew on each call, so a test may call this in a loop and get a soldier
    // without buffs. The unit layer stays, and with it whatever earlier rounds put there.
    lanetest::newSides();
    DefenceMain::base1->prepare();
    DefenceMain::base2->prepare();
    engine::Object* castle = lanetest::picture(DefenceMain::base1->castlePoint);
    castle->setParent(DefenceMain::unitLayer.get(), true);
    DefenceMain::base1->setCastle(castle);
    DefenceMain::SpineDict["knight"] = lanetest::skeleton();
    auto row = std::make_shared<ArmyModel>();
    row->image = "knight";
    engine::Object* pic = lanetest::picture(5);
    pic->setParent(DefenceMain::unitLayer.get(), true);
    auto u = std::make_shared<DUnit>(row, pic, DefenceMain::base1.get(), DefenceCard(0, 1, 0),
                                     DUnit::UnitType::Unit, false);
    // The army row carries nothing but an image, so the health is set by hand.
    u->hp = u->maxHp = 100;
    DefenceMain::base1->addUnit(u);
    return u;
  }
  // A skill effect that raises the attack of every unit of the player's.
  static std::shared_ptr<DSkillEff> attackBuff() {
    auto s = std::make_shared<SkillModel>();
    s->card_id = 2200;
    s->type = "buff";
    s->effect = "AtkUp";
    s->target = "AllyHead";
    s->target_sub = "all";
    s->image = "powerup";
    s->base_num = 0.5f;
    s->duration = 5;
    return std::make_shared<DSkillEff>(*DefenceMain::base1, s, DefenceCard(s->card_id, 1, 0),
                                       std::shared_ptr<DUnit>());
  }
  static int arrows() {
    int n = 0;
    // Counts by object name among the layer's direct children, including arrows launched earlier
    // in the same test.
    for (const engine::Object* c : DefenceMain::unitLayer->children())
      if (c->name() == "ArrowObject") ++n;
    return n;
  }
};

TEST_F(DefenceTest, ALoadWithoutABattleHandsTheSceneToTheControllerAndPreparesNothing) {
  // The controller's state is static and outlives a scene, so a stale value is planted to show
  // that loading clears it.
  DefenceMain::state = State::Play;  // left over from an earlier battle
  loadBattleScene();
  Defence* root = Defence::instance.get();
  EXPECT_EQ(DefenceMain::mb.get(), root);
  EXPECT_EQ(DefenceMain::state, State::None) << "the controller is reset";
  ASSERT_NE(DefenceMain::stage.get(), nullptr);
  EXPECT_EQ(DefenceMain::stage->name(), "스테이지");
  ASSERT_NE(DefenceMain::unitLayer.get(), nullptr);
  EXPECT_EQ(DefenceMain::unitLayer->name(), "유닛레이어");
  ASSERT_NE(root->go_tuto_fade.get(), nullptr);
  EXPECT_FALSE(root->go_tuto_fade->object()->activeSelf());
  ASSERT_NE(root->go_blizzard.get(), nullptr);
  EXPECT_FALSE(root->go_blizzard->activeSelf());
  frame(5);
  EXPECT_EQ(DefenceMain::state, State::None) << "no battle to prepare";
}

TEST_F(DefenceTest, DelayedRoutinesActOnceTheirTimeHasPassed) {
  loadBattleScene();
  struct Case {
    const char* routine;
    float delay;
    // Frames stepped after the start before it acts (0: inside the start).
    int frames;
  };
  // A delay counts as over once the elapsed time reaches it: 0.04 acts after a single frame of
  // 0.04. Zero and negative delays act within the start itself, before any frame.
  const Case cases[] {
    { "delaySkillTime", 0, 0 },
    { "delayCastleAttack", -1, 0 },
    // Elapsed 0, 0.04, 0.08, then 0.12: the routine's fourth frame.
    { "delaySkillDamage", 0.1f, 3 },
    { "delayCastleAttack", 0.1f, 3 },
    { "delaySkillTime", 0.04f, 1 },
  };
  for (const Case& c : cases) {
    frame(1, 0.04f);
    int ran = 0;
    Defence::startDelayed(c.routine, c.delay, [&ran] { ++ran; });
    int stepped = 0;
    // The limit of ten frames turns a routine that never acts into a failed check instead of an
    // endless loop; the longest case needs three.
    while (ran == 0 && stepped < 10) {
      frame(1, 0.04f);
      ++stepped;
    }
    EXPECT_EQ(ran, 1) << c.routine << " " << c.delay;
    EXPECT_EQ(stepped, c.frames) << c.routine << " " << c.delay;
    // More frames after the action, to show that the routine ends and does not fire again.
    frame(3, 0.04f);
    EXPECT_EQ(ran, 1) << "once";
  }
}

TEST_F(DefenceTest, SkillDelaysAndVolleyArrowsRunOnTheSceneRootAndAPauseHoldsThem) {
  loadBattleScene();
  Defence* root = Defence::instance.get();
  auto soldier = laneWithASoldier();
  DefenceMain::state = State::Play;
  frame(1, 0.04f);
  // The buff and the arrow get the same delay, so they can be checked together at each step.
  attackBuff()->playSkillWithDelay(0.1f);
  DCastleAttack::launchArrow(0, 0.1f);
  EXPECT_TRUE(root->isRoutineRunning("delaySkillTime"));
  EXPECT_TRUE(root->isRoutineRunning("delayCastleAttack"));

  // The pause stops the battle's time, and the delays with it.
  ASSERT_TRUE(BattleUiHooks::get().togglePause);
  BattleUiHooks::get().togglePause();
  ASSERT_EQ(DefenceMain::state, State::Pause);
  // 30 frames of 0.04 are 1.2 s, twelve times the delay. If the routines still counted during the
  // pause, both would have played by now.
  frame(30, 0.04f);
  EXPECT_EQ(soldier->buffList.size(), 0u);
  EXPECT_EQ(arrows(), 0);
  EXPECT_TRUE(root->isRoutineRunning("delaySkillTime"));

  // Elapsed 0.04 before the pause, then 0.08 and 0.12: the third frame of
  // play plays them.
  BattleUiHooks::get().togglePause();
  ASSERT_EQ(DefenceMain::state, State::Play);
  // Both counts are checked on the frame before the action too, so time leaking in from the pause
  // would show as an early effect.
  frame(2, 0.04f);
  EXPECT_EQ(soldier->buffList.size(), 0u);
  EXPECT_EQ(arrows(), 0);
  frame(1, 0.04f);
  EXPECT_EQ(soldier->buffList.size(), 1u);
  EXPECT_EQ(arrows(), 1);
  // A routine that has acted is no longer listed as running, whereas a paused one still was.
  EXPECT_FALSE(root->isRoutineRunning("delaySkillTime"));
  EXPECT_FALSE(root->isRoutineRunning("delayCastleAttack"));
}

TEST_F(DefenceTest, WithoutAnActiveHostADelayedEffectPlaysAtOnce) {
  loadBattleScene();
  engine::Object* off = engine::Object::create("switched off");
  // A component on an inactive object cannot host a routine, so this stands for a host that exists
  // but is of no use.
  off->setActive(false);
  struct Case {
    const char* what;
    engine::Component* host;
  };
  const Case cases[] {
    { "no scene root", nullptr },
    { "a host switched off", off->addComponent<engine::Component>() },
  };
  for (const Case& c : cases) {
    auto soldier = laneWithASoldier();
    // The layer keeps the arrow of the previous round, so the check is on the increase and not on
    // the total.
    const int before = arrows();
    DefenceMain::mb = c.host;
    // The delay is 5 and no frame is stepped before the checks, so the effects can only have come
    // from the calls themselves.
    attackBuff()->playSkillWithDelay(5);
    DCastleAttack::launchArrow(0, 5);
    EXPECT_EQ(soldier->buffList.size(), 1u) << c.what;
    EXPECT_EQ(arrows(), before + 1) << c.what;
  }
  int ran = 0;
  // For a known routine a delay of zero acts within the start, so the name is what makes the
  // difference here.
  Defence::startDelayed("delaySomething", 0, [&ran] { ++ran; });
  EXPECT_EQ(ran, 0) << "an unknown routine runs nothing";
}

TEST_F(DefenceTest, OneFingerPansTwoPinchAndALiftedFingerWaitsForAnEmptyScreen) {
  loadBattleScene();
  engine::Camera* cam = limitedCamera();
  ASSERT_NE(cam, nullptr);
  DefenceMain::state = State::Play;
  engine::Input& in = engine::Input::current();
  const float dt = 1.0f / 60.0f;

  in.touchBegin(0, 100, 0);
  frame();
  // 60 pixels at 1/60 s make one world unit, against the direction of the drag.
  in.touchMove(0, 160, 0);
  frame();
  EXPECT_NEAR(cam->position().x, -60 * dt, 1e-4f) << "dragging right moves the camera left";

  // A second finger: held still, no zoom.
  in.touchBegin(1, 260, 0);
  frame();
  frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
  EXPECT_TRUE(Defence::instance->moveLock);
  in.touchMove(1, 261, 0);  // under 2 pixels
  frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
  // The distance grows from 101 to 161 pixels and the size falls by 2 x 60 x dt, from 5 to 3. The
  // single pixel ignored before is not added: 61 pixels would give 122 dt and miss the tolerance.
  in.touchMove(1, 321, 0);  // spread by 60
  frame();
  EXPECT_NEAR(cam->orthographicSize(), 5 - 120 * dt, 1e-4f) << "spreading zooms in";

  // One finger lifted: the other does not pan while the lock holds.
  const float x = cam->position().x;
  in.touchEnd(1);
  frame();
  // 240 pixels would be a pan of four units, so a lock given up too early could not go unnoticed.
  in.touchMove(0, 400, 0);
  frame();
  EXPECT_FLOAT_EQ(cam->position().x, x);
  // Only when the last finger is up does the lock go; the next touch then pans again, here 60
  // pixels left for one unit right.
  in.touchEnd(0);
  frame();
  frame();
  EXPECT_FALSE(Defence::instance->moveLock);
  in.touchBegin(0, 400, 0);
  frame();
  in.touchMove(0, 340, 0);
  frame();
  EXPECT_NEAR(cam->position().x, x + 60 * dt, 1e-4f);
  in.touchEnd(0);
  frame();

  // Mode 0 never moves the camera by touch.
  InterDefence::type = Mode::TUTORIAL;
  const float before = cam->position().x;
  in.touchBegin(0, 100, 0);
  frame();
  // Outside the tutorial these 100 pixels would move the camera by about 1.67 units.
  in.touchMove(0, 200, 0);
  frame();
  EXPECT_FLOAT_EQ(cam->position().x, before);
}

TEST_F(DefenceTest, TheClosingFadeTakesTwoSecondsThenMarksTheTutorialAndLeaves) {
  loadBattleScene();
  engine::Object* host = engine::Object::create("host");
  SceneControl::m = host->addComponent<engine::Component>();
  InterDefence::onDefence = true;
  Game::clear_tutorial = false;
  // An empty action is set only so that its removal at the end of the fade can be seen.
  SceneControl::enableCallbackEscape([] {});
  ASSERT_TRUE(BattleScreenHooks::get().tutoFadeOut);
  BattleScreenHooks::get().tutoFadeOut();
  engine::Image* cover = Defence::instance->go_tuto_fade.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->object()->activeSelf());
  // 114 of the 120 frames of the fade give an alpha of 1.9 / 2 = 0.95, and nothing may be marked
  // or left yet.
  frame(114);  // 1.9 s
  EXPECT_LT(cover->color().a, 1);
  EXPECT_NEAR(cover->color().a, 0.95f, 0.01f);
  EXPECT_FALSE(Game::clear_tutorial);
  // 121 frames in all, just past two seconds.
  frame(7);
  EXPECT_FLOAT_EQ(cover->color().a, 1);
  EXPECT_TRUE(Game::clear_tutorial);
  EXPECT_FALSE(SceneControl::callbackEscape) << "the dialogue's back action is cleared";
  EXPECT_FALSE(InterDefence::onDefence) << "the way out of the battle has begun";
  // This static pointer refers to a component made by this test, so it is cleared before the test
  // ends.
  SceneControl::m = nullptr;
}

TEST_F(DefenceTest, LeavingTheBattleClearsTheLaneTheCachesAndTheInterface) {
  loadBattleScene();
  int cleared = 0;
  BattleUiHooks::get().clearUI = [&cleared] { ++cleared; };
  engine::Object* unit = engine::Object::create("unit", DefenceMain::unitLayer.get());
  // The handle reads as null once its object is destroyed, where the plain pointer would dangle
  // and could not be checked.
  engine::ObjectHandle kept(unit);
  // An empty entry will do, since only the removal of the entries is checked.
  DefenceMain::SpineDict["knight"] = nullptr;
  InterDefence::onDefence = true;
  ASSERT_TRUE(SceneControl::hooks.battleTeardown);
  SceneControl::hooks.battleTeardown();
  frame();
  EXPECT_FALSE(InterDefence::onDefence);
  EXPECT_EQ(kept.get(), nullptr);
  EXPECT_TRUE(DefenceMain::SpineDict.empty());
  EXPECT_EQ(cleared, 1);
}

TEST_F(DefenceTest, TheStageBannerTextAndTheTestToolsEnd) {
  loadBattleScene();
  std::vector<std::string> texts;
  BattleUiHooks::get().setStageText = [&texts](const std::string& t) { texts.push_back(t); };
  auto row = std::make_shared<StageModel>();
  row->section_id = 3;
  row->idx = 7;
  InterDefence::stageModel = row;
  Defence::instance->defencePrepare();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "3-7 " + row->GetName());
  EXPECT_EQ(DefenceMain::state, State::Prepare) << "the start banner plays first";
  // Waits for the banner for at most 300 frames, five seconds; a banner that never ends fails the
  // next check.
  for (int i = 0; i < 300 && DefenceMain::state != State::Play; ++i) frame();
  EXPECT_EQ(DefenceMain::state, State::Play) << "the banner's end starts play";

  // In the test tool a decided battle goes back to the tool's scene.
  InterDefence::isTestMode = true;
  DefenceMain::state = State::Play;
  DefenceMain::setGameover(DefenceMain::DefenceResult::Win);
  frame(5);
  const engine::Scene* tool = engine::Engine::get().findScene("scDefenceTest");
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->isLoaded());
}

}  // namespace
