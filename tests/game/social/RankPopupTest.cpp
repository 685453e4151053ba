// The rankings popup's own standing in every category and its rows: the
// "999+" form from rank 1000 (never on the weekly PvP rank), the tower's
// two parts from 10^15, the season detail at and below the top grade, the
// infinite standing read through its store's slot (unranked while
// unfilled), the clear time wrapped non-negative with the default clock
// for a map time of 0, the notice from the period keys, the wide and narrow
// row layouts, the top-three mark, a guild row's lock and emblem key, and a
// name's markup shown as typed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "social/BattleGradeIcon.h"
#include "social/RankPlayer.h"
#include "social/RankPopup.h"
#include "social/RankSlot.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

// Ladder values pack several figures into one decimal number, and these are the units the tests
// build them from. War points and tower floors count in kE10 and the tower's upper part in kE15;
// the infinite floor counts in kE12, its seconds and the guild points in kE7.
constexpr std::int64_t kE10 = 10'000'000'000;
constexpr std::int64_t kE12 = 1'000'000'000'000;
constexpr std::int64_t kE7 = 10'000'000;
constexpr std::int64_t kE15 = 1'000'000'000'000'000;

class RankPopupTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    BattleGradeIcon::registerType();
    RankSlot::registerType();
    RankPopup::registerType();
    WarData::reset();
    RankSlot::hooks = {};
    // Each template is cut down to a short text of its own, so an expected string also shows which
    // key was used. The weekly and monthly guild boards share one no-rank key.
    L::dict = L::Dict { { "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", "#$0" },
                        { "ID_POPUP_RANK_MSG_INFINITE_MAIN_RANK_NOTICE", "inf #$0" },
                        { "ID_COMMON_RANK_MSG_TOWER_RANK_DETAIL1", "F$0" },
                        { "ID_COMMON_RANK_MSG_TOWER_RANK_DETAIL3", "L$0" },
                        { "ID_POPUP_RANK_MSG_NO_RANK_WAR_ALERT_MSG", "no war" },
                        { "ID_POPUP_RANK_MSG_NO_RANK_TOWER_ALERT_MSG", "no tower" },
                        { "ID_POPUP_RANK_MSG_INF_MAIN_RANK_NO_NO_RANK", "no inf" },
                        { "ID_POPUP_RANK_MSG_INF_WEEK_RANK_NO_NO_RANK", "no guild" },
                        { "ID_POPUP_RANK_MSG_NO_RANK_NORMAL_STAGE_ALERT_MSG", "no normal" },
                        { "ID_POPUP_RANK_MSG_NO_RANK_HARD_STAGE_ALERT_MSG", "no hard" },
                        { "ID_PAGE_COMMON_MSG_NOGUILD_NOTICE_DETAIL", "no guild yet" },
                        { "ID_POPUP_RANK_MSG_INFINITE_RANK_WEEK_NAME_NOTICE", "$0/$1/$2" },
                        { "ID_POPUP_RANK_MSG_INFINITE_RANK_MONTH_NAME_NOTICE", "$0/$1" } };
    std::vector<std::shared_ptr<WarGrade>> grades;
    for (int g = 1; g <= 3; ++g) {
      auto row = std::make_shared<WarGrade>();
      row->grade = g;
      row->name = "G" + std::to_string(g);
      // Grades 1 and 2 end at 100 and 200, and each starts where the one below ends. The -1 marks
      // the top grade, which has no span to show progress in.
      row->next_point = g == 3 ? -1 : g * 100;
      grades.push_back(row);
    }
    WarData::setGradeModel(grades);
  }
  void TearDown() override {
    // The hooks are static, and one test's floor hook refers to a vector local to that test, so it
    // must not be left in place for a later build.
    RankSlot::hooks = {};
    WarData::reset();
    CardWidgetTest::TearDown();
  }
  // A missing widget reads as "?", which keeps it distinct from a widget whose text is empty and
  // fails the comparison without dereferencing a null handle.
  static std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "?"; }
  // The colour markup the popup puts round the figures of the player's own standing. The list rows
  // show theirs without it.
  static std::string c(const std::string& v) { return "<color=#9E5E2A>" + v + "</color>"; }
};

TEST_F(RankPopupTest, OwnStandingOfEveryCategory) {
  std::shared_ptr<Player> p = givePlayer(10);
  p->normal_stage_rank = 999;
  p->hard_stage_rank = 1000;
  p->tower_rank = 5;
  // One kE15 and seven kE10 read as part 1 and floor 7, hence "L1 F7" below.
  p->tower_ladder = kE15 + 7 * kE10;
  p->war_week_rank = 1000;
  p->war_week_honor = 42;
  p->war_rank = 0;
  p->infinite_week_rank = 3;
  p->infinite_week_ladder = 1'234'567 * kE7;
  p->infinite_month_rank = 0;
  RankPopup* popup = make<RankPopup>("ranking");
  popup->Build();
  EXPECT_EQ(text(popup->textNormalStageRank), "#" + c("999"));
  // 999 is the last rank shown as a figure. From 1000 the text becomes "999+" and also loses the
  // colour markup.
  EXPECT_EQ(text(popup->textHardStageRank), "#999+");
  EXPECT_EQ(text(popup->textTowerRank), "#" + c("5"));
  EXPECT_EQ(text(popup->textTowerDetail1), "L" + c("1") + " F" + c("7"));
  // The weekly PvP rank is never shortened.
  EXPECT_EQ(text(popup->textWarWeekRank), "#" + c("1000"));
  EXPECT_EQ(text(popup->textWarWeekDetail), c("42") + "P");
  // Rank 0 means unranked: the rank text is emptied and the detail line carries the reason.
  EXPECT_EQ(text(popup->textWarRank), "");
  EXPECT_EQ(text(popup->textWarDetail), "no war");
  EXPECT_EQ(text(popup->textInfWeekRank), "inf #" + c("3"));
  EXPECT_EQ(text(popup->textInfWeekDetail), c("1,234,567") + "P");
  EXPECT_EQ(text(popup->textInfMonthRank), "");
  EXPECT_EQ(text(popup->textInfMonthDetail), "no guild");
  // The infinite store has not filled its slot: unranked.
  EXPECT_EQ(text(popup->textInfMainRank), "");
  EXPECT_EQ(text(popup->textInfMainDetail), "no inf");

  // One below the boundary: 999,999,999,999,999 divided by kE10 gives 99,999 with the rest
  // dropped, and no "L" part is written.
  p->tower_ladder = kE15 - 1;
  p->war_week_rank = 0;
  p->war_rank = 4;
  // In kE10 units this is 2,150: a leading 2, matching the grade shown, followed by 150 points.
  p->war_ladder = 2'150 * kE10;
  // The same popup is built again, so every text left by the first pass has to be overwritten,
  // including those that now become empty.
  popup->Build();
  EXPECT_EQ(text(popup->textTowerDetail1), "F" + c("99999"));
  // The weekly PvP board does it the other way round: the no-rank message goes into the rank text
  // and the detail is emptied, clearing the earlier "42P".
  EXPECT_EQ(text(popup->textWarWeekRank), "no war");
  EXPECT_EQ(text(popup->textWarWeekDetail), "");
  // Grade 2 holds 100..200: 150 is 50 of 100; the weekly no-rank leaves it.
  EXPECT_EQ(text(popup->textWarRank), "#" + c("4"));
  EXPECT_EQ(text(popup->textWarDetail), "G2 " + c("50/100"));
  // 250 points in grade 3, whose next_point is -1. With no upper bound there is no fraction, so
  // the grade's name stands alone.
  p->war_ladder = 3'250 * kE10;
  popup->Build();
  EXPECT_EQ(text(popup->textWarDetail), "G3");
}

TEST_F(RankPopupTest, InfiniteStandingThroughItsStoresSlot) {
  givePlayer(10);
  // Rank 2 with floor 7 and a time figure of 100. The displayed time is the map time less that
  // figure: 180 - 100 = 80 seconds, or 01:20.
  RankSlot::hooks.infiniteStanding = [] {
    return std::optional(RankSlot::Standing { 2, 7 * kE12 + 100 * kE7 });
  };
  std::vector<int> asked;
  // Records each floor asked for, so the test can show that a single Build looks up floor 7
  // exactly once.
  RankSlot::hooks.infiniteFloor = [&asked](std::int32_t seq) -> std::optional<RankSlot::Floor> {
    asked.push_back(seq);
    if (seq != 7) return std::nullopt;
    return RankSlot::Floor { "Cave", 0 };
  };
  RankPopup* popup = make<RankPopup>("ranking");
  popup->Build();
  EXPECT_EQ(text(popup->textInfMainRank), "inf #" + c("2"));
  // A map time of 0 runs on the default clock (180 s): 80 s shown.
  EXPECT_EQ(text(popup->textInfMainDetail), c("Cave(01:20)"));
  EXPECT_EQ(asked, std::vector<int> { 7 });
  // The hook knows no floor 8, so there is neither a name nor a map time to subtract from, and the
  // time is dashed out.
  EXPECT_EQ(RankSlot::floorText(8 * kE12), "(--:--)");
}

TEST_F(RankPopupTest, ClearTimeWrapsNonNegative) {
  // 180 - 95 leaves 85 seconds, or 01:25.
  EXPECT_EQ(RankSlot::clearTime(180, 95), "01:25");
  // 180 - 200 is -20, which wraps round the hour to 3,580 seconds, or 59:40.
  EXPECT_EQ(RankSlot::clearTime(180, 200), "59:40");
  EXPECT_EQ(RankSlot::clearTime(0, 30), "02:30");
  // A negative map time also takes the default of 180, giving 0. Had -5 been used as it is, -185
  // would wrap to 56:55.
  EXPECT_EQ(RankSlot::clearTime(-5, 180), "00:00");
  // 3,725 seconds is 1:02:05; the hour is dropped, so only minutes and seconds show.
  EXPECT_EQ(RankSlot::clearTime(3725, 0), "02:05");
  // No stage row for the ladder: the time is unknown.
  EXPECT_EQ(RankSlot::stageText(1, 9 * 100'000'000'000'000 + 2 * 100'000'000'000), "8 - 2(--:--)");
  EXPECT_EQ(RankSlot::commas(1234567), "1,234,567");
  EXPECT_EQ(RankSlot::commas(999), "999");
}

TEST_F(RankPopupTest, NoticeFromThePeriodKeys) {
  std::shared_ptr<Player> p = givePlayer(10);
  RankPopup* popup = make<RankPopup>("ranking");
  struct Case {
    int tab;
    const char* week;
    const char* month;
    const char* notice;
  };
  // Tab 5 cuts the eight-digit week key into year, month and day, and tab 6 cuts the six-digit
  // month key into year and month. A key one digit short gives no notice, and neither does a tab
  // without a period.
  const std::vector<Case> cases { { 5, "20231113", "202311", "2023/11/13" },
                                  { 6, "20231113", "202311", "2023/11" },
                                  { 5, "2023111", "202311", "" },
                                  { 6, "20231113", "20231", "" },
                                  { 1, "20231113", "202311", "" } };
  for (const Case& k : cases) {
    p->infinite_week_key = k.week;
    p->infinite_month_key = k.month;
    // The popup is reused across the cases, so an empty notice after a filled one also shows that
    // the old text was cleared.
    popup->curTab = k.tab;
    popup->Build();
    EXPECT_EQ(text(popup->textInfNotice), k.notice) << k.tab << k.week << k.month;
  }
}

TEST_F(RankPopupTest, RowsByTabLayoutAndMarks) {
  RankSlot* row = make<RankSlot>("row");
  auto r = std::make_shared<RankPlayer>();
  r->rank = 3;
  r->level = 9;
  r->name = "<b>Bold</b>";
  r->ladder = 12 * kE10;
  r->total_atk = 1;
  r->total_def = 2;
  r->total_hp = 3;
  row->Build(r, 1);
  EXPECT_TRUE(row->flagTop->activeSelf());
  EXPECT_FALSE(row->flag->activeSelf());
  EXPECT_EQ(text(row->textRank), "#3");
  EXPECT_EQ(text(row->textName), "LV 9 <b>Bold</b>");
  // With rich text on, the tags would be taken as formatting and vanish from the shown name.
  EXPECT_FALSE(row->textName->richText());
  EXPECT_EQ(text(row->texthonor), "12");
  EXPECT_TRUE(row->objwarweek->activeSelf());
  EXPECT_EQ(text(row->textGuild), "no guild yet");
  EXPECT_EQ(row->textName->object()->anchoredPosition().x, 300);
  EXPECT_EQ(row->imgBGArrow->sizeDelta().x, 194);

  // Rank 4 is the first without the top mark. The same row is rebuilt, so the mark, the weekly
  // block and the wide layout of tab 1 must all be undone.
  r->rank = 4;
  r->guild_name = "Wolves";
  // A ladder of 0 leaves the detail empty; it does not read as floor 0.
  r->ladder = 0;
  row->Build(r, 3);
  EXPECT_FALSE(row->flagTop->activeSelf());
  EXPECT_TRUE(row->flag->activeSelf());
  EXPECT_FALSE(row->objwarweek->activeSelf());
  EXPECT_EQ(text(row->textDetail), "");
  EXPECT_EQ(text(row->textGuild), "[Wolves]");
  EXPECT_EQ(row->textName->object()->anchoredPosition().x, 200);
  EXPECT_EQ(row->textGuild->object()->anchoredPosition().x, 235);
  EXPECT_EQ(row->imgBGArrow->sizeDelta().x, 94);
  r->ladder = kE15 + 4 * kE10;
  row->Build(r, 3);
  EXPECT_EQ(text(row->textDetail), "L1 F4");

  // On the guild boards the record's name is the guild's own, and guild_name carries the emblem
  // key. The row must therefore take "[Owls]" from name and leave the player texts empty.
  auto g = std::make_shared<RankPlayer>();
  g->rank = 1;
  g->name = "Owls";
  g->guild_name = "guild_emblem_1";
  g->member = 12;
  g->max_member = 30;
  g->ladder = 4'500 * kE7;
  // The lock shows for an is_public of 1 and hides for 0. Both values run on the same row,
  // starting with the hidden one.
  for (const int open : { 0, 1 }) {
    g->is_public = open;
    row->Build(g, 5);
    EXPECT_TRUE(row->objInf->activeSelf());
    EXPECT_EQ(row->objLock->activeSelf(), open == 1);
    EXPECT_EQ(text(row->textName), "");
    EXPECT_EQ(text(row->textGuild), "");
    EXPECT_EQ(text(row->textGuildName), "[Owls]");
    EXPECT_EQ(text(row->textMember), "12/30");
    EXPECT_EQ(text(row->textPoint), "4,500P");
  }
}

}  // namespace
