// The deck summary, the placement rules and the name order of the troop
// page, as plain functions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_ui/DeployBonus.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopPlacement.h"
#include "cards/CardData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "protocol/Value.h"
#include "shell/L.h"
#include "shell/NameOrder.h"
#include "tests/game/cards/CardTestSupport.h"

namespace {

// Builds one row for Value::setValueModel. Both strings come in by value and are moved into the
// row, so a caller can pass literals or temporaries.
std::shared_ptr<V> constant(std::string key, std::string value) {
  auto v = std::make_shared<V>();
  v->key = std::move(key);
  v->value = std::move(value);
  return v;
}

// Fixture with one army card and one skill card in the stores, plus the three texts the deck
// summary is built from.
class TroopRulesTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    // The expected strings below are made from these texts. $0 marks where the number goes, so a
    // bonus of 15 reads "+15%", and the no-bonus text stands as it is.
    L::dict = L::Dict { { "ID_PAGE_DEPLY_MSG_NODEPLOY_BONUS_NOTICE_DETAIL", "none" },
                        { "ID_PAGE_DEPLY_MSG_DEPLOY_BONUS_NOTICE_DETAIL", "+$0%" },
                        { "ID_PAGE_DEPLY_MSG_PREFIX_SLOT_EFFECT_NOTICE_DETAIL", "Slots $0" } };
    // An army card (bow) and a skill card.
    CardData::setModel({ cardtest::cardRow(1, "army"), cardtest::cardRow(2, "skill") });
    // Card 1 alone gets an army row. Card 2 has none, which is enough for the placement rules to
    // treat it as a skill card.
    CardData::setArmyModel({ cardtest::armyRow(1, "bow") });
    army = cardtest::owned(1, 1);
    skill = cardtest::owned(2, 1);
  }
  // The texts and the server constants are static and would outlive the test, so they are dropped
  // here before the base fixture clears its own state.
  void TearDown() override {
    L::reset();
    Value::reset();
    CardStoreTest::TearDown();
  }
  std::shared_ptr<Card> army, skill;
};

TEST_F(TroopRulesTest, BonusStepsWithThePlacedCountAndThePenaltyShiftsIt) {
  struct Case {
    int placed, penalty;
    const char* text;
  };
  // The penalty is added to the placed count before the step is looked up: 6 placed with penalty 1
  // counts as 7 and gives 15%, while 7 with -1 counts as 6 and gives nothing. The steps are
  // uneven, rising by 20 instead of 15 at 9 and at 12.
  const Case cases[] = { { 0, 0, "none" },   { 6, 0, "none" },   { 7, 0, "+15%" },
                         { 8, 0, "+30%" },   { 9, 0, "+50%" },   { 10, 0, "+65%" },
                         { 11, 0, "+80%" },  { 12, 0, "+100%" }, { 6, 1, "+15%" },
                         { 11, 1, "+100%" }, { 7, -1, "none" } };
  for (const Case& c : cases)
    EXPECT_EQ(DeployBonus::bonusText(c.placed, c.penalty), c.text)
        << c.placed << " placed, penalty " << c.penalty;
  EXPECT_EQ(DeployBonus::slotEffectLine(12, 0), "Slots 12 : <color=#EA4124>12/12</color>(+100%)");
}

TEST_F(TroopRulesTest, PvpCapIsTheServerBasePlusAThirdOfTheLevel) {
  Value::setValueModel({ constant("ValueMaxCostPvp", "20") });
  // The third is a whole-number division: 20 + 10 / 3 = 20 + 3 = 23.
  EXPECT_EQ(DeployBonus::pvpCostCap(10), 23);
  EXPECT_EQ(DeployBonus::pvpCostLine(7, 10), "7/23");
  Value::reset();
  // Level 2 adds 2 / 3 = 0, so with the constant gone the cap is 0.
  EXPECT_EQ(DeployBonus::pvpCostCap(2), 0);
}

TEST_F(TroopRulesTest, NextConditionIsTheLowestUnusedOfOneToFour) {
  struct Case {
    std::string deck;
    int next;
  };
  // Each deck entry is "card|condition". In the third row 1, 2 and 4 are held, so the gap at 3 is
  // filled first. With all four held the answer falls back to 1.
  const Case cases[] = {
    { "", 1 },
    { "5|1,6|1", 2 },  // army cards hold condition 1 too
    { "5|1,6|2,7|4", 3 },
    { "5|1,6|2,7|3,8|4", 1 },  // all held
    { "0|2,5|1", 2 },          // an empty slot's condition holds nothing
    { "5|9,6|1", 2 },          // a condition outside 1-4 holds nothing
    { "x|y,|,5|1", 2 },        // unreadable entries are empty slots
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeployBonus::nextSkillCond(Deploy::readSlots(c.deck)), c.next) << c.deck;
}

TEST_F(TroopRulesTest, SlotTypesTakeTheirKindAndNameTheRefusal) {
  // Type 1 takes army cards, type 2 skill cards and type 0 either kind. Slots are numbered from 1,
  // hence types[i - 1]: slots 5 and 11 are open to both, 6 and 12 are for skills.
  const int types[] = { 1, 1, 1, 1, 0, 2, 1, 1, 1, 1, 0, 2 };
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(TroopPlacement::slotType(i), types[i - 1]) << i;
  // A null result means the card may go there; otherwise the result is the key of the notice to
  // show.
  EXPECT_EQ(TroopPlacement::refusal(0, *army), nullptr);
  EXPECT_EQ(TroopPlacement::refusal(0, *skill), nullptr);
  EXPECT_EQ(TroopPlacement::refusal(1, *army), nullptr);
  EXPECT_STREQ(TroopPlacement::refusal(1, *skill), "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ERROR");
  EXPECT_STREQ(TroopPlacement::refusal(2, *army), "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR");
  EXPECT_EQ(TroopPlacement::refusal(2, *skill), nullptr);
  // A card whose army or skill row is missing counts as a skill card.
  auto bare = cardtest::owned(99, 1);
  EXPECT_FALSE(TroopPlacement::isArmy(*bare));
}

TEST_F(TroopRulesTest, ExchangeFollowsTypesThenContents) {
  struct Case {
    int targetType;
    const Card* target;
    int firstType;
    const Card* first;
    bool ok;
    const char* notice;
  };
  const Card* a = army.get();
  const Card* s = skill.get();
  // Both directions of the swap count. In the third row the skill in the open slot would land in
  // the army slot, so the move is refused although the first slot is empty.
  const Case cases[] = {
    { 1, nullptr, 1, nullptr, true, nullptr },  // same type: always
    { 1, a, 1, nullptr, true, nullptr },
    { 0, s, 1, nullptr, false, "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ERROR" },  // first takes target's
    { 0, a, 1, nullptr, true, nullptr },
    { 2, nullptr, 1, a, false, "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR" },
    { 0, nullptr, 1, a, true, nullptr },
    { 0, s, 1, a, false, nullptr },  // army against skill: silently
    { 0, a, 1, a, true, nullptr },
    { 0, nullptr, 2, nullptr, false, nullptr },  // both empty
  };
  for (const Case& c : cases) {
    const auto v = TroopPlacement::exchange(c.targetType, c.target, c.firstType, c.first);
    EXPECT_EQ(v.ok, c.ok) << c.targetType << "/" << c.firstType;
    // A null notice is turned into an empty string because std::string must not be built from a
    // null pointer. A silent refusal and a permitted move then look alike here; the check of ok
    // above tells them apart.
    EXPECT_EQ(v.notice ? std::string(v.notice) : std::string(),
              c.notice ? std::string(c.notice) : std::string());
  }
  // Of the two conditions passed in, an army card takes the first and a skill card the second.
  EXPECT_EQ(TroopPlacement::placementCond(*army, 3, 2), 3);
  EXPECT_EQ(TroopPlacement::placementCond(*skill, 3, 2), 2);
}

TEST(StripItemViewTest, ACutItemMovesTheStripJustEnoughToShowIt) {
  // A 300-wide viewport centred on 0 (-150..150) holding the strip content;
  // an item 100 wide at local x spans x-50..x+50.
  struct Case {
    float itemX;
    float contentX;  // after the tap
  };
  // At x = 120 the item spans 70..170 and sticks out 20 past the edge at 150, so the content moves
  // by -20. At x = 400 it spans 350..450 and shares nothing with the viewport, so the strip stays
  // put.
  const Case cases[] = {
    { 120, -20 },  // cut at the right edge: left by 20
    { -120, 20 },  // cut at the left edge: right by 20
    { 0, 0 },      // whole: nothing moves
    { 400, 0 },    // wholly outside: nothing moves
  };
  for (const Case& c : cases) {
    // Each row gets a fresh object tree, so a shift from the row before cannot add to this one.
    engine::Engine::reset();
    engine::Object* view = engine::Object::create("view");
    view->setSize(300, 100);
    engine::Object* content = engine::Object::create("content", view);
    content->setSize(300, 100);
    engine::Object* cell = engine::Object::create("item", content);
    cell->setActive(false);
    cell->setSize(100, 80);
    cell->setLocalPosition({ c.itemX, 0, 0 });
    TroopDeployItem* item = cell->addComponent<TroopDeployItem>();
    item->bringIntoView();
    EXPECT_FLOAT_EQ(content->localPosition().x, c.contentX) << c.itemX;
    EXPECT_FLOAT_EQ(content->localPosition().y, 0.0f) << c.itemX;
  }
  engine::Engine::reset();
}

TEST(NameOrderTest, CodePointOrderWithAsciiCaseIgnored) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Case is ignored for ASCII letters alone: "É" is code point 201 and sorts after "e" at 101.
  // "_a" before "a" pins the folding to lower case, since "_" is 95, between "A" at 65 and "a" at
  // 97.
  const Case cases[] = {
    { "가", "나", -1 },        { "하", "가", 1 },   { "archer", "Bandit", -1 },
    { "ARCHER", "archer", 0 }, { "Zed", "가", -1 }, { "ab", "abc", -1 },
    { "", "a", -1 },           { "É", "e", 1 },     { "_a", "a", -1 },
  };
  for (const Case& c : cases) {
    const int r = NameOrder::compare(c.a, c.b);
    // Just the sign of the result is compared, so compare may return any positive or negative
    // number.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, or leave 0 at 0; a sort relies on that symmetry.
    EXPECT_EQ(-((r > 0) - (r < 0)), [&] {
      const int back = NameOrder::compare(c.b, c.a);
      return (back > 0) - (back < 0);
    }());
  }
}

}  // namespace
