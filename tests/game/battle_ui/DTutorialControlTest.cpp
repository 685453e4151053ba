// The tutorial battle's lessons on the shipped battle scene, played as the
// battle drives them: the schedule on the tutorial clock (which stands still
// during a step), the awaited actions, the money each card step hands out,
// the camera locks, the mirrored opening spawns, the back key, and the
// combination tutorial's steps at the next whole second.

#include "battle_ui/DTutorialControl.h"

#include <memory>
#include <string>
#include <vector>

#include "BattleUiFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/units/DefenceObject.h"
#include "battle_ui/DCameraControl.h"
#include "battle_ui/PopupPause.h"
#include "campaign/MapData.h"
#include "cards/ArmyModel.h"
#include "cards/CardModel.h"
#include "cards/TutorialCardModel.h"
#include "engine/core/Input.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"
#include "tests/game/battle/LaneFixture.h"

namespace {

using Action = DTutorialControl::ActionType;
using State = DefenceMain::DefenceState;

constexpr const char* kWindow = "캔버스/하단부모/하단/튜토리얼창";

// Ally rows of index i hold card 1000 + i costing i (index 5 costs 5 and
// is asked first); the enemy row of index 1 is an army card, 2 to 5 are
// missing.
void tutorialRows(int section, int stage) {
  std::vector<std::shared_ptr<CardModel>> cards;
  std::vector<std::shared_ptr<TutorialCardModel>> rows;
  for (int i = 1; i <= 5; ++i) {
    auto c = std::make_shared<CardModel>();
    c->id = 1000 + i;
    c->type = "army";
    c->cost = i;
    c->grade = 1;
    cards.push_back(c);
    auto r = std::make_shared<TutorialCardModel>();
    r->section_id = section;
    r->stage_idx = stage;
    r->card_type = "ally";
    r->id = c->id;
    r->level = 1;
    r->index = i;
    rows.push_back(r);
  }
  auto enemyCard = std::make_shared<CardModel>();
  enemyCard->id = 2001;
  enemyCard->type = "army";
  enemyCard->grade = 1;
  cards.push_back(enemyCard);
  auto enemy = std::make_shared<TutorialCardModel>();
  enemy->section_id = section;
  enemy->stage_idx = stage;
  enemy->card_type = "enemy";
  enemy->id = 2001;
  enemy->level = 1;
  enemy->index = 1;
  rows.push_back(enemy);
  CardData::setModel(cards);
  CardData::SetTutorialCardModel(rows);
  auto army = std::make_shared<ArmyModel>();
  army->card_id = 2001;
  army->image = "knight";
  army->type = "sword";
  CardData::setArmyModel({ army });
}

class DTutorialControlTest : public uitest::BattleUiTest {
protected:
  void SetUp() override {
    BattleUiTest::SetUp();
    BattleModule::install();
    BattleUiModule::install();
    lanetest::defenceBase(lanetest::standardBase());
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::base1->oppo = DefenceMain::base2;
    DefenceMain::base2->oppo = DefenceMain::base1;
    BattleUiHooks::get().maxCameraX = [] { return 30.0f; };
    L::dict = L::Dict { { "ID_DEFENCE_NEW_TUTORIAL_MSG_100001_1_3", "Play the knight" } };
    loadBattleScene();
    DefenceUI::prepare();
    DefenceMain::base1->prepare();
    DefenceMain::base2->prepare();
    engine::Object* stage = uiparts::find("스테이지");
    DefenceObject::prepare(stage, stage ? stage->findChild("유닛레이어") : nullptr);
    DefenceMain::SpineDict["knight"] = lanetest::skeleton();
    BattleRandom::seed(7);
  }
  void TearDown() override {
    SceneControl::disableCallbackEscape();
    L::dict.reset();
    BattleUiTest::TearDown();
  }

  void start(int section, int stage) {
    InterDefence::type = InterDefence::DefenceType::DEFENCE;
    InterDefence::isTutorial = true;
    InterDefence::sectionId = section;
    InterDefence::stageIdx = stage;
    tutorialRows(section, stage);
    DefenceMain::setDefenceState(State::Play);
    BattleUiHooks::get().initPause();
    BattleUiHooks::get().initTutorial();
    window = uiparts::find(kWindow);
  }
  // One frame as the battle runs it: the tutorial clock only while playing.
  void tick() {
    if (DefenceMain::checkDefenceState(State::Play)) BattleUiHooks::get().updateTutorial(kDt);
    frame();
  }
  // Plays until the next step shows; the tutorial second it showed at.
  int untilStep(int limitSeconds = 60) {
    for (int i = 0; i < limitSeconds * 60; ++i) {
      tick();
      if (DefenceMain::checkDefenceState(State::TutorialPause)) return DTutorialControl::timeInt;
    }
    return -1;
  }
  // Answers the current step as a player would, after reading for a while.
  void answer() {
    frame(180);
    ASSERT_TRUE(DefenceMain::checkDefenceState(State::TutorialPause));
    BattleUiHooks& ui = BattleUiHooks::get();
    switch (DTutorialControl::actionType) {
      case Action::Touch:
        engine::Input::current().touchBegin(1, 10, 10);
        frame(2);
        engine::Input::current().touchEnd(1);
        break;
      case Action::UseCard: {
        const int asked = askedCard();
        ASSERT_GT(asked, 0);
        // Exactly its cost, and only it plays.
        EXPECT_FLOAT_EQ(DefenceMain::base1->money, static_cast<float>(asked - 1000));
        for (int other = 1001; other <= 1005; ++other)
          EXPECT_EQ(ui.tutorialForbidsCard(other), other != asked) << other;
        ui.tutorialCardUsed(asked);
        break;
      }
      case Action::ArrowRain:
        ui.tutorialUpgrade();
        frame();
        EXPECT_TRUE(DefenceMain::checkDefenceState(State::TutorialPause));
        ui.tutorialArrowRain();
        break;
      case Action::Upgrade:
        EXPECT_FLOAT_EQ(DefenceMain::base1->money, 10);
        ui.tutorialUpgrade();
        break;
      default:
        FAIL() << "no action awaited";
    }
    frame();
    EXPECT_TRUE(DefenceMain::checkDefenceState(State::Play));
  }
  static int askedCard() {
    for (int id = 1001; id <= 1005; ++id)
      if (DTutorialControl::checkNewTutorialUseCard(id)) return id;
    return 0;
  }
  static bool cameraLocked() { return DCameraControl::isLock(); }
  bool windowShown() const { return window && window->activeSelf(); }

  static constexpr float kDt = 1.0f / 60.0f;
  engine::Object* window { nullptr };
};

TEST_F(DTutorialControlTest, TutorialBattlePlaysItsTenStepsOnTheTutorialClock) {
  start(MapData::tutorialSectionId, 1);
  EXPECT_TRUE(DefenceMain::isMoneyLock);
  EXPECT_FALSE(windowShown());
  EXPECT_FALSE(uiparts::find("캔버스/하단부모/하단/튜토리얼암막")->activeSelf());

  struct Step {
    int second;
    Action action;
    bool cameraLockedWhileShown;
  };
  const std::vector<Step> steps {
    { 6, Action::Touch, true },     { 7, Action::Touch, true },
    { 10, Action::UseCard, false }, { 19, Action::ArrowRain, false },
    { 20, Action::UseCard, false }, { 21, Action::UseCard, false },
    { 25, Action::UseCard, false }, { 26, Action::UseCard, false },
    { 30, Action::Upgrade, false }, { 32, Action::Touch, true },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_EQ(untilStep(), s.second);
    EXPECT_EQ(DTutorialControl::tutorialStep, static_cast<int>(i) + 1);
    EXPECT_EQ(DTutorialControl::actionType, s.action);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(uiparts::find("캔버스/하단부모/하단/튜토리얼암막")->activeSelf());
    EXPECT_EQ(cameraLocked(), s.cameraLockedWhileShown);
    // Income stays locked until the upgrade lesson.
    EXPECT_EQ(DefenceMain::isMoneyLock, s.second < 30);
    answer();
    EXPECT_FALSE(windowShown());
  }
  // The end of step 10 frees the camera; nothing follows.
  EXPECT_FALSE(cameraLocked());
  EXPECT_EQ(untilStep(10), -1);
  EXPECT_EQ(DTutorialControl::tutorialStep, 11);
}

TEST_F(DTutorialControlTest, CameraIsFreeBetweenTheLockedStretches) {
  start(MapData::tutorialSectionId, 1);
  // The intro move (from second 1) ends before second 6.
  while (DTutorialControl::timeInt < 5) tick();
  EXPECT_FALSE(cameraLocked());
  untilStep();
  answer();
  untilStep();
  answer();
  EXPECT_TRUE(cameraLocked());
  while (DTutorialControl::timeInt < 9) tick();
  EXPECT_FALSE(cameraLocked());
}

TEST_F(DTutorialControlTest, OpeningSpawnsMirroredUnitsOnBothSides) {
  start(MapData::tutorialSectionId, 1);
  while (DTutorialControl::timeInt < 5) tick();
  // Three of enemy card 1 at second 1; cards 2 to 5 have no rows.
  EXPECT_EQ(DefenceMain::base1->getUnitCount(), 3);
  EXPECT_EQ(DefenceMain::base2->getUnitCount(), 3);
}

TEST_F(DTutorialControlTest, TextFingerAndMissingArrows) {
  // Only two card arrows: the steps that point at slots 2 to 4 skip them.
  auto* control = window = uiparts::find(kWindow);
  control->getComponent<DTutorialControl>()->go_card_arrows.resize(2);
  start(MapData::tutorialSectionId, 1);
  // A finger still down when the box shows ends a touch step with the
  // frame's check.
  engine::Input::current().touchBegin(3, 5, 5);
  while (DTutorialControl::tutorialStep == 1 && DTutorialControl::timeInt < 7) tick();
  EXPECT_EQ(DTutorialControl::tutorialStep, 2);
  EXPECT_EQ(DTutorialControl::timeInt, 6);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Play));
  engine::Input::current().touchEnd(3);
  frame();
  EXPECT_EQ(untilStep(), 7);
  answer();
  EXPECT_EQ(untilStep(), 10);
  EXPECT_EQ(uiparts::textOf(uiparts::find(std::string(kWindow) + "/대사창/텍스트"))->text(),
            "Play the knight");
  EXPECT_EQ(askedCard(), 1005);
  answer();
}

TEST_F(DTutorialControlTest, BackKeyNeverOpensThePauseMenu) {
  start(MapData::tutorialSectionId, 1);
  untilStep();
  ASSERT_TRUE(SceneControl::showCharDialogue);
  // The back key of the battle scene goes to the tutorial, which only
  // ends a step whose action has come.
  GameView::procBackBtn(1);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::TutorialPause));
  EXPECT_FALSE(PopupPause::instance->object()->activeSelf());
  DTutorialControl::callbackFlag = true;
  GameView::procBackBtn(1);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Play));
  EXPECT_FALSE(PopupPause::instance->object()->activeSelf());
}

TEST_F(DTutorialControlTest, CombinationTutorialStepsComeAtTheNextWholeSecond) {
  start(MapData::combinationTutorialSectionId, MapData::combinationTutorialStageIdx);
  struct Step {
    int second;
    Action action;
    int asked;  // card id, 0: none
  };
  const std::vector<Step> steps {
    { 1, Action::Touch, 0 },      { 2, Action::Touch, 0 },      { 3, Action::UseCard, 1002 },
    { 4, Action::UseCard, 1004 }, { 5, Action::UseCard, 1003 }, { 6, Action::Touch, 0 },
    { 7, Action::Touch, 0 },      { 8, Action::Touch, 0 },      { 9, Action::Upgrade, 0 },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_EQ(untilStep(), steps[i].second);
    EXPECT_EQ(DTutorialControl::actionType, steps[i].action);
    EXPECT_EQ(askedCard(), steps[i].asked);
    answer();
  }
  EXPECT_FALSE(DefenceMain::isMoneyLock);
  EXPECT_FALSE(cameraLocked());
}

TEST_F(DTutorialControlTest, OtherBattlesAskForNoCard) {
  start(5, 1);
  EXPECT_EQ(untilStep(10), -1);
  EXPECT_EQ(askedCard(), 0);
  // The tutorial chapter's other stages run no schedule either.
  start(MapData::tutorialSectionId, 2);
  EXPECT_EQ(untilStep(10), -1);
}

}  // namespace
