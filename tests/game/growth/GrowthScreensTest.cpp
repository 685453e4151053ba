// The research cell's bonus lines and level-up gain, the whole-percentage
// cut, and the buff list's lines, from their rows without a scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "growth/Buf.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "growth/buff/BufMain.h"
#include "growth/buff/BufPopup.h"
#include "growth/research/ResearchSlot.h"
#include "protocol/GameEvent.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "shell/Number.h"

namespace {

std::shared_ptr<ResearchModel> row(const std::string& v1, const std::string& v2, int bufType,
                                   float effect) {
  auto r = std::make_shared<ResearchModel>();
  r->id = 1;
  r->effect_name = "E";
  r->value1 = v1;
  r->value2 = v2;
  r->buf_type = bufType;
  r->effect = effect;
  return r;
}

class GrowthScreensTest : public ::testing::Test {
protected:
  void SetUp() override {
    // MAXED and TOP differ on purpose, so a case shows which of the two keys the code chose for a
    // research at its end.
    L::dict = L::Dict { { "E", "Atk" },
                        { "ID_PAGE_RESEARCH_MSG_SLOT_NEXT", "next $0" },
                        { "ID_COMMON_CONST_MSG_SEC_TITLE", "s" },
                        { "ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME_LABEL", "MAXED" },
                        { "ID_COMMON_RESEARCH_MSG_CUR_NEXT_VALUE", "TOP" },
                        { "ID_COMMON_BUF_MSG_NAME_NOTICE", "bonus" },
                        { "ID_COMMON_BUF_MSG_DUNGEON_EXP_DETAIL", "exp $0%" },
                        { "ID_COMMON_BUF_MSG_DUNGEON_EXP_NAME", "Dungeon exp" } };
  }
  void TearDown() override {
    L::reset();
    PlayerData::reset();
    ResearchData::reset();
  }
};

// The value keys choose the unit: atkRatio 0.05 reads as 5%, buffDuration 1.5 as seconds,
// scarecrowMax 2 as a plain count that ends in TOP. Kind 109 writes its amount without a plus
// sign, and an unknown key under kind 102 leaves both lines empty.
TEST_F(GrowthScreensTest, ResearchLinesFollowTheBonusKindAtEachEnd) {
  struct Case {
    const char* v1;
    const char* v2;
    int bufType;
    float now, next;
    bool hasNext;
    const char* line1;
    const char* line2;
  };
  const std::vector<Case> cases {
    { "all", "atkRatio", 102, 0.05f, 0.1f, true, "Atk+5%", "next +10%" },
    { "all", "atkRatio", 102, 0.29f, 0, false, "Atk+29%", "MAXED" },
    { "skill", "buffDuration", 120, 1.5f, 2.0f, true, "Atk+1.5s", "next +2s" },
    { "skill", "fireballRatio", 120, 0.1f, 0, false, "Atk+10%", "MAXED" },
    { "skill", "scarecrowMax", 120, 2, 0, false, "Atk+2", "TOP" },
    { "money", "start", 101, 50, 60, true, "Atk+50", "next +60" },
    { "castle", "atkRange", 101, 12.5f, 0, false, "Atk+12.5", "MAXED" },
    { "all", "hpRatio", 109, 0.05f, 0.07f, true, "Atk 5%", "next 7%" },
    { "all", "hpRatio", 109, 0.05f, 0, false, "Atk5%", "MAXED" },
    { "all", "unknownKey", 102, 0.05f, 0, false, "", "" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.v1) + " " + c.v2 + " " + std::to_string(c.bufType));
    const auto now = row(c.v1, c.v2, c.bufType, c.now);
    const auto next = row(c.v1, c.v2, c.bufType, c.next);
    // A null second row means there is no further level. The next row is built in each case, but
    // its amount is used only when hasNext is set.
    const auto [line1, line2] = ResearchSlot::descTexts(*now, c.hasNext ? next.get() : nullptr);
    EXPECT_EQ(line1, c.line1);
    EXPECT_EQ(line2, c.line2);
  }
}

TEST_F(GrowthScreensTest, TheGainIsWholeAfterTheFloatsDifference) {
  // The higher row comes first: 0.10 less 0.05 gives a gain of 5 percent.
  EXPECT_EQ(ResearchSlot::gainOf(*row("all", "atkRatio", 102, 0.10f),
                                 *row("all", "atkRatio", 102, 0.05f)),
            5);
  EXPECT_EQ(
      ResearchSlot::gainOf(*row("all", "atkRatio", 102, 0.29f), *row("all", "atkRatio", 102, 0)),
      29);
  // Not a percentage (buf_type 101): the plain amounts.
  EXPECT_EQ(ResearchSlot::gainOf(*row("money", "start", 101, 60), *row("money", "start", 101, 50)),
            10);
  struct Case {
    float value;
    int percent;
  };
  // The nearest float to 0.29 lies slightly below it, so cutting the exact product, 28.9999992,
  // would give 28; rounded to a float the product is 29. The cut is toward zero: 0.999 gives 99,
  // not 100, and -0.29 gives -29.
  for (const Case c : { Case { 0.29f, 29 }, Case { 0.57f, 57 }, Case { 0.05f, 5 },
                        Case { 0.999f, 99 }, Case { -0.29f, -29 }, Case { 1.1f, 110 } })
    EXPECT_EQ(Number::times100Truncated(c.value), c.percent) << c.value;
}

TEST_F(GrowthScreensTest, EntriesKeepTheFirstOfANameAndEventsReadTheirValue) {
  BufDict dict;
  bufentry::addBufDict(dict, bufentry::made("Dungeon exp", 2, 0.1f));
  // The name is the key, so this second entry is dropped and 0.1 stays. The null entry after it is
  // ignored too.
  bufentry::addBufDict(dict, bufentry::made("Dungeon exp", 2, 0.5f));
  bufentry::addBufDict(dict, nullptr);
  ASSERT_EQ(dict.size(), 1u);
  EXPECT_FLOAT_EQ((*dict.get("Dungeon exp"))->value, 0.1f);
  // A banquet buff without its master row is not listed.
  auto banquet = std::make_shared<Buf>();
  // The test stores no BufModel, so id 7 finds no master row.
  banquet->buf_id = 7;
  bufentry::addBufDict(dict, banquet);
  EXPECT_EQ(dict.size(), 1u);

  GameEvent event;
  event.value1 = "0.25";
  EXPECT_FLOAT_EQ(bufentry::eventValue(event), 0.25f);
  event.value1 = "";
  EXPECT_FLOAT_EQ(bufentry::eventValue(event), 0);
  event.value1 = "x";
  EXPECT_FLOAT_EQ(bufentry::eventValue(event), 0) << "logged, read as none";

  // 0.125 is 12.5 percent and is shown as 13, where the cut used for research gains would give 12.
  EXPECT_EQ(BufPopup::lineOf(*bufentry::made("Dungeon exp", 2, 0.125f)),
            "Dungeon exp bonus : exp 13%\n")
      << "N0 rounds";
  // A type without a detail text keeps the name, the notice and the line break, with nothing after
  // the colon.
  EXPECT_EQ(BufPopup::lineOf(*bufentry::made("Card", 77, 0)), "Card bonus : \n");
}

}  // namespace
