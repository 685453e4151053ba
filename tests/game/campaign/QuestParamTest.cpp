/*
 * Checks the text that makeReqQuest2New and its five-name form makeReqQuest2 build from the quest
 * store: the qcodes of matching quests, joined by commas in the order the store holds them. A
 * quest matches when its cond equals one of the given names and its state passes, which for a
 * count quest means state 1. The store is static, so the table test resets it and loads the quests
 * anew for each case before it queries.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"

using namespace questtest;

namespace {

class QuestParamTest : public QuestStoreTest {};

struct ParamCase {
  const char* label;
  std::vector<std::shared_ptr<Quest2>> quests;
  std::vector<std::string> conds;
  std::string expected;
};

TEST_F(QuestParamTest, BuildsQcodesInStoreOrder) {
  // The achieve rows show that cond_type changes the state rule: state 2 yields 31 there, while
  // the count quest in state 2 yields nothing.
  const ParamCase cases[] = {
    { "no match gives empty", { quest(31, "do_gacha", 1) }, { "do_tower" }, "" },
    { "in store order",
      { quest(31, "do_gacha", 1), quest(7, "do_gacha", 1), quest(120, "do_gacha", 1) },
      { "do_gacha" },
      "31,7,120" },
    { "state 2 left out", { quest(31, "do_gacha", 2) }, { "do_gacha" }, "" },
    { "state 3 left out", { quest(31, "do_gacha", 3) }, { "do_gacha" }, "" },
    { "achieve state 1", { quest(31, "do_gacha", 1, "achieve") }, { "do_gacha" }, "31" },
    { "achieve state 2", { quest(31, "do_gacha", 2, "achieve") }, { "do_gacha" }, "31" },
    { "achieve state 4", { quest(31, "do_gacha", 4, "achieve") }, { "do_gacha" }, "31" },
    { "two names match once", { quest(31, "do_gacha", 1) }, { "do_gacha", "do_gacha" }, "31" },
    { "pad names add nothing",
      { quest(31, "none2", 1), quest(32, "do_x", 1) },
      { "do_y", "none2", "none3", "none4", "none5" },
      "31" },
    { "case-sensitive", { quest(31, "do_gacha", 1) }, { "DO_GACHA" }, "" },
  };
  for (const auto& c : cases) {
    Quest2Data::reset();
    Quest2Data::setQuest2List(c.quests, true);
    EXPECT_EQ(Quest2Data::makeReqQuest2New(c.conds), c.expected) << c.label;
  }
}

TEST_F(QuestParamTest, ReplacedQuestKeepsItsPlaceAndFiveSlotFormMatches) {
  Quest2Data::setQuest2List(
      std::vector { quest(31, "do_gacha", 1), quest(7, "do_gacha", 1), quest(120, "do_gacha", 1) },
      true);
  // Replacing 31 (and 7 leaving state 1) keeps 31 first.
  Quest2Data::setQuest2List(std::vector { quest(7, "do_gacha", 2), quest(31, "do_gacha", 1) },
                            false);
  // Quest 7 is now in state 2 and drops out, so 31,7,120 shrinks to 31,120.
  EXPECT_EQ(Quest2Data::makeReqQuest2("do_gacha", "none2", "none3", "none4", "none5"), "31,120");
  EXPECT_EQ(Quest2Data::makeReqQuest2("none1", "do_gacha", "none3", "none4", "none5"), "31,120");
}

}  // namespace
