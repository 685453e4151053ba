// A login's master-data pass over real HTTP against the sample world fills
// the card tables, from a fresh data folder and again from the warm cache,
// and the battle's numbers answer from them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CardData.h"
#include "tests/game/protocol/LoopbackTestSupport.h"

namespace {

class CardLoopbackTest : public prototest::LoopbackTest {
protected:
  void registerStores() override {
    GameData::addRegistration("player", [] {
      V::init();
      WeightModel::init();
    });
    CardData::install();
  }
  void resetStores() override { CardData::reset(); }

  // What the sample world's tables hold, and the bow unit's figures worked
  // by hand: grade 3, level 10 has rate 1.5, so attack 1.5 x 20 = 30 and hit
  // points 1.5 x 120 = 180; the grade-3 row raises crit chance 5 by ratio
  // 0.2 to 6.
  void expectSampleWorld() {
    EXPECT_EQ(CardData::modelDict.size(), 18u);
    EXPECT_EQ(CardData::getModel(1002)->getArmyType(), 4);
    EXPECT_EQ(CardData::getModel(1001)->reqLevel, 30);
    EXPECT_EQ(CardData::getModel(1001)->reqCardList.size(), 2u);
    // The tables download side by side and may arrive in any order; the
    // offered talents are whole once the card screen rebuilds them.
    CardData::getModel(1001)->procAbleTait();
    EXPECT_EQ(CardData::getModel(1001)->ableTraitList.size(), 2u);
    EXPECT_EQ(CardData::GetCardMaxGrade(1), 3);
    EXPECT_EQ(CardData::GetCardMaxGrade(2), 2);
    auto bow = CardData::getArmyModel(1002);
    ASSERT_TRUE(bow);
    EXPECT_FLOAT_EQ(bow->getAttackByGrade(3, 10), 30.0f);
    EXPECT_FLOAT_EQ(bow->getHpByGrade(3, 10), 180.0f);
    EXPECT_FLOAT_EQ(bow->GetCritProb(3), 0.06f);
    // Reinforcement reads the master grade 2, which has no level-10 row:
    // 20 x 1.25 - 20.
    EXPECT_FLOAT_EQ(bow->getAttackPlus(10, 2), 5.0f);
    auto summon = CardData::getSkillModel(2001, 0);
    ASSERT_TRUE(summon) << "awake 2 answers under 0 too";
    EXPECT_FLOAT_EQ(summon->getEffectNumType(1, false), 100.0f) << "weight 2 x 0.5, as a share";
    auto shield = CardData::getSkillModel(2002, 0);
    ASSERT_TRUE(shield);
    EXPECT_FLOAT_EQ(shield->getEffectNumType(5, true), 30.0f);
    EXPECT_EQ(CardData::getListSkillCondModel().size(), 4u);
    EXPECT_EQ(CardData::GetTraitEnhanceModel(501)->next_id, 502);
    auto* hand = CardData::GetTutorialCardModels(1, 1, true);
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->size(), 5u);
    EXPECT_EQ((*hand)[0]->id, 1001);
    EXPECT_EQ(CardData::GetTraitSlot(1, 3), 4);
  }
};

TEST_F(CardLoopbackTest, LoginFillsTheCardTablesFreshAndFromTheCache) {
  ASSERT_TRUE(loginPass());
  ASSERT_TRUE(ModelLoader::isAllLoaded());
  expectSampleWorld();

  CardData::reset();
  server.clearRequests();
  ASSERT_TRUE(loginPass());
  EXPECT_TRUE(server.requestsTo("model/Detail").empty()) << "served from the cache";
  expectSampleWorld();
}

}  // namespace
