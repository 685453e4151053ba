/*
 * Pins down how a reward turns into text and back, and how it is read from an XML record. The text
 * is one letter for the type, then the id, a star and the amount, so "x0*5" is Talent, id 0,
 * amount 5. Parsing returns either a reward or an error text, while the constructor taking the
 * same text swallows the error and yields an empty reward. The round trip ties both directions
 * together: what getRewardString writes for a lettered word, parse must read back unchanged. The
 * record test sets up the GameData registry itself before decoding a list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/Xml.h"
#include "protocol/GameData.h"
#include "rewards/RewardItem.h"

namespace {

// One input with its expected outcome. An unset text means no input at all, which differs from an
// empty string. When ok is false, type, id and amount are not compared, because that branch checks
// the fallback for an unset type and zeros.
struct TextCase {
  const char* label;
  std::optional<std::string> text;
  bool ok;
  std::optional<std::string> type;
  int id;
  int amount;
};

TEST(RewardItemTest, ReadsTheTextForm) {
  // The first character is consumed as the letter whatever it is: in "12*3" the 1 is an unknown
  // letter, leaving id 2. The overflow rows sit just past the range: 4294967296 is 2 to the 32nd
  // and would wrap to id 0, and 2147483648 is one above the largest int.
  const TextCase cases[] = {
    { "empty", std::string(), true, std::nullopt, 0, 0 },
    { "null", std::nullopt, true, std::nullopt, 0, 0 },
    { "letter only", std::string("s"), true, std::string("Silver"), 0, 0 },
    { "unknown letter", std::string("q12*3"), true, std::nullopt, 12, 3 },
    { "digit taken as letter", std::string("12*3"), true, std::nullopt, 2, 3 },
    { "talent", std::string("x0*5"), true, std::string("Talent"), 0, 5 },
    { "signed", std::string("D-2*-7"), true, std::string("Scroll"), -2, -7 },
    { "no amount", std::string("s*"), false, std::nullopt, 0, 0 },
    { "starts with star", std::string("*3"), false, std::nullopt, 0, 0 },
    { "amount not a number", std::string("s1*x"), false, std::nullopt, 0, 0 },
    { "id past 32 bits", std::string("c4294967296*1"), false, std::nullopt, 0, 0 },
    { "amount past 32 bits", std::string("c1*2147483648"), false, std::nullopt, 0, 0 },
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<std::string_view> view;
    // The view borrows the characters of the table row, which outlives it. It stays unset for the
    // null row, so that case reaches parse as no input.
    if (c.text) view = *c.text;
    const RewardParse r = RewardItem::parse(view);
    ASSERT_EQ(r.reward.has_value(), c.ok) << r.error;
    if (!c.ok) {
      EXPECT_FALSE(r.error.empty());
      // The constructor form falls back to an empty reward, never throws.
      const RewardItem fallback(view);
      EXPECT_FALSE(fallback.type.has_value());
      EXPECT_EQ(fallback.id, 0);
      EXPECT_EQ(fallback.amount, 0);
      continue;
    }
    EXPECT_EQ(r.reward->type, c.type);
    EXPECT_EQ(r.reward->id, c.id);
    EXPECT_EQ(r.reward->amount, c.amount);
  }
}

// A word without a letter writes none, so the text starts with the id. Such text does not survive
// a round trip: "12*3" would lose its 1 to the letter, as the parsing table shows.
TEST(RewardItemTest, WritesTheTextForm) {
  EXPECT_EQ(RewardItem("Talent", 0, 5).getRewardString(), "x0*5");
  EXPECT_EQ(RewardItem("TowerPuzzle", 4, 1).getRewardString(), "4*1");
  EXPECT_EQ(RewardItem("NoSuchWord", 4, 1).getRewardString(), "4*1");
  EXPECT_EQ(RewardItem().getRewardString(), "0*0");
  EXPECT_EQ(RewardItem("Silver", 0, 500).getRewardString(), "s0*500");
}

TEST(RewardItemTest, EveryLetterRoundTripsWithNegativeValues) {
  const char* words[] = { "AP",
                          "BattlePoint",
                          "Card",
                          "CardChoiceTicket",
                          "CardPiece",
                          "Cash",
                          "EnhanceFull",
                          "EnhanceHalf",
                          "Equip",
                          "EquipMaterial",
                          "EquipRandom",
                          "EventAp",
                          "EventPoint",
                          "Exp",
                          "GachaCard",
                          "GachaPoint",
                          "Gift",
                          "GradeUpArmyItem",
                          "InfiniteKey",
                          "InfinitePoint",
                          "InstantTicket",
                          "LevelupPiece",
                          "LevelupPieceSelect",
                          "LordPoint",
                          "MagicPowder",
                          "Medal",
                          "Money",
                          "PackageItem",
                          "Point",
                          "Puzzle",
                          "Scroll",
                          "Silver",
                          "SummonTicket",
                          "Talent",
                          "TowerMedal",
                          "Vigor",
                          "WhetStone" };
  std::string letters;
  for (const char* w : words) {
    SCOPED_TRACE(w);
    // The smallest int is spelled as a subtraction because 2147483648 does not fit in an int, even
    // with a minus in front.
    const RewardItem original(w, -123, -2147483647 - 1);
    const std::string text = original.getRewardString();
    ASSERT_FALSE(RewardItem::letterOf(w).empty());
    // Letters are gathered in word order. find returns the first position of a letter, so a repeat
    // finds an earlier index than its own and fails the loop below.
    letters += RewardItem::letterOf(w);
    const RewardParse back = RewardItem::parse(text);
    ASSERT_TRUE(back.reward) << text;
    EXPECT_EQ(back.reward->type, std::optional<std::string>(w));
    EXPECT_EQ(back.reward->id, -123);
    EXPECT_EQ(back.reward->amount, -2147483647 - 1);
  }
  // One letter per word: a shared letter would read back as the wrong word.
  for (std::size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(letters.find(letters[i]), i) << letters[i];
}

TEST(RewardItemTest, SettersTouchOnlyTypeIdAndAmount) {
  RewardItem r("Card", 1203, 1);
  r.setDuplicateCardReward(40);
  r.setScroll(2, 7);
  EXPECT_EQ(r.getDuplicateCardReward(), 40);
  EXPECT_EQ(r.getRewardString(), "D2*7");
  // This setter takes just an amount, so the id 2 left by setScroll survives while the type
  // changes.
  r.setSilver(9);
  EXPECT_EQ(r.type, std::optional<std::string>("Silver"));
  EXPECT_EQ(r.id, 2) << "one-value setters leave id";
  r.setEquip(55, 3);
  EXPECT_EQ(r.getRewardString(), "E55*3");
}

TEST(RewardItemTest, DecodesTheRecord) {
  // Resetting first keeps registrations of earlier tests out; the reward type is then installed
  // before init runs.
  GameData::reset();
  RewardItem::install();
  GameData::init();
  const auto doc = engine::xml::Document::parse(
      "<r><reward_item_list><reward_item><type>Cash</type><id>0</id><amount>30</amount>"
      "</reward_item><reward_item><id>4</id><amount>1</amount></reward_item>"
      "</reward_item_list></r>");
  ASSERT_TRUE(doc.ok());
  // Starts true and must stay true: a record lacking its type element is not a decoding error.
  bool ok = true;
  auto list = GameData::makeBeanListFromXML<RewardItem>(doc.root(), &ok);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_TRUE(ok);
  EXPECT_EQ((*list)[0]->type, std::optional<std::string>("Cash"));
  EXPECT_EQ((*list)[0]->amount, 30);
  EXPECT_FALSE((*list)[1]->type) << "no type element: type stays unset";
  EXPECT_EQ((*list)[1]->getRewardString(), "4*1");
}

}  // namespace
