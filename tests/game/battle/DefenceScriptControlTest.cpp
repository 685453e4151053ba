// The enemy spawn script: what a line parses into, which lines are refused
// (with line and column), and the per-tick decisions of the groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleModule.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceScriptControl.h"

namespace {

using Trigger = GenGroup::TriggerType;

// Feeds script text to the spawn control and drives its check with a hand-made clock, then
// compares the groups and the cards handed out. The control keeps its groups and errors in
// statics, so the fixture resets the battle around each test, and group(i) reads the groups of the
// latest parse in script order. A check decides from curNum, genCount and entryStock, and the
// caller has to update those for each card it gets; run() does that in place of the game, so the
// next tick sees the last one's cards.
class DefenceScriptControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    BattleModule::reset();
    // Cards and terms are drawn at random, so a fixed seed makes each run the same.
    BattleRandom::seed(24);
  }
  void TearDown() override {
    // A test sets this slot to a lambda that refers to its own local; left in place, it would read
    // a dead variable in a later test.
    DefenceScriptControl::enemyCastlePercent = nullptr;
    BattleModule::reset();
  }

  static GenGroup& group(std::size_t i) { return *DefenceScriptControl::getGroupList().at(i); }

  // Runs the generation clock in 0.1-s steps from `from` through `to`
  // seconds and does what the enemy generation does with each card. Returns
  // "<time>:<group index>" per card.
  static std::vector<std::string> run(int fromStep, int toStep) {
    std::vector<std::string> out;
    // The time is worked out from a whole step count; adding 0.1f again and again would let
    // rounding errors pile up over a thousand steps.
    for (int k = fromStep; k <= toStep; ++k) {
      const float now = static_cast<float>(k) / 10.0f;
      for (const DefenceCard& card : DefenceScriptControl::check(now)) {
        GenGroup& g = *card.group;
        ++g.curNum;
        ++g.genCount;
        // A stock of -1 means no limit and must stay -1, and 0 must not fall to -1, which would
        // turn an empty stock into an endless one.
        if (g.entryStock > 0) --g.entryStock;
        // The group is found by its address, as two groups may carry the same id.
        std::size_t index = 0;
        while (&group(index) != &g) ++index;
        // The time is written in steps, not seconds: a card of the first group at 1.2 s gives
        // "12:0".
        out.push_back(std::to_string(k) + ":" + std::to_string(index));
      }
    }
    return out;
  }
};

TEST_F(DefenceScriptControlTest, ALineParsesIntoItsGroup) {
  ASSERT_TRUE(DefenceScriptControl::parse("@3#2/A101,5:A102,3/T,20~-1|H,0~50/#4~6,5,20"));
  const GenGroup& g = group(0);
  EXPECT_EQ(g.groupId, 3);
  EXPECT_EQ(g.waveId, 2);
  ASSERT_EQ(g.cardList.size(), 2u);
  EXPECT_EQ(g.cardList[0].targetId, 101);
  EXPECT_EQ(g.cardList[0].level, 5);
  EXPECT_EQ(g.cardList[1].targetId, 102);
  EXPECT_EQ(g.cardList[1].level, 3);
  for (const DefenceCard& c : g.cardList) {
    EXPECT_TRUE(c.isArmy);
    EXPECT_FALSE(c.isBoss);
    // Each card points back to its group, which is how the caller finds the counters to update.
    EXPECT_EQ(c.group, &g);
    EXPECT_EQ(c.waveId, 2);
  }
  EXPECT_FALSE(g.isBoss);
  EXPECT_EQ(g.firstValueDic.at(Trigger::Time), 20.0f);
  // An upper bound of -1 leaves the condition open at the top.
  EXPECT_EQ(g.secondValueDic.at(Trigger::Time), -1.0f);
  EXPECT_EQ(g.firstValueDic.at(Trigger::Hp), 0.0f);
  EXPECT_EQ(g.secondValueDic.at(Trigger::Hp), 50.0f);
  // A trigger the line does not name gets no entry at all, so it has to be looked up with count;
  // at() would throw.
  EXPECT_FALSE(g.firstValueDic.count(Trigger::GroupCond));
  EXPECT_EQ(g.genTerm1, 4.0f);
  EXPECT_EQ(g.genTerm2, 6.0f);
  EXPECT_EQ(g.maxNum, 5);
  EXPECT_EQ(g.entryStock, 20);
  EXPECT_FALSE(g.isActive);
  EXPECT_EQ(g.time, -1.0f);
}

TEST_F(DefenceScriptControlTest, IdPartsCardLettersAndPartOrder) {
  struct Case {
    const char* line;
    int groupId, waveId;
    bool isBoss;
    std::vector<bool> army, boss;
  };
  // A missing wave reads -1 and an unreadable one 1; an unreadable id reads 0 while the wave after
  // it still counts. A is an army, B an army that is also a boss, and S neither.
  const std::vector<Case> cases {
    { "@3/A1,1/T,0~1/#1~1,1,1", 3, -1, false, { true }, { false } },
    { "@x#2/A1,1/T,0~1/#1~1,1,1", 0, 2, false, { true }, { false } },
    { "@3#x/A1,1/T,0~1/#1~1,1,1", 3, 1, false, { true }, { false } },
    { "@1#1/B7,2/T,0~1/#1~1,1,1", 1, 1, true, { true }, { true } },
    { "@1#1/S3,1:A4,1/T,0~1/#1~1,1,1", 1, 1, false, { false, true }, { false, false } },
    // Parts stand in any order; the boss flag follows the last card part.
    { "#1~1,1,1/B1,1/G,2~3/A2,1/@5#4/Xignored", 5, 4, false, { true, true }, { true, false } },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each parse replaces the groups of the one before, so group(0) is the current case's line.
    ASSERT_TRUE(DefenceScriptControl::parse(c.line));
    const GenGroup& g = group(0);
    EXPECT_EQ(g.groupId, c.groupId);
    EXPECT_EQ(g.waveId, c.waveId);
    EXPECT_EQ(g.isBoss, c.isBoss);
    ASSERT_EQ(g.cardList.size(), c.army.size());
    for (std::size_t i = 0; i < c.army.size(); ++i) {
      EXPECT_EQ(g.cardList[i].isArmy, c.army[i]);
      EXPECT_EQ(g.cardList[i].isBoss, c.boss[i]);
    }
  }
}

TEST_F(DefenceScriptControlTest, AMalformedLineIsReportedWithLineAndColumnAndMakesNoGroup) {
  struct Case {
    const char* bad;
    int column;
  };
  const std::string good = "@1#1/A1,1/T,0~-1/#1~1,1,1";
  // Columns count from 1. In "@2/A1,x/..." the bad level x is the seventh character, while an
  // entry that lacks its level is reported at its first letter, column 4.
  const std::vector<Case> cases {
    { "", 1 },                               // empty line
    { "@2/A101/T,0~1/#1~1,1,1", 4 },         // entry without level
    { "@2/A,5/T,0~1/#1~1,1,1", 5 },          // entry without id
    { "@2/A1,1:7,1/T,0~1/#1~1,1,1", 9 },     // entry without letter
    { "@2/A1,x/T,0~1/#1~1,1,1", 7 },         // level not a number
    { "@2/A1,1/T,0-1/#1~1,1,1", 9 },         // condition without "~"
    { "@2/A1,1/T,0~x/#1~1,1,1", 13 },        // bound not a number
    { "@2/A1,1/T,0~1|T,5~9/#1~1,1,1", 15 },  // trigger given twice
    { "@2/A1,1/T0~1/#1~1,1,1", 9 },          // condition without ","
    { "@2/A1,1/T,0~1/#1~1,1", 15 },          // term without stock
    { "@2/A1,1/T,0~1/#1~y,1,1", 18 },        // term maximum not a number
    { "@2/A1,1//T,0~1/#1~1,1,1", 9 },        // empty part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    bool called = false;
    InterDefence::map = std::make_shared<DMMap>();
    InterDefence::map->genScript = good + "\n" + c.bad + "\n" + good;
    EXPECT_FALSE(DefenceScriptControl::prepare([&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(DefenceScriptControl::getGroupList().size(), 2u);
    ASSERT_EQ(DefenceScriptControl::getErrors().size(), 1u);
    EXPECT_EQ(DefenceScriptControl::getErrors()[0].line, 2);
    EXPECT_EQ(DefenceScriptControl::getErrors()[0].column, c.column);
  }
  bool called = false;
  // The map of the last case is used again, which also shows that a new prepare drops the errors
  // of the one before.
  InterDefence::map->genScript = good;
  EXPECT_TRUE(DefenceScriptControl::prepare([&] { called = true; }));
  EXPECT_TRUE(called);
  EXPECT_TRUE(DefenceScriptControl::getErrors().empty());
}

TEST_F(DefenceScriptControlTest, TimeAndHpConditionsHoldInsideTheirBounds) {
  ASSERT_TRUE(
      DefenceScriptControl::parse("@1/A1,1/T,30~-1/#1~1,1,1\n@2/A1,1/T,0~60/#1~1,1,1\n"
                                  "@3/A1,1/H,0~50/#1~1,1,1"));
  struct Case {
    std::size_t g;
    Trigger type;
    float value;
    bool holds;
  };
  // Both bounds belong to the range: 0~60 holds at 60 and fails at 60.1. A trigger the group has
  // no condition for does not hold, as the last case shows.
  const std::vector<Case> cases {
    { 0, Trigger::Time, 29.9f, false }, { 0, Trigger::Time, 30, true },
    { 0, Trigger::Time, 5000, true },   { 1, Trigger::Time, 0, true },
    { 1, Trigger::Time, 60, true },     { 1, Trigger::Time, 60.1f, false },
    { 2, Trigger::Hp, 50, true },       { 2, Trigger::Hp, 51, false },
    { 2, Trigger::Hp, 0, true },        { 2, Trigger::Time, 10, false },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.g) + " at " + std::to_string(c.value));
    EXPECT_EQ(group(c.g).checkActiveCond(c.type, c.value), c.holds);
  }
  EXPECT_FALSE(group(0).checkActiveCond(30));

  // The Hp group activates once the castle reads 50 % and not at 51 %; the
  // 0~60 group stops at its next check after the first minute.
  int percent = 51;
  // The percentage is captured by reference, so changing the local changes what the next check
  // reads.
  DefenceScriptControl::enemyCastlePercent = [&] { return percent; };
  DefenceScriptControl::check(1);
  EXPECT_FALSE(group(2).isActive);
  EXPECT_TRUE(group(1).isActive);
  percent = 50;
  DefenceScriptControl::check(1.1f);
  EXPECT_TRUE(group(2).isActive);
  DefenceScriptControl::check(60.1f);
  EXPECT_FALSE(group(1).isActive);
  EXPECT_TRUE(group(0).isActive);
}

TEST_F(DefenceScriptControlTest, GroupConditionsCountTheLastGroupOfAnId) {
  ASSERT_TRUE(
      DefenceScriptControl::parse("@3/A1,1/T,0~1/#1~1,1,1\n@3/A1,1/T,0~1/#1~1,1,1\n"
                                  "@9/A1,1/G,3~5/#1~1,1,1\n@8/A1,1/G,4~-1/#1~1,1,1\n"
                                  "@7/A1,1/G,4~0/#1~1,1,1"));
  // Were the first group of id 3 counted, its 9 would meet the condition 3~5 at once.
  group(0).genCount = 9;
  group(1).genCount = 4;
  EXPECT_EQ(DefenceScriptControl::getGroupGenCountById(3), 4);
  EXPECT_FALSE(group(2).checkActiveCond(Trigger::GroupCond, 0));
  group(1).genCount = 5;
  // In a group condition the first number is an id and the second the count to reach: 3~5 fails at
  // 4 cards and holds at 5.
  EXPECT_TRUE(group(2).checkActiveCond(Trigger::GroupCond, 0));
  // No group 4: its count reads -1.
  EXPECT_EQ(DefenceScriptControl::getGroupGenCountById(4), -1);
  // The count of -1 reaches the bound -1 but not 0, so here -1 is a plain number and not an open
  // end.
  EXPECT_TRUE(group(3).checkActiveCond(Trigger::GroupCond, 0));
  EXPECT_FALSE(group(4).checkActiveCond(Trigger::GroupCond, 0));
  DefenceScriptControl::init();
  EXPECT_EQ(DefenceScriptControl::getGroupGenCountById(3), -1);
}

TEST_F(DefenceScriptControlTest, ATermPacesCardsKeepsItsMostAliveAndStopsAtItsStock) {
  ASSERT_TRUE(DefenceScriptControl::parse("@1/A1,1/T,0~-1/#5~5,3,10"));
  GenGroup& g = group(0);
  // Steps between cards (the first counted from the activation at step 1):
  // one card each 5 s, give or take the tick that finds it due.
  auto expectPaced = [](const std::vector<std::string>& cards, int activatedAt) {
    int last = activatedAt;
    for (const std::string& c : cards) {
      const int at = std::stoi(c.substr(0, c.find(':')));
      EXPECT_GE(at - last, 50) << c;
      EXPECT_LE(at - last, 51) << c;
      last = at;
    }
  };
  // With five seconds between cards the three fall near steps 51, 101 and 151; then the group is
  // full and turns inactive.
  const auto first = run(1, 300);
  EXPECT_EQ(first.size(), 3u);  // three alive at most
  expectPaced(first, 1);
  EXPECT_FALSE(g.isActive);
  // Two die: the group comes back at its next check with a fresh due time.
  g.curNum = 1;
  const auto second = run(301, 600);
  EXPECT_EQ(second.size(), 2u);
  expectPaced(second, 301);
  // Room again and again; the stock of ten runs out.
  for (int round = 0; round < 5; ++round) {
    // Five of the ten cards are gone. The first round has room for three more, the second gets the
    // last two, and the later rounds find the stock empty.
    g.curNum = 0;
    run(601 + round * 200, 800 + round * 200);
  }
  EXPECT_EQ(g.genCount, 10);
  EXPECT_EQ(g.entryStock, 0);
  g.curNum = 0;
  EXPECT_TRUE(run(1601, 2000).empty());
  EXPECT_FALSE(g.isActive);
}

TEST_F(DefenceScriptControlTest, StockWithoutLimitNeverRunsOutAndEmptyStockOrRoomNeverStarts) {
  ASSERT_TRUE(
      DefenceScriptControl::parse("@1/A1,1/T,0~-1/#0.95~0.95,100,-1\n@2/A1,1/T,0~-1/#1~1,5,0\n"
                                  "@3/A1,1/T,0~-1/#1~1,0,5\n@4/A1,1/#1~1,5,5"));
  // A term of 0.95 s comes due on the tenth tick after the last card, so the 99th card falls at
  // step 991 and the next would need step 1001. The 99 cards stay below the limit of 100 alive.
  const auto cards = run(1, 1000);
  EXPECT_EQ(cards.size(), 99u);
  for (const std::string& c : cards) EXPECT_EQ(c.substr(c.find(':')), ":0");
  EXPECT_EQ(group(0).entryStock, -1);
  // These three have an empty stock, no room and no condition, in that order.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(group(i).isActive);
}

TEST_F(DefenceScriptControlTest, GroupsDueInOneTickHandOutInScriptOrder) {
  ASSERT_TRUE(DefenceScriptControl::parse("@1/A1,1/T,0~-1/#2~2,9,9\n@2/A2,1:A3,1/T,0~-1/#2~2,9,9"));
  // The first check only activates the groups; with a term of 2 s both are due by 3.1.
  EXPECT_TRUE(DefenceScriptControl::check(1).empty());
  const auto cards = DefenceScriptControl::check(3.1f);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].group, &group(0));
  EXPECT_EQ(cards[1].group, &group(1));
  // The second group draws card 2 or 3, so the test holds for either draw.
  EXPECT_NE(cards[1].targetId, 1);
}

TEST_F(DefenceScriptControlTest, DrawsFollowTheBattleSeed) {
  const char* script = "@1/A1,1:A2,1:A3,1:A4,1/T,0~-1/#1~3,99,-1";
  // Nothing updates the counters here, so the group never fills, and the text lists each card with
  // its step. Equal texts mean that both the cards and the terms were drawn alike.
  auto deal = [&] {
    BattleRandom::seed(7);
    EXPECT_TRUE(DefenceScriptControl::parse(script));
    std::string ids;
    for (int k = 1; k <= 600; ++k)
      for (const DefenceCard& c : DefenceScriptControl::check(static_cast<float>(k) / 10.0f))
        ids += std::to_string(c.targetId) + "@" + std::to_string(k) + " ";
    return ids;
  };
  const std::string first = deal();
  EXPECT_EQ(deal(), first);
  // The draw must be able to reach the last entry of the card list.
  EXPECT_NE(first.find("4@"), std::string::npos);
}

}  // namespace
