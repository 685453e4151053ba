// The detail popup's stat numbers on a small fixture: the relation share by
// army type, the research terms and the preview
// that carries no bonus.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "card_ui/CardInfoStats.h"
#include "campaign/Puzzle.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CollectionData.h"
#include "growth/RelationData.h"
#include "growth/RelationModel.h"
#include "tests/cards/CardTestSupport.h"

namespace {

// Feeds hand-built cards to CardInfoStats::compute and compares attack, defence and hit points
// with sums worked out in the tests. compute takes the card itself but reads its rows, relation
// rates, research, items and puzzles from shared stores, which the fixture and the tests fill
// first. The base values are 100, 50 and 1000, so a share of 0.1 shows as 10, 5 or 100. The fourth
// argument of compute turns the bonuses on.
class CardInfoStatsTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    RelationData::reset();
    auto r = std::make_shared<RelationLevelModelNew>();
    r->level = 2;
    // Level 2 and grade 1 are what armyCard gives its cards, so this is the row whose 0.1 they
    // find.
    r->grade = 1;
    r->inc_rate = 0.1f;
    RelationData::setRelationLevelModel({ r });
  }
  void TearDown() override {
    // The puzzle dicts outlive the fixture; a puzzle left here could raise the numbers of a later
    // test.
    CollectionData::puzzleDict.clear();
    CollectionData::havePuzzleDict.clear();
    RelationData::reset();
    CardStoreTest::TearDown();
  }
  // The setters get the whole list gathered so far, so cards made earlier in a loop keep their
  // rows. Use a new id for each card, since the type belongs to the army row and not to the card.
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
  // Hit points take the relation share for all four types. Its other target is attack for sword
  // and car, 100 * 1.1 = 110, and defence for shield and horse, 50 * 1.1 = 55.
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
  // Static because the hook hands out the vector's address. The shield row must pass a sword card
  // by, or defence would not stay at 50.
  static const std::vector<ResearchRow> research {
    { "sword", "atkFix", 20 }, { "all", "atkRatio", 0.5f }, { "shield", "defFix", 99 },
    { "all", "hpRatio", 0.2f },
  };
  CardHooks::get().playerResearchRows = [] { return &research; };
  auto card = armyCard(1, "sword");
  CardInfoStats::Values v;
  ASSERT_TRUE(CardInfoStats::compute(*card, 1, 1, true, v));
  // 120 * 1.6 = 192; ratios multiplied one after the other would give 120 * 1.5 * 1.1 = 198.
  EXPECT_FLOAT_EQ(v.atk, (100 + 20) * (1 + 0.5f + 0.1f));
  EXPECT_FLOAT_EQ(v.def, 50);
  EXPECT_FLOAT_EQ(v.hp, 1000 * (1 + 0.2f + 0.1f));
  // No research and no relation in preview.
  ASSERT_TRUE(CardInfoStats::compute(*card, 1, 1, false, v));
  // v still held the bonus result, so 100 also shows that compute overwrites and does not add up.
  EXPECT_FLOAT_EQ(v.atk, 100);
}

// The grade-up popup's next column: the army row of the next grade, every
// other term (the relation rate included) as at the card's own grade.
TEST_F(CardInfoStatsTest, NextGradeColumnKeepsTheRelationRateOfTheCardsGrade) {
  // A lookup by the requested grade 2 would find this 0.3 and give a factor of 1.3 where 1.1 is
  // expected.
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

// Every bonus at once, term by term: two items and a costume flat, the
// relation share, and the puzzles 105 (attack) and 107 (hit points) held.
TEST_F(CardInfoStatsTest, ItemsCostumeAndPuzzlesAddEachToItsOwnTerm) {
  // The string "11" counts as two pieces held, and a puzzle works once the pieces reach count2:
  // two of 2 and two of 1 do.
  auto puzzle = [](int id, int bufType, int need, float effect) {
    auto m = std::make_shared<PuzzleModel>();
    m->id = id;
    m->buf_type = bufType;
    m->count2 = need;
    m->effect2 = effect;
    CollectionData::puzzleDict.set(id, m);
    auto held = std::make_shared<Puzzle>();
    held->puzzle_data = "11";
    CollectionData::havePuzzleDict.set(id, held);
  };
  puzzle(1, 105, 2, 0.2f);
  puzzle(2, 107, 1, 0.5f);
  puzzle(3, 106, 3, 9.0f);  // two pieces of three: not yet
  CardHooks& hooks = CardHooks::get();
  hooks.findEquip = [](int id, bool) -> std::optional<EquipPiece> {
    // The first number picks the value raised: 1 is attack, here by 12, and 3 is hit points, here
    // by 100.
    if (id == 1) return EquipPiece { 1, 12 };
    if (id == 2) return EquipPiece { 3, 100 };
    return std::nullopt;
  };
  hooks.getCostumeModel = [](int id) -> std::optional<CostumeInfo> {
    if (id != 5) return std::nullopt;
    CostumeInfo c;
    c.cos_bonus1 = "base_atk";
    c.value1 = 7;
    c.cos_bonus2 = "base_def";
    c.value2 = 3;
    c.cos_bonus3 = "base_hp";
    c.value3 = 40;
    return c;
  };
  struct Case {
    const char* type;
    float atk, def, hp;
  };
  // Unlike flat research, item and costume amounts stay outside the product: sword attack is 12 +
  // 7 + 100 * 1.3 = 149, shield attack without the relation share 139.
  const Case cases[] = {
    { "sword", 12 + 7 + 100 * (1 + 0.1f + 0.2f), 3 + 50, 100 + 40 + 1000 * (1 + 0.1f + 0.5f) },
    { "car", 12 + 7 + 100 * (1 + 0.1f + 0.2f), 3 + 50, 100 + 40 + 1000 * (1 + 0.1f + 0.5f) },
    { "shield", 12 + 7 + 100 * (1 + 0.2f), 3 + 50 * (1 + 0.1f), 100 + 40 + 1000 * (1 + 0.1f + 0.5f) },
  };
  int id = 1;
  for (const Case& c : cases) {
    auto card = armyCard(id++, c.type);
    card->equip1 = 1;
    card->equip2 = 2;
    card->equip3 = 9;  // not an item: nothing
    card->costume = 5;
    CardInfoStats::Values v;
    ASSERT_TRUE(CardInfoStats::compute(*card, 1, 1, true, v));
    EXPECT_FLOAT_EQ(v.atk, c.atk) << c.type;
    EXPECT_FLOAT_EQ(v.def, c.def) << c.type;
    EXPECT_FLOAT_EQ(v.hp, c.hp) << c.type;
    // Preview: the bare row.
    ASSERT_TRUE(CardInfoStats::compute(*card, 1, 1, false, v));
    EXPECT_FLOAT_EQ(v.atk, 100) << c.type;
  }
}

TEST_F(CardInfoStatsTest, ACardWithoutArmyRowGivesNothing) {
  auto card = cardtest::owned(77, 1);
  // Non-zero at the start, so the sum of 0 proves that compute clears the values even when it
  // returns false.
  CardInfoStats::Values v { 1, 2, 3 };
  EXPECT_FALSE(CardInfoStats::compute(*card, 1, 1, true, v));
  EXPECT_FLOAT_EQ(v.atk + v.def + v.hp, 0);
}

}  // namespace
