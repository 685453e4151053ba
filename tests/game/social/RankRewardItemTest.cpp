// The season reward row: the range text of each bracket form, the three
// state marks before and after a claim and without a previous season, the
// bonus line, and the claim sent only from the reached, unclaimed row.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "rewards/ItemSlot.h"
#include "shell/L.h"
#include "social/PlayerWar.h"
#include "social/RankRewardItem.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "social/WarReward.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

class RankRewardItemTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ItemSlot::registerType();
    RankRewardItem::registerType();
    WarData::reset();
    L::dict = L::Dict { { "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", "#$0" },
                        { "ID_PAGE_INFINITE_MSG_REWARDPOPUP_GAIN", "Claim" },
                        { "ID_PAGE_INFINITE_MSG_REWARDPOPUP_END", "Claimed" },
                        { "ID_PAGE_NEWBATTLE_MSG_RANK_BONUSRATE", "Bonus $0%" } };
  }
  void TearDown() override {
    WarData::reset();
    L::dict.reset();
    CardWidgetTest::TearDown();
  }
  // Only dia is set as a reward, which is why the row built from a bracket has a first reward and
  // a hidden silver slot.
  static std::shared_ptr<WarReward> bracket(int id, int type, int start, int end) {
    auto b = std::make_shared<WarReward>();
    b->id = id;
    b->type = type;
    b->start = start;
    b->end = end;
    b->dia = 100;
    return b;
  }
  // The three marks, then "+" when the claim takes a tap.
  static std::string marks(RankRewardItem* row) {
    // Each mark has a fixed place and a dash when hidden, so one string checks all three together:
    // "E--+" is a row that can be claimed, "-D-" a disabled one and "--C" a claimed one.
    return std::string(row->objEnable->activeSelf() ? "E" : "-") +
           (row->objDisable->activeSelf() ? "D" : "-") +
           (row->objComplete->activeSelf() ? "C" : "-") +
           (row->btnReward->interactable() ? "+" : "");
  }
};

TEST_F(RankRewardItemTest, RangesReadByTheirForm) {
  struct Case {
    int type, start, end;
    std::optional<std::string> range;
  };
  // Type 1 gives ranks: an end of 9999 is still written out, while 10000 leaves the range open,
  // and equal bounds collapse to one figure. Type 2 gives percentages with the same collapse. Type
  // 3 has no range text at all, which is different from an empty one.
  const std::vector<Case> cases {
    { 1, 11, 20, "11~20" },    { 1, 11, 9999, "11~9999" }, { 1, 11, 10000, "11~" },
    { 1, 1, 1, "1" },          { 2, 5, 10, "5% ~ 10%" },   { 2, 5, 5, "5%" },
    { 3, 1, 2, std::nullopt },
  };
  for (const Case& c : cases)
    EXPECT_EQ(RankRewardItem::rangeText(*bracket(1, c.type, c.start, c.end)), c.range)
        << c.type << " " << c.start << " " << c.end;
  // One decimal is kept and the whole part is grouped in thousands: 1234.56 rounds to 1,234.6.
  EXPECT_EQ(RankRewardItem::rateText(12.345), "12.3");
  EXPECT_EQ(RankRewardItem::rateText(1234.56), "1,234.6");
  EXPECT_EQ(RankRewardItem::rateText(0), "0.0");

  RankRewardItem* row = make<RankRewardItem>("row");
  row->Build(bracket(1, 1, 11, 20));
  // A rank range goes through the "#$0" template, while the percentage range below is shown
  // without it.
  EXPECT_EQ(row->rank->text(), "#11~20");
  row->Build(bracket(2, 2, 5, 10));
  EXPECT_EQ(row->rank->text(), "5% ~ 10%");
  ASSERT_TRUE(row->reward1.has_value());
  EXPECT_FALSE(row->slotSilver->activeSelf());
}

// Only the reached, unclaimed row's claim takes a tap.
TEST_F(RankRewardItemTest, TheReachedRowClaimsOnceAndOthersStayDisabled) {
  RankRewardItem* mine = make<RankRewardItem>("mine");
  RankRewardItem* other = make<RankRewardItem>("other");
  // Without a previous season every row is disabled, with no bonus line.
  mine->Build(bracket(5, 1, 5, 5));
  EXPECT_EQ(marks(mine), "-D-");
  EXPECT_EQ(mine->rewardBonusText->text(), "");
  EXPECT_EQ(mine->rewardBtnText->text(), "Claim");

  auto grade = std::make_shared<WarGrade>();
  grade->grade = 3;
  grade->reward_rate = 7.5;
  WarData::setGradeModel({ grade });
  auto prev = std::make_shared<PlayerWar>();
  prev->warkey = "1";
  // Matches the id of the first row's bracket, so that row counts as reached; the other row has id
  // 4.
  prev->reward_id = 5;
  prev->grade1 = 3;
  WarData::player_war_prev = prev;
  // The first row was built before the season was stored, so it has to be updated to pick it up.
  // The second is built afterwards and needs no update.
  mine->DataUpdate();
  other->Build(bracket(4, 1, 4, 4));
  EXPECT_EQ(marks(mine), "E--+");
  EXPECT_EQ(marks(other), "-D-");
  EXPECT_EQ(mine->rewardBonusText->text(), "Bonus 7.5%");
  // The bonus comes from the previous season's grade, 3, with its rate of 7.5, so it also shows on
  // a row the player did not reach.
  EXPECT_EQ(other->rewardBonusText->text(), "Bonus 7.5%");

  // Changing the stored season record is enough: the next update drops the enabled mark and the
  // tap along with it.
  prev->reward = 1;
  mine->DataUpdate();
  EXPECT_EQ(marks(mine), "--C");
  EXPECT_EQ(mine->rewardBtnText->text(), "Claimed");
}

}  // namespace
