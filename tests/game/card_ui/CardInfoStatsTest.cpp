// The detail popup's stat numbers on a small fixture: the relation share by
// army type, the research and lord terms, items, a costume and the puzzles,
// at the card's level and the next, at its grade and the next, and the
// preview that carries no bonus.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "card_ui/CardInfoStats.h"
#include "campaign/Puzzle.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CollectionData.h"
#include "growth/LordData.h"
#include "growth/PlayerLord.h"
#include "growth/PlayerLordData.h"
#include "growth/RelationData.h"
#include "growth/RelationModel.h"
#include "tests/game/card_ui/CardWidgetTest.h"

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
    CollectionData::puzzleDict.clear();
    CollectionData::havePuzzleDict.clear();
    RelationData::reset();
    LordData::reset();
    PlayerLordData::reset();
    CardStoreTest::TearDown();
  }
  std::shared_ptr<Card> armyCard(int id, const char* type) { return relationArmies.add(id, type); }
  // The puzzles 105 (attack +0.2) and 107 (hit points +0.5) held, a 106 not
  // complete; item 1 adds 12 attack, item 2 100 hit points; costume 5 adds
  // 7, 3 and 40.
  static void puzzlesItemsAndCostume() {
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
  }
  static void wear(Card& card) {
    card.equip1 = 1;
    card.equip2 = 2;
    card.equip3 = 9;  // not an item: nothing
    card.costume = 5;
  }
  static std::shared_ptr<LordMainModel> lordRow(int id, std::string type, std::string value = "") {
    auto r = std::make_shared<LordMainModel>();
    r->lord_id = id;
    r->type = std::move(type);
    r->type_value = std::move(value);
    return r;
  }
  static std::shared_ptr<LordLevelModel> lordLevel(int id, std::string stat, std::string kind,
                                                   float value, float selected = 0) {
    auto r = std::make_shared<LordLevelModel>();
    r->lord_id = id;
    r->lord_level = 1;
    r->stat_type = std::move(stat);
    r->stat_ratio_type = std::move(kind);
    r->stat_value = value;
    r->selected_stat_value = selected;
    return r;
  }
  static std::shared_ptr<PlayerLord> playerLord(int id, int open, int selected = 0) {
    auto r = std::make_shared<PlayerLord>();
    r->lord_id = id;
    r->lord_level = 1;
    r->open_state = open;
    r->selected = selected;
    return r;
  }
  cardtest::RelationArmies relationArmies;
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

// Every bonus at once, term by term: two items and a costume flat, the
// relation share, and the puzzles 105 (attack) and 107 (hit points) held.
TEST_F(CardInfoStatsTest, ItemsCostumeAndPuzzlesAddEachToItsOwnTerm) {
  puzzlesItemsAndCostume();
  struct Case {
    const char* type;
    float atk, def, hp;
  };
  const Case cases[] = {
    { "sword", 12 + 7 + 100 * (1 + 0.1f + 0.2f), 3 + 50, 100 + 40 + 1000 * (1 + 0.1f + 0.5f) },
    { "car", 12 + 7 + 100 * (1 + 0.1f + 0.2f), 3 + 50, 100 + 40 + 1000 * (1 + 0.1f + 0.5f) },
    { "shield", 12 + 7 + 100 * (1 + 0.2f), 3 + 50 * (1 + 0.1f), 100 + 40 + 1000 * (1 + 0.1f + 0.5f) },
  };
  int id = 1;
  for (const Case& c : cases) {
    auto card = armyCard(id++, c.type);
    wear(*card);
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

// Every term at once, against values worked out by hand: the relation 0.1,
// puzzles, items and costume as above; research 20 flat attack for all, 10
// flat defence for shields, 0.2 hit-point ratio for all; the lords: 10 flat
// attack, a selected 0.15 attack ratio (0.05 unselected), 5 flat defence for
// shields only, 0.25 hit-point ratio, and a lord not yet open (nothing).
// Level 2 raises the row by 1.2, grade 2 by 1.5; every bonus stays.
TEST_F(CardInfoStatsTest, EveryTermAtTheLevelTheNextLevelAndTheNextGrade) {
  puzzlesItemsAndCostume();
  static const std::vector<ResearchRow> research {
    { "all", "atkFix", 20 }, { "shield", "defFix", 10 }, { "all", "hpRatio", 0.2f } };
  CardHooks::get().playerResearchRows = [] { return &research; };
  LordData::setLordMainModels({ lordRow(1, "none"), lordRow(2, "none"),
                                lordRow(3, "army_type", "shield"), lordRow(4, "none"),
                                lordRow(5, "none") });
  LordData::setLordLevelModels({ lordLevel(1, "AtkUp", "add", 10),
                                 lordLevel(2, "AtkUp", "ratio", 0.05f, 0.15f),
                                 lordLevel(3, "DefUp", "add", 5), lordLevel(4, "HpUp", "ratio", 0.25f),
                                 lordLevel(5, "HpUp", "add", 999) });
  PlayerLordData::setData({ playerLord(1, 2), playerLord(2, 2, 1), playerLord(3, 2), playerLord(4, 2),
                            playerLord(5, 1) });
  CardData::setCardMaxModel({ cardtest::gradeRow("army", 1, 10), cardtest::gradeRow("army", 2, 20) });
  CardData::setCardLevelModel({ cardtest::levelRow("army", 1, 1, 1.0f), cardtest::levelRow("army", 1, 2, 1.2f),
                                cardtest::levelRow("army", 2, 1, 1.5f) });
  struct Column {
    int grade, level;
    float atk, def, hp;
  };
  struct Case {
    const char* type;
    Column columns[3];
  };
  // attack = 12 + 7 + (base + 20 + 10) × (1 + 0.1 on attack + 0.2 + 0.15)
  // defence = 3 + (base [+ 10 + 5 for shields]) × (1 [+ 0.1 for shields])
  // hp = 100 + 40 + base × (1 + 0.2 + 0.1 + 0.5 + 0.25)
  const Case cases[] = {
    { "sword", { { 1, 1, 19 + 130 * 1.45f, 3 + 50, 140 + 1000 * 2.05f },
                 { 1, 2, 19 + 150 * 1.45f, 3 + 60, 140 + 1200 * 2.05f },
                 { 2, 1, 19 + 180 * 1.45f, 3 + 75, 140 + 1500 * 2.05f } } },
    { "car", { { 1, 1, 207.5f, 53, 2190 }, { 1, 2, 236.5f, 63, 2600 }, { 2, 1, 280, 78, 3215 } } },
    { "shield", { { 1, 1, 19 + 130 * 1.35f, 3 + 65 * 1.1f, 2190 },
                  { 1, 2, 194.5f + 20 * 1.35f, 3 + 75 * 1.1f, 2600 },
                  { 2, 1, 262, 102, 3215 } } },
  };
  int id = 1;
  for (const Case& c : cases) {
    auto card = armyCard(id++, c.type);
    wear(*card);
    for (const Column& col : c.columns) {
      CardInfoStats::Values v;
      ASSERT_TRUE(CardInfoStats::compute(*card, col.grade, col.level, true, v));
      EXPECT_NEAR(v.atk, col.atk, 1e-3) << c.type << " grade " << col.grade << " level " << col.level;
      EXPECT_NEAR(v.def, col.def, 1e-3) << c.type << " grade " << col.grade << " level " << col.level;
      EXPECT_NEAR(v.hp, col.hp, 1e-3) << c.type << " grade " << col.grade << " level " << col.level;
    }
    // The preview carries none of it: the bare row at level 2.
    CardInfoStats::Values bare;
    ASSERT_TRUE(CardInfoStats::compute(*card, 1, 2, false, bare));
    EXPECT_FLOAT_EQ(bare.atk, 120) << c.type;
    EXPECT_FLOAT_EQ(bare.def, 60) << c.type;
    EXPECT_FLOAT_EQ(bare.hp, 1200) << c.type;
  }
}

TEST_F(CardInfoStatsTest, ACardWithoutArmyRowGivesNothing) {
  auto card = cardtest::owned(77, 1);
  CardInfoStats::Values v { 1, 2, 3 };
  EXPECT_FALSE(CardInfoStats::compute(*card, 1, 1, true, v));
  EXPECT_FLOAT_EQ(v.atk + v.def + v.hp, 0);
}

}  // namespace
