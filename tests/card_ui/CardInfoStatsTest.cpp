// The detail popup's stat numbers on a small fixture: the relation share by
// army type, the research terms and the preview
// that carries no bonus.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "card_ui/CardInfoStats.h"
#include "cards/CardData.h"
#include "growth/RelationData.h"
#include "growth/RelationModel.h"
#include "tests/cards/CardTestSupport.h"

namespace {

class CardInfoStatsTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    RelationData::reset();
    auto r = std::make_shared<RelationLevelModelNew>();
    r->level = 2;
    r->grade = 1;
    r->inc_rate = 0.1f;
    RelationData::setRelationLevelModel({ r });
  }
  void TearDown() override {
    RelationData::reset();
    CardStoreTest::TearDown();
  }
  std::shared_ptr<Card> armyCard(int id, const char* type) {
    auto row = cardtest::cardRow(id, "army");
    row->is_relation = 1;
    rows.push_back(row);
    CardData::setModel(rows);
    auto a = cardtest::armyRow(id, type);
    a->base_atk = 100;
    a->base_def = 50;
    a->base_hp = 1000;
    armies.push_back(a);
    CardData::setArmyModel(armies);
    auto card = cardtest::owned(id, 1);
    card->level = 1;
    card->relation_level = 2;
    return card;
  }
  std::vector<std::shared_ptr<CardModel>> rows;
  std::vector<std::shared_ptr<ArmyModel>> armies;
};

TEST_F(CardInfoStatsTest, RelationShareByArmyTypeAndPreviewWithoutBonuses) {
  struct Case {
    const char* type;
    bool preview;
    float atk, def, hp;
  };
  const Case cases[] = {
    { "sword", false, 110, 50, 1100 },
    { "car", false, 110, 50, 1100 },
    { "shield", false, 100, 55, 1100 },
    { "horse", false, 100, 55, 1100 },
    { "car", true, 100, 50, 1000 },
  };
  int id = 1;
  for (const Case& c : cases) {
    auto card = armyCard(id++, c.type);
    CardInfoStats::Values v;
    ASSERT_TRUE(CardInfoStats::compute(*card, card->grade, card->level, !c.preview, v));
    EXPECT_FLOAT_EQ(v.atk, c.atk) << c.type;
    EXPECT_FLOAT_EQ(v.def, c.def) << c.type;
    EXPECT_FLOAT_EQ(v.hp, c.hp) << c.type;
  }
}

// Flat research adds before the ratios multiply, the ratio adds to the
// relation share.
TEST_F(CardInfoStatsTest, ResearchFlatBeforeTheRatioAndRatioBesideTheRelation) {
  static const std::vector<ResearchRow> research {
    { "sword", "atkFix", 20 }, { "all", "atkRatio", 0.5f }, { "shield", "defFix", 99 },
    { "all", "hpRatio", 0.2f },
  };
  CardHooks::get().playerResearchRows = [] { return &research; };
  auto card = armyCard(1, "sword");
  CardInfoStats::Values v;
  ASSERT_TRUE(CardInfoStats::compute(*card, 1, 1, true, v));
  EXPECT_FLOAT_EQ(v.atk, (100 + 20) * (1 + 0.5f + 0.1f));
  EXPECT_FLOAT_EQ(v.def, 50);
  EXPECT_FLOAT_EQ(v.hp, 1000 * (1 + 0.2f + 0.1f));
  // No research and no relation in preview.
  ASSERT_TRUE(CardInfoStats::compute(*card, 1, 1, false, v));
  EXPECT_FLOAT_EQ(v.atk, 100);
}

// The grade-up popup's next column: the army row of the next grade, every
// other term (the relation rate included) as at the card's own grade.
TEST_F(CardInfoStatsTest, NextGradeColumnKeepsTheRelationRateOfTheCardsGrade) {
  auto next = std::make_shared<RelationLevelModelNew>();
  next->level = 2;
  next->grade = 2;
  next->inc_rate = 0.3f;
  auto own = std::make_shared<RelationLevelModelNew>();
  own->level = 2;
  own->grade = 1;
  own->inc_rate = 0.1f;
  RelationData::setRelationLevelModel({ own, next });
  auto card = armyCard(1, "sword");
  CardInfoStats::Values plain, with;
  ASSERT_TRUE(CardInfoStats::compute(*card, 2, 1, false, plain));
  ASSERT_TRUE(CardInfoStats::compute(*card, 2, 1, true, with));
  EXPECT_FLOAT_EQ(with.atk, plain.atk * 1.1f);
  EXPECT_FLOAT_EQ(with.hp, plain.hp * 1.1f);
  EXPECT_FLOAT_EQ(with.def, plain.def);
}

TEST_F(CardInfoStatsTest, ACardWithoutArmyRowGivesNothing) {
  auto card = cardtest::owned(77, 1);
  CardInfoStats::Values v { 1, 2, 3 };
  EXPECT_FALSE(CardInfoStats::compute(*card, 1, 1, true, v));
  EXPECT_FLOAT_EQ(v.atk + v.def + v.hp, 0);
}

}  // namespace
