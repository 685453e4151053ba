// The frame driver's keys, the castle volley and the pause keys, on a bare
// lane stepped by the engine.

#include <gtest/gtest.h>

#include <vector>

#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "cards/CardModel.h"
#include "engine/core/Input.h"
#include "engine/ui/Camera.h"
#include "shell/GameFocus.h"
#include "shell/SceneControl.h"
#include "tests/game/battle/LaneFixture.h"

namespace {

using namespace lanetest;
using State = DefenceMain::DefenceState;
using engine::Key;

// The driver runs for real while the hooks around it only record: arrows, boosts and pauses are
// counted here instead of having their usual effect. The two covered flags are read when a hook is
// called, so a test can flip them between taps.
class DefenceStageKeysTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    // The input state is shared by the process; it is reset here and in TearDown so that a key
    // left down by one test cannot act in the next.
    engine::Input::current().reset();
    DefenceStage::reset();
    CardData::List<CardModel> rows;
    // Seven cards fill the five hand slots with two to spare. Each costs 1, so spending and the
    // number of cards played stay equal.
    for (int id = 1; id <= 7; ++id) {
      auto row = std::make_shared<CardModel>();
      row->id = id;
      row->type = "army";
      row->grade = 1;
      row->cost = 1;
      rows.push_back(row);
    }
    CardData::setModel(rows);
    std::vector<DefenceCard> cards;
    for (int id = 1; id <= 7; ++id) {
      DefenceCard c(id, 1, 0);
      c.isArmy = true;
      cards.push_back(c);
    }
    DefenceDeck::setDeck(std::move(cards), false);
    left().setCastle(picture(-20));
    // The fraction is there on purpose: the volley test expects 4 x 3 arrows, so 4.9 must count as
    // 4 and not as 5.
    left().castle->stat[Stat::Range] = 4.9f;
    left().castleAtkCoolTime = 10;
    // Enough for five cards and an upgrade, so no key fails for lack of money.
    left().money = 100;
    BattleHooks::get().castleArrow = [this](int i, float delay) {
      arrows.push_back(i);
      delays.push_back(delay);
    };
    BattleUiHooks& ui = BattleUiHooks::get();
    ui.keyBoost = [this] { ++boosts; };
    ui.castleAttackDisabled = [this] { return attackCovered; };
    ui.castleUpgradeDisabled = [this] { return upgradeCovered; };
    GameFocus::hooks.toggleBattlePause = [this] { ++pauses; };
    engine::Object* holder = engine::Object::create("디펜스카메라");
    camera = holder->addComponent<engine::Camera>();
    DefenceMain::camera = camera;
    DefenceMain::state = State::Play;
    DefenceMain::maxTime = 180;
    engine::Object::create("메인")->addComponent<DefenceStage>();
    // Without this frame the first tap of a test would fall together with the driver's start.
    frame();  // the driver starts
  }
  void TearDown() override {
    // The hook captured this fixture, which is gone after the test, so it must not stay installed.
    GameFocus::hooks = {};
    SceneControl::showCharDialogue = false;
    SceneControl::callbackEscape = nullptr;
    engine::Input::current().reset();
    DefenceMain::camera = nullptr;
    LaneTest::TearDown();
  }
  static void frame() { engine::Engine::get().step(1.0f / 60.0f); }
  // The key goes down in one frame and up in the next.
  static void tap(Key k) {
    // Press and release each get a frame of their own, so that a second tap of the same key is
    // seen as a new press.
    engine::Input::current().press(k);
    frame();
    engine::Input::current().release(k);
    frame();
  }
  engine::Camera* camera { nullptr };
  std::vector<int> arrows;
  std::vector<float> delays;
  int boosts { 0 };
  int pauses { 0 };
  bool attackCovered { false };
  bool upgradeCovered { false };
};

TEST_F(DefenceStageKeysTest, EachKeyActsOnceAndACoverStopsItsKey) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(DefenceDeck::getHand(i)) << i;
  const Key hand[] { Key::Q, Key::W, Key::E, Key::R, Key::T };
  // The count is cumulative: after the third key it must be 3. A key acting in both of its frames,
  // or not at all, would put it off at that slot.
  for (int i = 0; i < 5; ++i) {
    tap(hand[i]);
    EXPECT_EQ(DefenceMain::cnt_defence_money, i + 1) << "slot " << i << " played";
  }

  // The covered tap comes first, while the castle is still ready. After the open one the cool-down
  // of 10 would stop the volley by itself and the cover would prove nothing.
  attackCovered = true;
  tap(Key::S);
  EXPECT_TRUE(arrows.empty()) << "the covered volley button";
  attackCovered = false;
  tap(Key::S);
  EXPECT_EQ(arrows.size(), 12u) << "range 4.9: 4 x 3 arrows";
  EXPECT_EQ(DefenceMain::cnt_castle_attack, 1);

  const int level = left().level;
  upgradeCovered = true;
  tap(Key::D);
  EXPECT_EQ(left().level, level);
  upgradeCovered = false;
  tap(Key::D);
  EXPECT_EQ(left().level, level + 1);

  tap(Key::U);
  EXPECT_EQ(boosts, 1);

  // Held arrows move the camera each frame by the fixed step's share.
  const float f = engine::Engine::get().fixedDeltaTime();
  camera->setOrthographicSize(5);
  const float x = camera->position().x;
  engine::Input::current().press(Key::RightArrow);
  frame();
  frame();
  engine::Input::current().release(Key::RightArrow);
  frame();
  // Two held frames make 8 f, which is 4 f each; the frame after the release must add nothing.
  EXPECT_NEAR(camera->position().x, x + 8 * f, 1e-5f);
  engine::Input::current().press(Key::UpArrow);
  frame();
  engine::Input::current().release(Key::UpArrow);
  frame();
  EXPECT_NEAR(camera->orthographicSize(), 5 - 2 * f, 1e-5f);
  EXPECT_EQ(pauses, 0);
}

TEST_F(DefenceStageKeysTest, TheVolleyStartsWithinAFifthOfASecondAndWaitsForItsCoolDown) {
  DefenceStage::doCastleAttack();
  ASSERT_EQ(delays.size(), 12u);
  // One arrow per sixtieth of a second: the first has no delay and the twelfth 11/60, about 0.18
  // s.
  for (std::size_t i = 0; i < delays.size(); ++i)
    EXPECT_FLOAT_EQ(delays[i], static_cast<float>(i) / 60.0f) << i;
  EXPECT_FLOAT_EQ(left().curAtkCool, 10);

  arrows.clear();
  // Even a hundredth of a second left on the cool-down holds back both the manual and the
  // automatic volley.
  left().curAtkCool = 0.01f;
  DefenceStage::doCastleAttack();
  DefenceStage::doCastleAttackAuto();
  EXPECT_TRUE(arrows.empty());
  EXPECT_EQ(DefenceMain::cnt_castle_attack, 1) << "no second count";
}

TEST_F(DefenceStageKeysTest, OnlyPauseKeysActInAWarAndInPause) {
  struct Case {
    const char* name;
    Type mode;
    State state;
    bool gameKeysAct;
    bool pauseKeysAct;
  };
  const Case cases[] {
    { "war", Type::PVP, State::Play, false, true },
    { "paused", Type::DEFENCE, State::Pause, false, true },
    { "tutorial pause", Type::DEFENCE, State::TutorialPause, true, true },
    { "over", Type::DEFENCE, State::Result, false, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterDefence::type = c.mode;
    DefenceMain::state = c.state;
    // The cases share one fixture, so the cool-down and the records are cleared for each.
    // Otherwise an earlier volley could be what keeps a later one from firing.
    left().curAtkCool = 0;
    arrows.clear();
    boosts = pauses = 0;
    const int spent = DefenceMain::cnt_defence_money;
    const float x = camera->position().x;
    for (Key k : { Key::Q, Key::W, Key::E, Key::R, Key::T, Key::S, Key::D, Key::U }) tap(k);
    engine::Input::current().press(Key::LeftArrow);
    frame();
    engine::Input::current().release(Key::LeftArrow);
    frame();
    // One effect is enough for a case whose keys act, while a case whose keys do not act must show
    // none of these.
    const bool acted = DefenceMain::cnt_defence_money != spent || !arrows.empty() || boosts > 0 ||
                       camera->position().x != x;
    EXPECT_EQ(acted, c.gameKeysAct);
    tap(Key::P);
    tap(Key::Escape);
    // P and Escape count one each. The hook only counts and leaves the state alone, so both keys
    // meet the state of the case.
    EXPECT_EQ(pauses, c.pauseKeysAct ? 2 : 0);
  }
}

TEST_F(DefenceStageKeysTest, APauseKeyDuringADialogueRunsItsBackActionInstead) {
  int backs = 0;
  SceneControl::showCharDialogue = true;
  // SetUp left the battle in play, where Escape would otherwise reach the pause hook.
  SceneControl::callbackEscape = [&backs] { ++backs; };
  tap(Key::Escape);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(pauses, 0);
  // With no back action set, the key must not fall through to the pause either.
  SceneControl::callbackEscape = nullptr;
  tap(Key::P);
  EXPECT_EQ(pauses, 0) << "nothing else happens while the dialogue shows";
}

}  // namespace
