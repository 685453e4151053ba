// The screens' drawing rules: the popup's three-bar gauge and its float
// percentage, the page's lock rule and recipe gauge, the result grid's
// columns and gauge.

#include <gtest/gtest.h>

#include <memory>

#include "protocol/Player.h"
#include "synthesis/NewSynthesisPage.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisPopup.h"
#include "synthesis/SynthesisResults.h"

namespace {

class SynthesisScreensTest : public ::testing::Test {
protected:
  void SetUp() override { SynthesisData::reset(); }
  void TearDown() override { SynthesisData::reset(); }

  // Both setters replace what was stored, so only the latest recipe and its points exist. Work out
  // a recipe's value before calling this again.
  static std::shared_ptr<SynthesisModel> recipe(int id, int needPoint, int stored) {
    auto r = std::make_shared<SynthesisModel>();
    r->id = id;
    r->tab = 1;
    r->need_point = needPoint;
    SynthesisData::setModel({ r });
    auto s = std::make_shared<Synthesis>();
    s->synthesis_id = id;
    s->point = stored;
    SynthesisData::setList({ s }, true);
    return r;
  }
};

// The percentage past the last full hundred sets the width of the last shown bar, out of 412: 150
// leaves 50, and 50 * 412 / 100 = 206. Without minus, 100 and 300 show two bars while 200 shows
// three, the first with width -1. With minus the two layouts trade places, as the rows for 100 and
// 200 show.
TEST_F(SynthesisScreensTest, TheGaugeBarsFollowTheHundredsOfThePercentage) {
  using synthesis::Bar;
  struct Case {
    int percent;
    bool minus;
    Bar bars[3];
  };
  const Bar off {};
  const Case cases[] = {
    { 0, false, { { true, 0 }, off, off } },
    { 100, false, { { true, 412 }, { true, 0 }, off } },
    { 100, true, { { true, -1 }, { true, 412 }, { true, 0 } } },
    { 150, false, { { true, 412 }, { true, 206 }, off } },
    { 200, false, { { true, -1 }, { true, 412 }, { true, 0 } } },
    { 200, true, { { true, 412 }, { true, 0 }, off } },
    { 250, false, { { true, -1 }, { true, 412 }, { true, 206 } } },
    { 300, false, { { true, 412 }, { true, 0 }, off } },
    { 350, false, { { true, 412 }, { true, 206 }, off } },
  };
  for (const Case& c : cases) {
    const auto bars = synthesis::gaugeBars(c.percent, c.minus);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bars[i].shown, c.bars[i].shown) << c.percent << (c.minus ? " minus" : "") << " bar " << i;
      // Width is compared only for shown bars, so a hidden bar may hold any value.
      if (c.bars[i].shown) {
        EXPECT_FLOAT_EQ(bars[i].width, c.bars[i].width)
            << c.percent << (c.minus ? " minus" : "") << " bar " << i;
      }
    }
  }
  // need_point 0 or less: 0 %, no cards.
  EXPECT_EQ(synthesis::floatPercent(500, 0), 0);
  EXPECT_EQ(synthesis::floatPercent(500, -3), 0);
  EXPECT_EQ(synthesis::floatPercent(9990, 1000), 999);
  EXPECT_EQ(synthesis::floatPercent(12000, 1000), 1200);
}

// Chapter is compared before stage. Grade 4 opens at 4-11, so 5-1 is open despite its low stage
// and 3-20 is locked despite its high one. Grade 5 opens at 7-6 in the same way, and grade 3 is
// already open at 1-1.
TEST_F(SynthesisScreensTest, RecipesOpenByChapterAndStage) {
  struct Case {
    int grade, section, stage;
    bool locked;
  };
  const Case cases[] = {
    { 4, 4, 10, true }, { 4, 4, 11, false }, { 4, 3, 20, true }, { 4, 5, 1, false },
    { 5, 7, 5, true },  { 5, 7, 6, false },  { 5, 6, 30, true }, { 3, 1, 1, false },
  };
  for (const Case& c : cases) {
    Player p;
    p.last_section = c.section;
    p.last_stage = c.stage;
    EXPECT_EQ(synthesis::recipeLocked(c.grade, &p), c.locked)
        << "grade " << c.grade << " at " << c.section << "-" << c.stage;
  }
  // Without a player there is no progress to compare, so the recipe stays locked.
  EXPECT_TRUE(synthesis::recipeLocked(4, nullptr));
  EXPECT_EQ(synthesis::storedPercent(*recipe(1, 1000, 1500)), 150);
  // A result of 249 puts the full gauge width at 166; the formula has no cap, so 150 % runs past
  // it.
  EXPECT_EQ(150 * synthesis::kRecipeGaugeWidth / 100, 249);
  EXPECT_EQ(synthesis::storedPercent(*recipe(2, 0, 1500)), 0);
}

TEST_F(SynthesisScreensTest, TheResultGridAndGaugeFollowTheEntriesAndTheStoredPoints) {
  // The count does not simply grow with the entries: four make a 2 by 2 block, fewer still use 3
  // columns, and 9 and 12 both give 5.
  const std::pair<int, int> columns[] = { { 0, 3 }, { 3, 3 }, { 4, 2 }, { 5, 3 }, { 6, 3 },
                                          { 7, 4 }, { 8, 4 }, { 9, 5 }, { 12, 5 } };
  for (const auto& [entries, count] : columns)
    EXPECT_EQ(synthesis::resultColumns(entries), count) << entries;
  // 40 % of 412 is 164.8 and the expected width is 164, so the fraction is dropped.
  const auto forty = synthesis::resultGauge(*recipe(1, 1000, 400));
  EXPECT_EQ(forty.text, "40%");
  EXPECT_FLOAT_EQ(forty.width, 164.f);
  // The text shows the true 250% while the bar stops at its full 412.
  const auto over = synthesis::resultGauge(*recipe(1, 1000, 2500));
  EXPECT_EQ(over.text, "250%");
  EXPECT_FLOAT_EQ(over.width, 412.f);
  const auto none = synthesis::resultGauge(*recipe(1, 1000, 0));
  EXPECT_EQ(none.text, "0%");
  EXPECT_FLOAT_EQ(none.width, 0.f);
}

}  // namespace
