// The PvP season page's read-outs: the rank line at and past 999 and
// without a rank, the refresh countdown whose hour is always "00", the
// season countdown, the grade bar at, above and below the next grade and
// at the top grade, the left panel without a season record, and the two
// opponent cards for one summary and for none.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "shell/L.h"
#include "social/BattleGradeIcon.h"
#include "social/BattleTargetSlot.h"
#include "social/Page_Battle.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/WarData.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

// Fixture for the season page. grades() and season() fill the static WarData, page() creates the
// widget, and the tests call its Build methods one at a time to check each panel on its own.
class PageBattleTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    // Points the resource lookup at the client's assets before any widget is made.
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    BattleGradeIcon::registerType();
    BattleTargetSlot::registerType();
    Page_Battle::registerType();
    WarData::reset();
    // Replaces the whole dictionary with short words that can be read in the expected lines.
    // "Grade " ends in a space because the number is appended directly.
    L::dict = L::Dict {
      { "ID_COMMON_RANK_MSG_WAR_NAME_NOTICE", "War" },
      { "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", "#$0" },
      { "ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG", "No rank" },
      { "ID_COMMON_CONST_MSG_BATTLE_TO_END", "Ends in" },
      { "ID_COMMON_CONST_MSG_BATTLE_END", "Over" },
      { "ID_COMMON_CONST_MSG_DAY_TITLE", "d" },
      { "ID_COMMON_CONST_MSG_HOUR_TITLE", "h" },
      { "ID_COMMON_CONST_MSG_MIN_TITLE", "m" },
      { "ID_COMMON_CONST_MSG_SEC_TITLE", "s" },
      { "ID_COMMON_CONST_MSG_BATTLE_GRADE", "Grade " },
      { "ID_COMMON_CONST_MSG_BATTLE_NO_TARGET", "Nobody" },
    };
  }
  void TearDown() override {
    WarData::reset();
    L::dict.reset();
    CardWidgetTest::TearDown();
  }
  // Grades 1 (to 100 points), 2 (to 200) and 3, the top.
  static void grades() {
    // The points needed for the next grade are 100 and 200; the top grade has -1 in their place,
    // as nothing comes after it.
    WarData::List<WarGrade> rows;
    for (int g = 1; g <= 3; ++g) {
      auto row = std::make_shared<WarGrade>();
      row->grade = g;
      row->next_point = g == 3 ? -1 : 100 * g;
      rows.push_back(row);
    }
    WarData::setGradeModel(rows);
  }
  // Stores a running season for the viewer with the given grade and points.
  static void season(int grade, int points) {
    auto war = std::make_shared<PlayerWar>();
    war->status = 1;
    war->grade1 = grade;
    war->point1 = points;
    WarData::setPlayerWar(war);
  }
  // make() creates the page, but the two opponent cards still lack their component. It is added
  // here together with the parts it expects, as BuildRight() looks for it on the slots.
  Page_Battle* page() {
    Page_Battle* p = make<Page_Battle>("battle");
    for (engine::ObjectHandle* slot : { &p->objSlot1, &p->objSlot2 }) {
      if (engine::Object* o = slot->get()) {
        o->addComponent<BattleTargetSlot>();
        engine::SceneLoader::createExpected(*o);
      }
    }
    return p;
  }
};

TEST_F(PageBattleTest, TheLinesAndCountdownsReadAsTheSeasonStands) {
  // 999 is the last rank shown exactly. Zero and negative ranks both count as having none.
  EXPECT_EQ(Page_Battle::rankText(1000), "War #999+");
  EXPECT_EQ(Page_Battle::rankText(999), "War #999");
  EXPECT_EQ(Page_Battle::rankText(1), "War #1");
  EXPECT_EQ(Page_Battle::rankText(0), "No rank");
  EXPECT_EQ(Page_Battle::rankText(-3), "No rank");

  // 3600 + 6 * 60 + 40 is 4000 s, more than an hour, yet only the 6 minutes and 40 seconds appear.
  EXPECT_EQ(Page_Battle::refreshText(3600 + 6 * 60 + 40), "00:06:40");
  EXPECT_EQ(Page_Battle::refreshText(59), "00:00:59");
  EXPECT_EQ(Page_Battle::refreshText(0), "00:00:00");

  // 90,061 s are one day, one hour, one minute and one second. Each part has two digits and is
  // followed by a space, the last one too.
  EXPECT_EQ(Page_Battle::seasonText(3, 86400 + 3600 + 60 + 1), "Ends in 01d 01h 01m 01s ");
  EXPECT_EQ(Page_Battle::seasonText(3, 12 * 86400), "Ends in 12d 00h 00m 00s ");
  EXPECT_EQ(Page_Battle::seasonText(3, 0), "Over");
  // In state 4 the season is over even though 500 s are still given, so the state goes before the
  // time.
  EXPECT_EQ(Page_Battle::seasonText(4, 500), "Over");
}

TEST_F(PageBattleTest, TheGradeBarFillsToTheNextGradeAndStaysFullAboveIt) {
  grades();
  Page_Battle* p = page();
  struct Case {
    int grade;
    int points;
    const char* exp;
    float width;
  };
  // A grade starts at the points that ended the one before, so grade 2 runs from 100 to 200. 150
  // points are 50 of 100, half of the 238 units: 119. 101 points would be 2.38 units and are cut
  // to 2. At 260 the text goes on to 160/100 while the bar stops at 238. The top grade counts from
  // 200 and is always full.
  const std::vector<Case> cases {
    { 2, 200, "100/100", 238 },                             // exactly the next grade's points
    { 2, 260, "160/100", 238 },                             // above them
    { 2, 150, "50/100", 119 },  { 2, 101, "1/100", 2 },     // truncated
    { 2, 100, "0/100", 0 },     { 3, 250, "50/MAX", 238 },  // the top grade
  };
  for (const Case& c : cases) {
    season(c.grade, c.points);
    p->BuildLeft();
    EXPECT_EQ(p->textExp->text(), c.exp) << c.points;
    // Compared exactly, which works because the widths are cut to whole numbers.
    EXPECT_EQ(p->imgGauge->object()->sizeDelta().x, c.width) << c.points;
    EXPECT_EQ(p->imgGauge->object()->sizeDelta().y, Page_Battle::kGaugeHeight);
    EXPECT_EQ(p->textMyBattleGradeName->text(), "Grade " + std::to_string(c.grade));
    EXPECT_EQ(p->curGrade, c.grade);
  }
  // Without a season record: grade 1 with no points.
  WarData::player_war.reset();
  // A missing record must neither fail nor leave the values of the last case on the page.
  p->BuildLeft();
  EXPECT_EQ(p->textExp->text(), "0/100");
  EXPECT_EQ(p->imgGauge->object()->sizeDelta().x, 0);
  EXPECT_EQ(p->curGrade, 1);
  p->BuildPlayerBp();
  EXPECT_EQ(p->textBpCount->text(), "0/0");
}

TEST_F(PageBattleTest, OneSummaryShowsTheFirstCardAndNoneShowsTheBlank) {
  grades();
  Page_Battle* p = page();
  auto stat = std::make_shared<PlayerWarStat>();
  stat->id = 77;
  stat->name = "Rival";
  WarData::setPlayerWarStatList({ stat });
  // Set by hand because BuildLeft(), which normally sets it from the season, is not called in this
  // test.
  p->curGrade = 2;
  p->BuildRight();
  EXPECT_TRUE(p->objSlot1->activeSelf());
  EXPECT_FALSE(p->objSlot2->activeSelf());
  EXPECT_FALSE(p->objblank->activeSelf());
  // Stops the test before the next line would use an empty handle.
  ASSERT_NE(p->targetSlot1.get(), nullptr);
  EXPECT_EQ(p->targetSlot1->stat, stat);

  WarData::ClearWarStatList();
  // The same page is built again, so the first card, shown a moment ago, has to be hidden and not
  // just left unfilled.
  p->BuildRight();
  EXPECT_FALSE(p->objSlot1->activeSelf());
  EXPECT_FALSE(p->objSlot2->activeSelf());
  EXPECT_TRUE(p->objblank->activeSelf());
  EXPECT_EQ(p->textMsg->text(), "Nobody");
}

}  // namespace
