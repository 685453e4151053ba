// Whole battles played in the client put together as the runner puts it
// (every part installed, the shipped scenes, a login) against the sample
// world over real HTTP: from the start request to the end request, with
// nothing decided by hand in between. The sample world's stage 1-2 falls to
// its knights within half a minute unless the player's first card comes
// early.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle_ui/DCameraControl.h"
#include "battle_ui/DTutorialControl.h"
#include "battle_ui/DefenceCardObject.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/PvpSkillSlot.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "campaign/MapData.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Screen.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "testing/FrameStepper.h"
#include "testing/LayoutAudit.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using State = DefenceMain::DefenceState;
using Result = DefenceMain::DefenceResult;
using testkit::SampleWorld;
using testkit::StandInAnswer;
using Pairs = testkit::Pairs;

// Starts battles through the same call the client uses, steps frames until the battle state
// changes, and compares the requests the sample server received with the counters the battle kept.
// Server answers, the chosen stage or opponent and the seed must be in place before defenceStart,
// because the start request and the battle's setup read them. From there a test waits for Play,
// acts by key or tap, waits for Result and then reads the end request. Much of this state is
// static, so the teardown resets it for the next test.
class PlayedBattleLoopbackTest : public MainSceneLoopbackTest {
protected:
  void TearDown() override {
    InterDefence::reset();
    DefenceLogic::reset();
    DefenceStage::reset();
    MainSceneLoopbackTest::TearDown();
  }

  // Any number of requests other than one comes back as a single "sent" pair, so the caller's
  // comparison fails and shows the count: two requests give sent = 2. The seq parameter is left
  // out, so the expected lists hold just what the action itself carries.
  Pairs paramsOf(const std::string& action) {
    const auto sent = world.server().requestsTo(action);
    if (sent.size() != 1) return { { "sent", std::to_string(sent.size()) } };
    Pairs out;
    for (const auto& p : sent[0].params)
      if (p.first != "seq") out.push_back(p);
    return out;
  }
  static std::string n(int v) { return std::to_string(v); }
  // Walks the side's linked list and counts every node, whatever its kind. Tests therefore compare
  // with a count taken earlier instead of a fixed number.
  static int units(const DMBase& side) {
    int count = 0;
    for (const DUnit* u = side.headUnit.get(); u; u = u->nextUnit.get()) ++count;
    return count;
  }
  void startStage(int stage, unsigned seed) {
    InterDefence::onDefence = true;
    InterDefence::sectionId = 1;
    InterDefence::sectionIdx = 1;
    InterDefence::stageType = 1;
    InterDefence::defenceType = 1;
    InterDefence::stageIdx = stage;
    // The seed is for the next battle to start, so it has to be set before defenceStart.
    BattleRandom::setNextBattleSeed(seed);
    DefenceLogic::defenceStart(1, 0, 1);
    ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 3000));
  }
  // The key is held for exactly one frame, so the battle sees one press, and it is released before
  // the next frame runs.
  void tap(engine::Key key) {
    engine::Input::current().press(key);
    frame();
    engine::Input::current().release(key);
  }
};

TEST_F(PlayedBattleLoopbackTest, AStageBattleUnderAutoPlayGoesFromItsStartToItsEndRequest) {
  // 1-2 cleared before, so the start banner hands over the auto face.
  world.server().setAnswer("defence/doDefence",
                           StandInAnswer::xml(SampleWorld::stageStartText(2, "110")));
  InterDefence::onDefence = true;
  InterDefence::sectionId = 1;
  InterDefence::sectionIdx = 1;
  InterDefence::stageType = 1;
  InterDefence::defenceType = 1;
  InterDefence::stageIdx = 2;
  BattleRandom::setNextBattleSeed(5);
  DefenceLogic::defenceStart(1, 0, 1);
  ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 3000));
  EXPECT_EQ(paramsOf("defence/doDefence"), (Pairs { { "section_id", "1" },
                                                    { "type", "1" },
                                                    { "idx", "2" },
                                                    { "instant", "0" },
                                                    { "repeatCount", "1" } }));
  EXPECT_EQ(BattleRandom::battleSeed(), 5u);
  ASSERT_TRUE(DefenceMain::base1 && DefenceMain::base2);
  DMBase& own = *DefenceMain::base1;
  // Taken before any card is played; each unit the player adds shows as a step above this count.
  const int castleOnly = units(own);

  // The opening camera move holds card play for 1.5 s. Chapter 1 pays too
  // little to afford a card that early, so the player is given the money.
  own.money = 10;
  // At 1.0 s the hold is still on. The key must then change neither the unit list nor the money
  // counter, although the money is there.
  ASSERT_TRUE(frameUntil([] { return DefenceStage::t >= 1.0f; }, 120));
  EXPECT_TRUE(DCameraControl::isLock());
  tap(engine::Key::Q);
  EXPECT_EQ(units(own), castleOnly);
  EXPECT_EQ(DefenceMain::cnt_defence_money, 0);
  // The wait goes slightly past 1.5 s, so the lock is surely off whatever the length of the last
  // frame.
  ASSERT_TRUE(frameUntil([] { return DefenceStage::t >= 1.55f; }, 60));
  EXPECT_FALSE(DCameraControl::isLock());
  tap(engine::Key::Q);
  EXPECT_EQ(units(own), castleOnly + 1);
  // This counter adds up what the played cards cost; it is kept to show later that the automatic
  // player spent more.
  const int firstCard = DefenceMain::cnt_defence_money;
  EXPECT_GT(firstCard, 0);

  // The player turns auto play on with its face.
  testkit::FrameStepper stepper;
  testkit::UiDriver ui(stepper);
  ASSERT_FALSE(DefenceStage::isAuto);
  // The face on show is the "off" one, and clicking it turns auto play on.
  ASSERT_TRUE(DefenceUI::btnAutoOff && DefenceUI::btnAutoOff->activeInHierarchy());
  ASSERT_TRUE(ui.click("캔버스/상단/auto_button/off")) << ui.lastError();
  EXPECT_TRUE(DefenceStage::isAuto);
  // The choice is written to the key-value store as well as to the flag.
  EXPECT_EQ(engine::KeyValueStore::current().getInt("autodefence"), 1);

  // The limit of 12000 frames is there so that a battle that never ends fails the test instead of
  // hanging it.
  ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Result; }, 200 * 60));
  settle();
  // The early knight carries the day.
  EXPECT_EQ(DefenceMain::result, Result::Win);
  // The last blow may take the castle below zero, so the test is not for exactly 0.
  EXPECT_LE(DefenceMain::base2->castle->hp, 0.0f) << "the enemy castle fell";
  EXPECT_GT(DefenceMain::cnt_defence_money, firstCard) << "the automatic player played on";
  // A side's kill counters count the units that side has lost, so the player's kills are read from
  // the enemy.
  const DMBase& enemy = *DefenceMain::base2;
  const Pairs sent = paramsOf("defence/doDefenceEnd");
  ASSERT_EQ(sent.size(), 13u) << (sent.empty() ? "" : sent[0].first);
  // The quest text is taken from the request itself, so the comparison below checks its key and
  // its place at the end, but not its content.
  const std::string quest = sent.back().second;
  // The order of the parameters is compared too. The remaining time is cut to whole seconds, not
  // rounded: 121.9 is sent as 121.
  EXPECT_EQ(sent, (Pairs { { "section_id", "1" },
                           { "type", "1" },
                           { "idx", "2" },
                           { "result", "1" },
                           { "last_key", "k-1-2" },
                           { "kill_unit", n(enemy.cnt_kill_unit) },
                           { "kill_boss", n(enemy.cnt_kill_boss) },
                           { "cnt_castle_attack", n(DefenceMain::cnt_castle_attack) },
                           { "cnt_defence_money", n(DefenceMain::cnt_defence_money) },
                           { "cnt_use_skill", n(DefenceMain::cnt_use_skill) },
                           { "cnt_event_unit", n(enemy.cnt_event_unit) },
                           { "remainTime", n(static_cast<int>(std::trunc(DefenceMain::maxTime -
                                                                         DefenceMain::curTime))) },
                           { "quest", quest } }));
  EXPECT_GT(enemy.cnt_kill_unit, 0);
  EXPECT_GT(DefenceMain::maxTime - DefenceMain::curTime, 100.0f) << "decided long before the clock";
  EXPECT_EQ(world.server().requestsTo("lord/DoCheckOpenLord").size(), 1u);
  // The win popup may open some time after the state has become Result, so it gets its own wait.
  EXPECT_TRUE(frameUntil([] { return PopupDefenceOver::PopupWin->activeInHierarchy(); }, 600));
}

TEST_F(PlayedBattleLoopbackTest, AStageBattlePlayedOnlyByTapsEndsWithThePlayedCardsCounted) {
  world.server().setAnswer("defence/doDefence",
                           StandInAnswer::xml(SampleWorld::stageStartText(2, "110")));
  startStage(2, 5);
  // Cards are refused while the camera is locked, so the taps start after it.
  ASSERT_TRUE(frameUntil([] { return !DCameraControl::isLock(); }, 300));
  testkit::FrameStepper stepper;
  testkit::UiDriver ui(stepper);

  // Every control the stage shows is the topmost graphic at its centre.
  std::vector<const engine::Object*> controls;
  // Only slots that hold a card with an object on screen are collected; the count of five below
  // makes sure that the whole hand is there.
  for (int slot = 0; slot < DefenceDeck::MAX_HAND; ++slot)
    if (const auto card = DefenceDeck::getHand(slot); card && card->go)
      controls.push_back(card->go.get());
  EXPECT_EQ(controls.size(), 5u);
  for (const engine::ObjectHandle* h : { &DefenceUI::btnCastleAttack, &DefenceUI::btnCastleUpgrade,
                                         &DefenceUI::btnBoost1, &DefenceUI::btnAutoOff })
    controls.push_back(h->get());
  controls.push_back(ui.find("캔버스/상단/일시정지"));
  // A button that takes no taps yet (the volley not ready) still shows
  // uncovered: the topmost graphic at its centre is its own.
  const auto uncovered = [](const engine::Object& o) {
    // An object without a centre on the screen gives no hits and so counts as covered.
    const auto centre = engine::HitTest::screenCenter(o);
    const auto hits = centre ? engine::HitTest::raycastAll(*centre) : std::vector<engine::UiHit> {};
    // The topmost graphic is often a child of the button, such as its picture or caption, so the
    // search climbs from the hit to its parents.
    for (const engine::Object* h = hits.empty() ? nullptr : hits.front().object; h; h = h->parent())
      if (h == &o) return true;
    return false;
  };
  for (const engine::Object* control : controls) {
    ASSERT_NE(control, nullptr);
    std::string why;
    // A refused tap is accepted for one reason only, that the control is not interactable, and
    // then only if nothing lies over it. A control hidden behind another fails.
    EXPECT_TRUE(testkit::UiDriver::tapPoint(*control, &why) ||
                (why.ends_with(": not interactable") && uncovered(*control)))
        << why;
  }

  // Once a battle second: the first card the player can pay, the volley
  // when it is ready, the upgrade when it shows ready; all by taps.
  DMBase& own = *DefenceMain::base1;
  const int castleOnly = units(own);
  int cardsTapped = 0;
  int volleysTapped = 0;
  int lastSecond = -1;
  float paid = 0;
  for (int frames = 0; DefenceMain::state != State::Result && frames < 200 * 60; ++frames) {
    frame();
    // Cutting the battle time to whole seconds lets the code below run once per second, on the
    // first frame of play in which the number changes. Frames in any other state are skipped.
    const int second = static_cast<int>(DefenceStage::t);
    if (DefenceMain::state != State::Play || second == lastSecond) continue;
    lastSecond = second;
    for (int slot = 0; slot < DefenceDeck::MAX_HAND; ++slot) {
      const auto card = DefenceDeck::getHand(slot);
      // An empty slot gives no row, and a card without a row or a view, a locked one and one too
      // dear are all passed over.
      const auto row = card ? CardData::getModel(card->targetId) : nullptr;
      auto* view = card && card->go ? card->go->getComponent<DefenceCardObject>() : nullptr;
      if (!row || !view || view->isLock || own.money < static_cast<float>(row->getCost(true)))
        continue;
      // Units and cost are read before the tap, because playing the card changes the unit list and
      // the hand.
      const int before = units(own);
      const float cost = static_cast<float>(row->getCost(true));
      ASSERT_TRUE(ui.tap(*card->go)) << ui.lastError();
      // The card counts as played only if a unit joined the list. Its cost goes into the sum that
      // the money counter must match at the end.
      if (units(own) > before) ++cardsTapped, paid += cost;
      // At most one card is tapped in a second; after a play the hand and the money are no longer
      // those the loop began with.
      break;
    }
    if (own.curAtkCool <= 0 && DefenceUI::btnCastleAttack->activeInHierarchy()) {
      const int before = DefenceMain::cnt_castle_attack;
      ASSERT_TRUE(ui.tap(*DefenceUI::btnCastleAttack)) << ui.lastError();
      // Adding the difference of the counter means that a tap which fires nothing adds 0.
      volleysTapped += DefenceMain::cnt_castle_attack - before;
      // The captions are looked at once, after the first volley, with a frame in between so the
      // interface can follow the new cooldown.
      if (volleysTapped == 1 && DefenceMain::cnt_castle_attack > before) {
        frame();
        // Cooling down: the preparing caption instead of the ready marker.
        EXPECT_TRUE(DefenceUI::castleAtkPrepareText->activeSelf());
        EXPECT_FALSE(DefenceUI::eff_ReadyArrow->activeSelf());
      }
    }
    if (DefenceUI::eff_readyGold->activeInHierarchy()) ui.tap(*DefenceUI::btnCastleUpgrade);
  }
  ASSERT_EQ(DefenceMain::state, State::Result);
  EXPECT_TRUE(DCameraControl::isLock()) << "the camera swings to the fallen castle";
  settle();
  EXPECT_GT(cardsTapped, 0);
  // Units may have fallen by now, so those still standing and those lost are added before
  // comparing with the start.
  EXPECT_GE(units(own) + own.cnt_kill_unit, castleOnly);
  // Equality shows that no volley was fired other than by a tap.
  EXPECT_EQ(DefenceMain::cnt_castle_attack, volleysTapped);
  EXPECT_GT(volleysTapped, 0) << "the castle button fired the volley";
  const Pairs sent = paramsOf("defence/doDefenceEnd");
  ASSERT_EQ(sent.size(), 13u) << (sent.empty() ? "" : sent[0].first);
  // The volley count is the eighth parameter, index 7, and the money the ninth; the size check
  // above keeps both indexes in range.
  EXPECT_EQ(sent[7],
            (std::pair<std::string, std::string> { "cnt_castle_attack", n(volleysTapped) }));
  // Money for castle upgrades is not added to the sum, so the counter must hold card costs alone.
  // The sum is a float and is turned into a whole number, as the request carries it.
  EXPECT_EQ(sent[8], (std::pair<std::string, std::string> { "cnt_defence_money",
                                                            n(static_cast<int>(paid)) }));
}

TEST_F(PlayedBattleLoopbackTest, DuringALessonTheBackLayerTakesOnlyTheTapsMeantToBeRefused) {
  // The opening tutorial battle, before the player has a name: the skip
  // is offered.
  PlayerData::get()->name.clear();
  InterDefence::onDefence = true;
  InterDefence::sectionId = MapData::tutorialSectionId;
  InterDefence::sectionIdx = 1;
  InterDefence::stageType = 1;
  InterDefence::defenceType = 1;
  InterDefence::stageIdx = 1;
  BattleRandom::setNextBattleSeed(7);
  DefenceLogic::defenceStart(1, 0, 1);
  ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 3000));
  testkit::FrameStepper stepper;
  testkit::UiDriver ui(stepper);
  const engine::Vec2 middle { engine::Screen::width() / 2, engine::Screen::height() / 2 };
  // The step number moves on as soon as a lesson ends, so it alone does not tell that the next
  // lesson has begun; the battle must also be held in TutorialPause.
  auto lesson = [](int step) {
    return DTutorialControl::tutorialStep == step && DefenceMain::state == State::TutorialPause;
  };
  // The two opening lessons end at a touch anywhere.
  for (int step = 1; step <= 2; ++step) {
    ASSERT_TRUE(frameUntil([&] { return lesson(step); }, 600)) << step;
    ui.clickAt(middle);
    EXPECT_EQ(DTutorialControl::tutorialStep, step + 1);
  }
  ASSERT_TRUE(frameUntil([&] { return lesson(3); }, 600));
  // The value -1 stands for no card found. The tutorial itself is asked which card it would
  // accept, so the test does not depend on how the hand was dealt.
  int asked = -1;
  for (int slot = 0; slot < DefenceDeck::MAX_HAND; ++slot)
    if (const auto card = DefenceDeck::getHand(slot);
        card && DTutorialControl::checkNewTutorialUseCard(card->targetId))
      asked = slot;
  ASSERT_GE(asked, 0);
  ASSERT_TRUE(DTutorialControl::back_layer->activeInHierarchy());
  std::string why;
  // All the cards must be reachable through the dark layer, the wrong ones too, since a tap on a
  // wrong card has to arrive to be refused.
  for (int slot = 0; slot < DefenceDeck::MAX_HAND; ++slot)
    EXPECT_TRUE(testkit::UiDriver::tapPoint(*DefenceDeck::getHand(slot)->go, &why)) << why;
  EXPECT_TRUE(testkit::UiDriver::tapPoint(*DefenceUI::btn_tuto_skip, &why)) << why;
  engine::Object* pause = ui.find("캔버스/상단/일시정지");
  ASSERT_NE(pause, nullptr);
  // The pause button lies under the layer, and the reason given must name the object that covers
  // it.
  EXPECT_FALSE(testkit::UiDriver::tapPoint(*pause, &why));
  EXPECT_NE(why.find("튜토리얼암막"), std::string::npos) << why;

  // Another card is refused and the lesson waits; the asked one ends it.
  DMBase& own = *DefenceMain::base1;
  const int before = units(own);
  // The neighbouring slot is taken, going round at the end: in a hand of five, asked slot 4 gives
  // slot 0.
  ASSERT_TRUE(ui.tap(*DefenceDeck::getHand((asked + 1) % DefenceDeck::MAX_HAND)->go));
  EXPECT_TRUE(lesson(3));
  EXPECT_EQ(units(own), before);
  ASSERT_TRUE(ui.tap(*DefenceDeck::getHand(asked)->go));
  EXPECT_EQ(DTutorialControl::tutorialStep, 4);
  EXPECT_EQ(units(own), before + 1);

  // The skip asks first, with the battle held.
  ASSERT_TRUE(ui.click("캔버스/상단/btn_tuto_skip")) << ui.lastError();
  // This is the ordinary Pause and not TutorialPause; the engine's time scale of 0 stops the
  // battle behind the question.
  EXPECT_EQ(DefenceMain::state, State::Pause);
  EXPECT_EQ(engine::Engine::get().timeScale(), 0.0f);
}

TEST_F(PlayedBattleLoopbackTest, ATutorialRowOfASkillCardIsDealtAndCastAsASkillCard) {
  // The combination tutorial's third lesson asks for its row of index 2:
  // here the sample world's skill card.
  auto* rows = CardData::GetTutorialCardModels(1, 1, true);
  ASSERT_NE(rows, nullptr);
  bool changed = false;
  for (const auto& row : *rows)
    if (row && row->index == 2) row->id = 2001, changed = true;
  // Without a row of index 2 nothing would have been replaced, and the rest would run on the usual
  // cards.
  ASSERT_TRUE(changed);
  startStage(1, 7);
  testkit::FrameStepper stepper;
  testkit::UiDriver ui(stepper);
  // The two opening lessons have to be ended by a touch before the third one asks for its card.
  for (int step = 1; step <= 2; ++step) {
    ASSERT_TRUE(frameUntil(
        [&] {
          return DTutorialControl::tutorialStep == step &&
                 DefenceMain::state == State::TutorialPause;
        },
        600));
    ui.clickAt({ engine::Screen::width() / 2, engine::Screen::height() / 2 });
  }
  ASSERT_TRUE(frameUntil(
      [] {
        return DTutorialControl::tutorialStep == 3 && DefenceMain::state == State::TutorialPause;
      },
      600));
  int slot = -1;
  for (int i = 0; i < DefenceDeck::MAX_HAND; ++i)
    if (const auto card = DefenceDeck::getHand(i); card && card->targetId == 2001) {
      slot = i;
      // The card must take its kind from its own id. Dealt as an army because tutorial rows
      // usually are, it could not be cast as a skill.
      EXPECT_FALSE(card->isArmy);
    }
  ASSERT_GE(slot, 0);
  ASSERT_TRUE(ui.tap(*DefenceDeck::getHand(slot)->go)) << ui.lastError();
  // One tap both casts the skill, which raises the counter, and ends the lesson.
  EXPECT_EQ(DefenceMain::cnt_use_skill, 1);
  EXPECT_EQ(DTutorialControl::tutorialStep, 4);
}

TEST_F(PlayedBattleLoopbackTest, ASpawnScriptWithAFaultyLineStartsNoBattle) {
  const auto stage = MapData::getStageModel(1, 1, 2);
  ASSERT_NE(stage, nullptr);
  // The second line's condition lacks its "~".
  stage->gen_script = "@1#1/A1001,1/T,2~-1/#5~7,3,-1\n@2#1/A1002,1/T,20/#9~11,2,-1";
  // The log callback below refers to this local, so it is cleared again before the test ends.
  std::vector<std::string> errors;
  Log::setLogOutput(1);
  Log::callback = [&](const std::string& line) {
    if (line.find("spawn script") != std::string::npos) errors.push_back(line);
  };
  // The stage is chosen by hand here because startStage waits for Play, a state this battle must
  // not reach.
  InterDefence::onDefence = true;
  InterDefence::sectionId = 1;
  InterDefence::sectionIdx = 1;
  InterDefence::stageType = 1;
  InterDefence::defenceType = 1;
  InterDefence::stageIdx = 2;
  DefenceLogic::defenceStart(1, 0, 1);
  // The battle scene has to be entered first. Waiting for scMain alone could succeed before the
  // change of scene had even begun.
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDefence"; }, 3000));
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scMain"; }, 3000));
  Log::callback = nullptr;
  Log::setLogOutput(0);
  EXPECT_NE(DefenceMain::state, State::Play);
  // A battle that never began must not report an end to the server.
  EXPECT_TRUE(world.server().requestsTo("defence/doDefenceEnd").empty());
  ASSERT_FALSE(errors.empty());
  // The number 2 is the faulty line's place in the script, counted from 1.
  EXPECT_NE(errors.front().find("line 2, column "), std::string::npos) << errors.front();
}

TEST_F(PlayedBattleLoopbackTest, APvpBattleStartedAsTheWarPageStartsOneEndsWithTheWarEnd) {
  // As the battle room's challenge starts one.
  InterDefence::targetId = 77;
  DefenceLogic::isRetry = false;
  int enemyFace = -1;
  // The hook already installed is copied into the new one before it is replaced, and is then
  // called from inside it, so the bars are still set up as usual while the test notes the enemy's
  // face.
  BattleUiHooks::get().initBars = [&enemyFace, bars = BattleUiHooks::get().initBars](int p, int e) {
    enemyFace = e;
    if (bars) bars(p, e);
  };
  InterDefence::onDefence = true;
  BattleRandom::setNextBattleSeed(3);
  // A first argument of 2 starts a war: the request goes to war/doWar and the battle's type
  // becomes PVP, where 1 asks for defence/doDefence.
  DefenceLogic::defenceStart(2, 0, 1);
  ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 3000));
  EXPECT_EQ(paramsOf("war/doWar"), (Pairs { { "target_id", "77" } }));
  EXPECT_EQ(InterDefence::type, InterDefence::DefenceType::PVP);
  ASSERT_TRUE(DefenceMain::base1 && DefenceMain::base2);
  EXPECT_EQ(DefenceMain::base1->getUnitCount(), 3);
  EXPECT_EQ(DefenceMain::base2->getUnitCount(), 2);
  EXPECT_EQ(enemyFace, 1001) << "the opponent's main card on their bar";

  ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Result; }, 200 * 60));
  settle();
  const Result result = DefenceMain::result;
  // Any other result would make the choice of the losing side below meaningless.
  ASSERT_TRUE(result == Result::Win || result == Result::Lose);
  // The side left without an army lost.
  EXPECT_EQ((result == Result::Win ? DefenceMain::base2 : DefenceMain::base1)->getUnitCount(), 0);
  // The war key holds a blank and an ampersand, which must arrive unchanged over HTTP. No skill is
  // tapped during the battle, so the count of used skills is 0.
  EXPECT_EQ(
      paramsOf("war/doWarEnd"),
      (Pairs { { "target_id", "77" },
               { "war_key", "wk 77&x" },
               { "type", "1" },
               { "result", n(static_cast<int>(result)) },
               { "last_key", "w-77" },
               { "cnt_use_skill", "0" },
               { "quest", Quest2Data::makeReqQuest2("do_battle", "do_battle_win",
                                                    "do_dungeon_use_skill", "none4", "none5") } }));
  // A war reports its end through its own action and must not send the stage's end request as
  // well.
  EXPECT_EQ(world.server().requestsTo("defence/doDefenceEnd").size(), 0u);
}

// A PvP battle on the screen of a 4:3, a 16:9 and a 19.5:9 device, each
// fitted as the game fits it, from the battle's start: the skill row's rise
// is half the screen it starts on.
class PvpSkillRowTest : public PlayedBattleLoopbackTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
  void TearDown() override {
    // Screen size and fit are shared by the whole program; left changed, they would alter the
    // layout in later tests.
    engine::Screen::setSize(oldWidth, oldHeight);
    Game::matchScreenHeight = false;
    PlayedBattleLoopbackTest::TearDown();
  }
  // These are read when the fixture is built, before the test body sets the device's size, so they
  // hold the size to go back to.
  float oldWidth { engine::Screen::width() };
  float oldHeight { engine::Screen::height() };
};

TEST_P(PvpSkillRowTest, TheSkillRowRisesOntoTheScreenAndIsLaidOut) {
  const auto [deviceWidth, deviceHeight] = GetParam();
  // The device is fitted to a 1280 x 720 design. The fit gives the size to use and whether the
  // canvas follows the height, and both must be set before the battle builds its interface.
  const Game::ScreenFit fit = Game::fitScreen(deviceWidth, deviceHeight, 1280, 720);
  engine::Screen::setSize(float(fit.width), float(fit.height));
  Game::matchScreenHeight = fit.matchHeight;
  // The player's war slots with two skill cards beside the armies.
  std::string answer = SampleWorld::fixtureText("game/war/doWar.xml");
  const std::string empty = "<card><card_id>0</card_id></card>";
  for (const char* skill : { "<card><card_id>2001</card_id><level>2</level><grade>2</grade></card>",
                             "<card><card_id>2002</card_id><level>1</level><grade>1</grade></card>" }) {
    // Each pass finds the first slot still empty. The first skill has replaced its slot's text by
    // then, so the second goes into the next one.
    const std::size_t at = answer.find(empty);
    ASSERT_NE(at, std::string::npos);
    answer.replace(at, empty.size(), skill);
  }
  world.server().setAnswer("war/doWar", StandInAnswer::xml(answer));
  InterDefence::targetId = 77;
  DefenceLogic::isRetry = false;
  InterDefence::onDefence = true;
  BattleRandom::setNextBattleSeed(3);
  DefenceLogic::defenceStart(2, 0, 1);
  ASSERT_TRUE(frameUntil([] { return DefenceMain::state == State::Play; }, 3000));
  ASSERT_EQ(InterDefence::type, InterDefence::DefenceType::PVP);
  // One second of battle leaves the slide time to finish; measured earlier, the row would still be
  // on its way up.
  ASSERT_TRUE(frameUntil([] { return DefenceMain::curTime >= 1.0f; }, 600));

  // Risen with the start banner's slide: every slot a skill card took lies
  // on the screen and takes the pointer at its centre, and nothing of the
  // HUD covers another control.
  engine::Object* row = DefenceUI::pvpBottom.get();
  ASSERT_TRUE(row && row->activeInHierarchy());
  int filled = 0;
  // A slot counts only if it is shown and holds a card, so the two skills must fill two slots and
  // leave the rest out.
  for (const auto& slot : DefenceUI::pvpSkillSlots)
    if (slot && slot->activeInHierarchy() && slot->getComponent<PvpSkillSlot>()->curCard) ++filled;
  EXPECT_EQ(filled, 2);
  engine::Object* hud = engine::Engine::get().findScene("scDefence")->tryFind("캔버스");
  ASSERT_NE(hud, nullptr);
  // The audit describes what it finds wrong as text, so an empty string means that no control is
  // covered or off the screen.
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(hud)), "");
  // Where the slide ends, in the canvas's units from the screen's edges:
  // the top bar over the whole screen, the row's lower edge 15 above the
  // bottom (its rise is half the screen and 14).
  const auto* canvas = hud->getComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Dividing pixels by the scale factor gives canvas units, so the same expected distances hold on
  // all three devices.
  const float unit = canvas->scaleFactor();
  // Returns the gap below the object and the gap above it. On a screen 720 high with a factor of
  // 1, a rectangle from 15 to 100 gives 15 and 620.
  const auto edges = [canvas, unit](const engine::Object& o) {
    const engine::Rect r = o.worldRect();
    const engine::Vec2 low = canvas->worldToScreen({ r.x, r.y, 0 });
    const engine::Vec2 high = canvas->worldToScreen({ r.x + r.width, r.y + r.height, 0 });
    return std::pair { low.y / unit, (engine::Screen::height() - high.y) / unit };
  };
  // Both gaps being 0 means that the bar's rectangle spans the full height of the screen.
  const auto [barBelow, barAbove] = edges(*DefenceUI::upperUI.get());
  EXPECT_NEAR(barBelow, 0, 0.5f);
  EXPECT_NEAR(barAbove, 0, 0.5f);
  EXPECT_NEAR(edges(*row).first, 15, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Devices, PvpSkillRowTest,
                         ::testing::Values(std::pair { 1024, 768 }, std::pair { 1920, 1080 },
                                           std::pair { 2340, 1080 }));

}  // namespace
