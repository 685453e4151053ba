// The player's own PvP deck totals and the figures every panel shows them
// in: the attack cut per card, defence and hit points summed with their
// fractions, the relation share by army type, and the large-number form.

#include "social/BattleUserInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/ui/TextMetrics.h"
#include "growth/RelationData.h"
#include "growth/RelationModel.h"
#include "shell/L.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

// Covers two halves of BattleUserInfo: myTotals, which sums the player's stored deck, and the
// display side, totalText and BuildRankPlayer. The totals take no arguments, so a test first puts
// army rows, owned cards, a deck and, where needed, a relation rate into the static stores and
// then calls myTotals. RelationData and WarData are reset on both sides of a test so that a rate
// set by one does not raise the totals of the next.
class BattleUserInfoTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    BattleGradeIcon::registerType();
    BattleUserInfo::registerType();
    WarData::reset();
    RelationData::reset();
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_RESOURCE_SUFFIX", "만" } };
  }
  void TearDown() override {
    RelationData::reset();
    WarData::reset();
    CardWidgetTest::TearDown();
  }
  // The deck is stored under number 3 as comma-separated entries of the form "id|1". A test may
  // call this again to change what the next myTotals reads.
  static void pvpDeck(std::string cardList) {
    auto deck = std::make_shared<Deploy>();
    deck->set(3, std::move(cardList));
    CardData::setDeployOne(deck);
  }
  // The rate is a share added on top: 0.1 turns 1000 hit points into 1100.
  static void relationRate(float rate) {
    auto r = std::make_shared<RelationLevelModelNew>();
    r->level = 2;
    r->grade = 1;
    r->inc_rate = rate;
    RelationData::setRelationLevelModel({ r });
  }
  // The card has to be added first, because its army row is then looked up and written through
  // without a null check. The returned card lets a caller change its owned state, such as marking
  // it deleted.
  std::shared_ptr<Card> army(int id, const char* type, float atk, float def, float hp) {
    auto card = armies.add(id, type);
    auto row = CardData::getArmyModel(id);
    row->base_atk = atk;
    row->base_def = def;
    row->base_hp = hp;
    return card;
  }
  cardtest::RelationArmies armies;
};

TEST_F(BattleUserInfoTest, AttackIsCutPerCardWhileDefenceAndHitPointsKeepFractions) {
  army(1, "sword", 1234.9f, 100.3f, 10.4f);
  army(2, "sword", 1234.9f, 100.3f, 10.4f);
  pvpDeck("1|1,2|1");
  const BattleUserInfo::Totals t = BattleUserInfo::myTotals();
  // Each 1234.9 is cut to 1234 before adding, giving 2468; cutting the sum 2469.8 instead would
  // give 2469.
  EXPECT_EQ(t.atk, 2468);
  EXPECT_NEAR(t.def, 200.6f, 1e-3f);
  EXPECT_NEAR(t.hp, 20.8f, 1e-3f);
  EXPECT_EQ(BattleUserInfo::totalText(t.def), "201");
}

TEST_F(BattleUserInfoTest, TheRelationShareGoesByArmyType) {
  relationRate(0.1f);
  struct Case {
    const char* type;
    std::int32_t atk;
    float def;
  };
  // Hit points always take it; attack for the attacking types, defence for
  // the others.
  const Case cases[] = {
    { "horse", 100, 55 }, { "shield", 100, 55 }, { "car", 110, 50 }, { "magic", 110, 50 }
  };
  int id = 1;
  // Each case uses a fresh id and a deck of that one card, so the totals belong to a single type.
  // For a horse, defence goes from 50 to 55 and attack stays 100; for a car, attack goes to 110
  // and defence stays 50.
  for (const Case& c : cases) {
    army(id, c.type, 100, 50, 1000);
    pvpDeck(std::to_string(id) + "|1");
    const BattleUserInfo::Totals t = BattleUserInfo::myTotals();
    EXPECT_EQ(t.atk, c.atk) << c.type;
    EXPECT_FLOAT_EQ(t.def, c.def) << c.type;
    EXPECT_FLOAT_EQ(t.hp, 1100) << c.type;
    ++id;
  }
}

TEST_F(BattleUserInfoTest, EntriesThatCannotCountAreLeftOut) {
  army(1, "sword", 100, 50, 1000);
  army(2, "sword", 100, 50, 1000)->is_deleted = 1;
  // A card row without army row, an id no card has, an unreadable entry.
  CardData::setModel({ cardtest::cardRow(1, "army"), cardtest::cardRow(2, "army"),
                       cardtest::cardRow(9, "skill") });
  // Card 9 is owned, so it is the absent army row that keeps it out, not a lack of ownership.
  cardtest::owned(9, 1);
  // Only the first entry counts, hence 100 attack and not 200: card 2 is deleted, and 77, x, the
  // empty entry and 0 lead to no card.
  pvpDeck("1|1,2|1,9|1,77|1,x|1,,0|1");
  const BattleUserInfo::Totals t = BattleUserInfo::myTotals();
  EXPECT_EQ(t.atk, 100);
  EXPECT_FLOAT_EQ(t.hp, 1000);
  // An empty list and, below, no stored deck at all are separate cases, and both must give zero.
  pvpDeck("");
  EXPECT_EQ(BattleUserInfo::myTotals().atk, 0);
  CardData::deployDict.clear();
  EXPECT_EQ(BattleUserInfo::myTotals().atk, 0);
}

TEST_F(BattleUserInfoTest, LargeTotalsShowInTenThousands) {
  struct Case {
    std::int64_t value;
    const char* shown;
  };
  // 99999 is the last value written out in full; from 100000 on the value is divided by 10000 and
  // cut, so 123456 gives 12.
  const Case cases[] = { { 0, "0" },
                         { 99999, "99,999" },
                         { 100000, "10만" },
                         { 123456, "12만" },
                         { 2147483647, "214748만" } };
  for (const Case& c : cases) EXPECT_EQ(BattleUserInfo::totalText(c.value), c.shown) << c.value;
  // A float total: whole below the bound (rounded), cut before dividing above it.
  EXPECT_EQ(BattleUserInfo::totalText(99999.4f), "99,999");
  // Rounding first would make this 130000 and show 13.
  EXPECT_EQ(BattleUserInfo::totalText(129999.9f), "12만");
}

TEST_F(BattleUserInfoTest, AnotherPlayersNameShowsAsTypedCutAt32Characters) {
  BattleUserInfo* panel = make<BattleUserInfo>("panel");
  struct Case {
    std::string name;
    std::string shown;
  };
  std::string korean, korean32;
  for (int i = 0; i < 40; ++i) korean += "가";
  for (int i = 0; i < 32; ++i) korean32 += "가";
  // Tags count towards the limit: 15 characters of opening tag, 3 of "Red", 8 of closing tag and 6
  // letters make 32. The Korean name shows that characters are counted and not bytes, as each of
  // its letters takes three bytes in UTF-8.
  const Case cases[] = {
    { "<color=#ff0000>Red</color>abcdefghijklmn", "<color=#ff0000>Red</color>abcdef" },
    { korean, korean32 },
  };
  for (const Case& c : cases) {
    auto row = std::make_shared<RankPlayer>();
    row->name = c.name;
    row->level = 9;
    row->guild_name = c.name;
    panel->BuildRankPlayer(row, false);
    const engine::Text* label = panel->textLewelName.get();
    ASSERT_NE(label, nullptr);
    // Comparing the visible text leaves open how the label keeps the tags readable. The "LV9 "
    // prefix is not part of the 32.
    EXPECT_EQ(engine::TextMetrics::visibleText(label->text(), label->richText()), "LV9 " + c.shown);
    const engine::Text* guild = panel->textGuildName.get();
    EXPECT_EQ(engine::TextMetrics::visibleText(guild->text(), guild->richText()), c.shown);
  }
}

}  // namespace
