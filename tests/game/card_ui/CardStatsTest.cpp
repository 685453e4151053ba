// The numbers of the troop list cell and the card comparison: army totals
// with the relation share, the skill description numbers in both
// roundings, and the speed classes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "card_ui/CardStats.h"
#include "cards/CardData.h"
#include "growth/RelationData.h"
#include "growth/RelationModel.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

using cardtest::fireballResearch;
using cardtest::skill;

using CardStats::SkillRounding;

// Calls the CardStats functions directly and compares their numbers, with no widgets involved. A
// test puts growth rows into the stores, makes a card through armyCard() or takes a skill row, and
// reads the totals or the text back. The relation and research stores outlive a single test, so
// both are emptied before and after each one; otherwise a rate or bonus set by one test could
// reach the next.
class CardStatsTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    RelationData::reset();
    ResearchData::reset();
  }
  void TearDown() override {
    RelationData::reset();
    ResearchData::reset();
    CardStoreTest::TearDown();
  }
  std::shared_ptr<Card> armyCard(int id, const char* type) { return relationArmies.add(id, type); }
  // Level 2 and grade 1 match the cards relationArmies makes, which is what lets this single row
  // give them their rate.
  void relationRate(float rate) {
    auto r = std::make_shared<RelationLevelModelNew>();
    r->level = 2;
    r->grade = 1;
    r->inc_rate = rate;
    RelationData::setRelationLevelModel({ r });
  }
  cardtest::RelationArmies relationArmies;
};

TEST_F(CardStatsTest, RelationShareGoesToDefenceForShieldsAndToAttackForBows) {
  relationRate(0.1f);
  auto shield = armyCard(1, "shield");
  auto bow = armyCard(2, "bow");
  const CardStats::PuzzleShares none;
  const auto s = CardStats::armyTotals(*shield, none, false);
  EXPECT_FLOAT_EQ(s.atk, 100);
  EXPECT_FLOAT_EQ(s.def, 55);
  EXPECT_FLOAT_EQ(s.hp, 1100);
  const auto b = CardStats::armyTotals(*bow, none, false);
  EXPECT_FLOAT_EQ(b.atk, 110);
  EXPECT_FLOAT_EQ(b.def, 50);
  EXPECT_FLOAT_EQ(b.hp, 1100);
  // Puzzle shares add to their own stat only.
  const auto p = CardStats::armyTotals(*shield, { 0.5f, 0, 0.2f }, false);
  // Shares of one stat are summed before they multiply: hit points are 1000 × (1 + 0.1 + 0.2) =
  // 1300, not 1000 × 1.1 × 1.2 = 1320. A shield's attack has no relation share, so it is 100 ×
  // 1.5.
  EXPECT_FLOAT_EQ(p.atk, 150);
  EXPECT_FLOAT_EQ(p.def, 55);
  EXPECT_FLOAT_EQ(p.hp, 1300);
  EXPECT_EQ(CardStats::statText(1234.5f), "1,235");
}

TEST_F(CardStatsTest, ACardWithoutArmyRowHasNoTotals) {
  auto card = cardtest::owned(7, 1);
  const auto t = CardStats::armyTotals(*card, {}, true);
  EXPECT_EQ(t.atk, 0);
  EXPECT_EQ(t.hp, 0);
}

TEST_F(CardStatsTest, SkillNumbersAsEachScreenRoundsThem) {
  fireballResearch(0.5f);
  // A fractional base is a percentage with one decimal; "$1" a cut percentage.
  for (auto rounding : { SkillRounding::Cell, SkillRounding::Compare })
    EXPECT_EQ(CardStats::skillDetail(skill(0.5f, 0.12345f), 1, rounding), "75|12.34");
  // A whole base: the cell cuts after the research bonus, the comparison before.
  EXPECT_EQ(CardStats::skillDetail(skill(3.7f, 0), 1, SkillRounding::Cell), "5|0");
  // With the ratio 0.5 the cell turns 3.7 into 5.55 and cuts it to 5; the comparison cuts 3.7 to 3
  // first and shows 3 × 1.5 = 4.5.
  EXPECT_EQ(CardStats::skillDetail(skill(3.7f, 0), 1, SkillRounding::Compare), "4.5|0");
  // An awakened skill shows the level.
  SkillModel awake = skill(0.5f, 0);
  awake.awake = 1;
  // The level 7 takes the place of "$0", while "$1" stays in the text unfilled.
  EXPECT_EQ(CardStats::skillDetail(awake, 7, SkillRounding::Cell), "7|$1");
}

TEST_F(CardStatsTest, SpeedClassesByTheirBounds) {
  struct Case {
    float value;
    const char* attack;
    const char* move;
  };
  // The two scales step at different values: 26 is already HIGH for movement but still THIRD for
  // attack, and 30 is SECOND for attack while movement stays HIGH until above it.
  const Case cases[] = {
    { 10, "ID_COMMON_GRADE_MSG_GRADE_FIFTH_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_LOW_M" },
    { 15, "ID_COMMON_GRADE_MSG_GRADE_FOURTH_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_LOW_M" },
    { 18, "ID_COMMON_GRADE_MSG_GRADE_FOURTH_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_LOW" },
    { 20, "ID_COMMON_GRADE_MSG_GRADE_THIRD_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_MID" },
    { 26, "ID_COMMON_GRADE_MSG_GRADE_THIRD_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_HIGH" },
    { 30, "ID_COMMON_GRADE_MSG_GRADE_SECOND_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_HIGH" },
    { 31, "ID_COMMON_GRADE_MSG_GRADE_SECOND_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_HIGH_M" },
    { 41, "ID_COMMON_GRADE_MSG_GRADE_FIRST_NOTICE", "ID_COMMON_DIFF_MSG_GRADE_HIGH_M" },
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CardStats::attackSpeedClass(c.value), c.attack) << c.value;
    EXPECT_STREQ(CardStats::moveSpeedClass(c.value), c.move) << c.value;
  }
}

}  // namespace
