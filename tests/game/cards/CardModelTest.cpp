/*
 * Checks the card master data without any network: rows are built in code, loaded into CardData's
 * tables and read back through the row methods and the store lookups. Loading a table also derives
 * data between rows, such as awakening requirements and offered talents, so the tables a row
 * refers to are set before the card table. Battle costs depend on buffs and pools supplied through
 * CardHooks. Several tests pin down what bad or absent input gives: a skipped piece, a zero, an
 * empty word or a null pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CardTestSupport.h"

using namespace cardtest;

namespace {

class CardModelTest : public CardStoreTest {};

// One cost calculation. A buff lists its target word, the value it changes, the direction, the
// amount and a pool id, which matters for the "card" target.
struct CostCase {
  const char* label;
  const char* cardType;  // "army" (bow, id 10) or "skill" (id 20)
  bool isDefence;
  std::vector<InfiniteBuf> bufs;
  std::vector<int> pool;  // the character list of pool 7
  int cost;
  int expected;
};

TEST_F(CardModelTest, CostUnderInfiniteBuffs) {
  // Buffs add up before the floor: bow up 2 and all down 1 make 5 + 2 - 1 = 6. A fall of 1.9 from
  // 5 gives 4, not 3. Card 10 stands twice in its pool but gains the 2 once, giving 7. In battle 5
  // - 9 ends at 0, while outside battle even a stored -3 comes back unchanged.
  const CostCase cases[] = {
    { "no buffs", "army", true, {}, {}, 5, 5 },
    { "not in battle", "army", false, { { "all", "cost", "down", 3, 0 } }, {}, 5, 5 },
    { "skill ignores all", "skill", true, { { "all", "cost", "down", 3, 0 } }, {}, 5, 5 },
    { "skill down 1.9", "skill", true, { { "skill", "cost", "down", 1.9f, 0 } }, {}, 5, 4 },
    { "bow up 2, all down 1",
      "army",
      true,
      { { "bow", "cost", "up", 2, 0 }, { "all", "cost", "down", 1, 0 } },
      {},
      5,
      6 },
    { "other type word", "army", true, { { "sword", "cost", "up", 2, 0 } }, {}, 5, 5 },
    { "not a cost buff", "army", true, { { "all", "atk", "up", 2, 0 } }, {}, 5, 5 },
    { "unknown direction", "army", true, { { "all", "cost", "side", 2, 0 } }, {}, 5, 5 },
    { "card buff counts once",
      "army",
      true,
      { { "card", "cost", "up", 2, 7 } },
      { 3, 10, 10 },
      5,
      7 },
    { "card buff, card not in pool",
      "army",
      true,
      { { "card", "cost", "up", 2, 7 } },
      { 3, 4 },
      5,
      5 },
    { "never below zero", "army", true, { { "all", "cost", "down", 9, 0 } }, {}, 5, 0 },
    { "zero stays", "army", true, { { "all", "cost", "down", 5, 0 } }, {}, 5, 0 },
    { "negative row cost, no buffs", "army", true, {}, {}, -3, 0 },
    { "negative row cost as stored", "army", false, {}, {}, -3, -3 },
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.label);
    CardData::reset();
    CardData::setArmyModel({ armyRow(10, "bow") });
    const bool army = std::string(c.cardType) == "army";
    auto row = cardRow(army ? 10 : 20, c.cardType, c.cost);
    // The hooks hand out the addresses of these copies, so they are valid for this pass only. The
    // next pass sets new hooks before it asks for a cost.
    std::vector<InfiniteBuf> bufs = c.bufs;
    std::vector<int> pool = c.pool;
    CardHooks::get().infiniteBufModelList = [&] { return &bufs; };
    CardHooks::get().infBufCharList = [&](int poolId) -> const std::vector<int>* {
      return poolId == 7 ? &pool : nullptr;
    };
    EXPECT_EQ(row->getCost(c.isDefence), c.expected);
  }
}

TEST_F(CardModelTest, AwakeningRequirement) {
  // Card 1203 gets a row and 9999 does not, so the two requirements below differ in whether they
  // can be resolved.
  CardData::setModel({ cardRow(1, "army"), cardRow(1203, "army") });
  auto row = cardRow(5, "army");
  // The part before the bar is the card's own level, and after it come pairs of card id and level
  // parted by spaces. "bad" and "*x" do not form a pair and are dropped.
  row->req_awake = "30|1203*20 9999*25 bad *x";
  row->procReqAwake();
  EXPECT_TRUE(row->isAbleAwake);
  EXPECT_EQ(row->reqLevel, 30);
  ASSERT_EQ(row->reqCardList.size(), 2u) << "malformed pieces are skipped";
  EXPECT_EQ(row->reqCardList[0], CardData::getModel(1203));
  EXPECT_EQ(row->reqCardList[1], nullptr) << "an id without row keeps its place";
  // Required levels are looked up by id, so 9999 answers 25 although it has no row. An id that is
  // not named answers 0.
  EXPECT_EQ(row->getReqLevelByCard(1203), 20);
  EXPECT_EQ(row->getReqLevelByCard(9999), 25);
  EXPECT_EQ(row->getReqLevelByCard(1305), 0);

  row->req_awake.clear();
  row->procReqAwake();
  EXPECT_FALSE(row->isAbleAwake);
  EXPECT_EQ(row->reqCardList.size(), 2u) << "an empty text leaves the list as it was";
}

TEST_F(CardModelTest, LoadDerivesRequirementsOverTheWholeTable) {
  auto first = cardRow(1, "army");
  first->req_awake = "10|2*5";  // names a later row
  first->able_trait = "1,x,3";
  auto main1 = std::make_shared<TraitMainModel>();
  main1->id = 100;
  // The only main talent has category 1, so of "1,x,3" just the first entry can be resolved. It is
  // loaded before the cards because their talent lists are derived during setModel.
  main1->category = 1;
  CardData::setTraitMainModel({ main1 });
  CardData::setModel({ first, cardRow(2, "skill") });
  ASSERT_EQ(first->reqCardList.size(), 1u);
  EXPECT_EQ(first->reqCardList[0], CardData::getModel(2));
  ASSERT_EQ(first->ableTraitList.size(), 1u) << "category 3 has no main talent, x is no number";
  EXPECT_EQ(first->ableTraitList[0], main1);
}

TEST_F(CardModelTest, ATableOfRowsRequiringEachOtherIsFreedWhenReplaced) {
  auto self = cardRow(1, "army");
  self->req_awake = "10|1*2 2*1";  // itself and the next row
  auto other = cardRow(2, "army");
  other->req_awake = "10|1*1";
  CardData::setModel({ self, other });
  // Confirms that the rows really point at each other. Without that ring the expiry checks below
  // would prove nothing.
  ASSERT_EQ(self->reqCardList.size(), 2u);
  std::weak_ptr<CardModel> oldSelf = self;
  std::weak_ptr<CardModel> oldOther = other;
  // The test's own references are dropped, leaving only the table and the rows themselves to keep
  // the rows alive.
  self.reset();
  other.reset();

  // Rows that share ownership in a ring never reach a count of zero by themselves, so replacing
  // the table has to break the links for the weak pointers to expire.
  CardData::setModel({ cardRow(1, "army") });
  EXPECT_TRUE(oldSelf.expired());
  EXPECT_TRUE(oldOther.expired());
}

TEST_F(CardModelTest, GiftsKindsAndArmyTypes) {
  auto row = cardRow(1, "");
  row->good_gift = "5,x,,7";
  EXPECT_EQ(row->getGoodGiftList(), (std::vector<int> { 5, 7 }));
  EXPECT_TRUE(row->getBadGiftList().empty());
  EXPECT_EQ(row->getType(), 0);
  EXPECT_EQ(cardRow(1, "skill")->getType(), 2);
  EXPECT_EQ(CardModel::getIntByArmyType("skill"), 0);
  EXPECT_EQ(CardModel::getIntByArmyType("car"), 7);
  EXPECT_EQ(CardModel::getIntByArmyType("Bow"), 0) << "exact match";

  // An army card without army row: type 0, empty word and image.
  auto lone = cardRow(3, "army");
  lone->image = "own";
  EXPECT_EQ(lone->getArmyType(), 0);
  EXPECT_EQ(lone->getArmyTypeStr(), "");
  EXPECT_EQ(lone->getImage(false), "");
  auto skill = cardRow(4, "skill");
  skill->image = "fire";
  EXPECT_EQ(skill->getImage(true), "fire");
}

TEST_F(CardModelTest, StoreLookupsAndPlaceholders) {
  auto a = cardRow(1, "army");
  a->image = "hero";
  a->can_view = 1;
  auto b = cardRow(2, "army");
  b->image = "hero";
  auto again = cardRow(1, "army");
  again->image = "hero";
  again->cost = 9;
  // The third row has the id of the first. The id lookup moves to the new row, but the image
  // lookup keeps the first row that had the image.
  CardData::setModel({ a, b, again });
  EXPECT_EQ(CardData::getModel(1), again) << "a repeated id replaces the earlier row";
  ASSERT_EQ(CardData::getAllCardModels().size(), 2u);
  EXPECT_EQ(CardData::getAllCardModels()[0]->id, 1) << "in place";
  EXPECT_EQ(CardData::getImageCardModel("hero"), a) << "the first row with the image";
  EXPECT_TRUE(CardData::getAllCanViewCardModels().empty()) << "the replacing row is not viewable";

  // Placeholder keys are negative and carry the grade in the thousands: -3004 gives grade 3. The
  // keys from -3001 to -3005 share one row, and -3006 has none.
  auto p = CardData::getGradeCardModel(-3004);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->grade, 3);
  EXPECT_EQ(p->id, 0);
  EXPECT_EQ(CardData::getGradeCardModel(-3001), p) << "five keys share one row";
  EXPECT_FALSE(CardData::getGradeCardModel(-3006));
  EXPECT_FALSE(CardData::getGradeCardModel(-1000));
  EXPECT_EQ(CardData::modelGradeDict.size(), 25u);
}

TEST_F(CardModelTest, TutorialHandsSortPlacedCardsFirst) {
  auto row = [](const char* side, int index, int id) {
    auto t = std::make_shared<TutorialCardModel>();
    t->section_id = 1;
    t->stage_idx = 2;
    t->card_type = side;
    t->index = index;
    t->id = id;
    return t;
  };
  // Positive positions come first in rising order, then 0, then -1. Positions 3, 0, 1, -1
  // therefore give the ids 10, 30, 0, -1.
  CardData::SetTutorialCardModel({ row("ally", 3, 30), row("ally", 0, 0), row("neither", 1, 99),
                                   row("ally", 1, 10), row("ally", -1, -1), row("enemy", 1, 77) });
  auto* list = CardData::GetTutorialCardModels(1, 2, true);
  ASSERT_TRUE(list);
  std::vector<int> ids;
  for (const auto& t : *list) ids.push_back(t->id);
  EXPECT_EQ(ids, (std::vector<int> { 10, 30, 0, -1 })) << "the row of neither side is skipped";
  EXPECT_EQ(CardData::GetTutorialAllyCardModel(1, 2, 3)->id, 30);
  EXPECT_EQ(CardData::GetTutorialEnemyCardModel(1, 2, 1)->id, 77);
  // Position 3 is filled on the ally side only. An unknown stage or section gives null instead of
  // an empty list, so callers must check.
  EXPECT_FALSE(CardData::GetTutorialEnemyCardModel(1, 2, 3));
  EXPECT_FALSE(CardData::GetTutorialCardModels(1, 9, true));
  EXPECT_FALSE(CardData::GetTutorialCardModels(5, 2, false));
}

}  // namespace
