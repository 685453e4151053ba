// The frame driver: the spawn tick counter, the frame's order of play, and
// the automatic player's choice of card.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/DeltaCount.h"
#include "battle/sides/DMBase.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

using State = DefenceMain::DefenceState;
using Mode = InterDefence::DefenceType;

TEST(DeltaCountTest, CountsWholeStepsAndKeepsTheRemainder) {
  struct Case {
    float first, second;
    int firstCount, secondCount;
  };
  const Case cases[] {
    { 0.25f, 0.1f, 2, 1 },  // 0.05 left each time
    { 0.1f, 0.0f, 0, 0 },   // a remainder equal to the step is not a step yet
    { 0.1f, 0.05f, 0, 1 },
  };
  for (const Case& c : cases) {
    DeltaCount count(0.1f);
    EXPECT_EQ(count.getCount(c.first), c.firstCount) << c.first;
    EXPECT_EQ(count.getCount(c.second), c.secondCount) << c.first << " then " << c.second;
  }
  DeltaCount count(0.1f);
  count.getCount(0.25f);
  EXPECT_NEAR(count.left, 0.05f, 1e-6f);
  count.start();
  EXPECT_EQ(count.left, 0);
}

class DefenceStageTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::get().reset();
    BattleModule::reset();
    CardData::reset();
    // The frame runs the clock, which calls the interface's slots: none are
    // filled here.
    BattleHooks::get() = BattleHooks {};
    BattleUiHooks::get() = BattleUiHooks {};
    // Cards 1..4: armies of grade 3 and cost 10; card 5 a skill.
    CardData::List<CardModel> rows;
    for (int id = 1; id <= 5; ++id) {
      auto row = std::make_shared<CardModel>();
      row->id = id;
      row->type = id == 5 ? "skill" : "army";
      row->grade = 3;
      row->cost = 10;
      rows.push_back(row);
    }
    CardData::setModel(rows);
    InterDefence::type = Mode::DEFENCE;
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::state = State::Play;
    DefenceMain::maxTime = 180;
    stage = engine::Object::create("메인")->addComponent<DefenceStage>();
  }
  void TearDown() override {
    BattleModule::reset();
    CardData::reset();
    engine::Engine::get().reset();
  }
  static DefenceCard card(int id, int level) {
    DefenceCard c(id, level, 0);
    c.isArmy = id != 5;
    return c;
  }
  // A full hand of five, unshuffled, with one card in the ring and one
  // queued.
  static void deal(std::vector<DefenceCard> hand) {
    hand.push_back(card(5, 1));
    hand.push_back(card(5, 1));
    DefenceDeck::setDeck(std::move(hand), false);
  }
  DefenceStage* stage { nullptr };
};

TEST_F(DefenceStageTest, APlayFrameAdvancesTheBattleClockTicksAndTheController) {
  // Out of play the engine's frames move nothing.
  DefenceMain::state = State::Pause;
  engine::Engine::get().step(0.5f);
  EXPECT_FLOAT_EQ(DefenceStage::t, 0);
  DefenceMain::state = State::Play;
  engine::Engine::get().step(0.5f);
  EXPECT_FLOAT_EQ(DefenceStage::t, 0.5f);
  EXPECT_FLOAT_EQ(DefenceMain::curTime, 0.5f);
  DefenceStage::t = 0;
  DefenceMain::curTime = 0;

  stage->s = 60;
  stage->genTime = 60;
  stage->procPlay(0.35f);
  EXPECT_FLOAT_EQ(stage->genTime, 63);
  EXPECT_FLOAT_EQ(stage->s, 63) << "several ticks in one frame: one consultation";
  EXPECT_FLOAT_EQ(DefenceStage::t, 0.35f);
  EXPECT_FLOAT_EQ(DefenceMain::curTime, 0.35f);

  // A war has no spawn script.
  InterDefence::type = Mode::PVP;
  stage->s = -1;
  stage->procPlay(0.35f);
  EXPECT_FLOAT_EQ(stage->s, -1);
}

TEST_F(DefenceStageTest, TheAutomaticPlayerBreaksTiesAndRetriesAnUnpaidSlot) {
  DefenceMain::base1->money = 0;  // nothing can be paid: the choice stays
  deal({ card(5, 1), card(1, 9), card(5, 1), card(2, 2), card(5, 1) });
  DefenceStage::useCardAuto();
  EXPECT_EQ(DefenceStage::realIdx, 3) << "the second equal card replaces the first";
  DefenceDeck::hand[4] = card(3, 5);
  DefenceStage::useCardAuto();
  EXPECT_EQ(DefenceStage::realIdx, 3) << "an unpaid choice is tried again";
  DefenceStage::realIdx = -1;
  DefenceStage::useCardAuto();
  EXPECT_EQ(DefenceStage::realIdx, 4) << "a higher level wins a later tie";

  // Once the slot can be paid the card is played and the choice cleared.
  DefenceMain::base1->money = 10;
  DefenceStage::useCardAuto();
  EXPECT_EQ(DefenceStage::realIdx, -1);
  EXPECT_FALSE(DefenceDeck::getHand(4));
  EXPECT_FLOAT_EQ(DefenceMain::base1->money, 0);
}

TEST_F(DefenceStageTest, ASkillIsNeverCastWithTwoUnitsOrFewer) {
  DefenceMain::base1->money = 0;
  deal({ card(5, 1), card(5, 1), card(1, 1), card(5, 1), card(5, 1) });
  for (int i = 0; i < 20; ++i) {
    DefenceStage::realIdx = -1;
    DefenceStage::useCardAuto();
    EXPECT_EQ(DefenceStage::realIdx, 2);
  }
}

}  // namespace
