/*
 * Checks the campaign records on their own, without a server or a scene: a test fills the fields
 * with text as a table would, runs the record's parser and reads the result. Most cases feed
 * blank, short or malformed text, which must end as 0, none or a skipped entry. The countdown test
 * also needs shared constants and a frozen clock, and puts both back.
 */
#include <gtest/gtest.h>

#include "campaign/MapData.h"
#include "campaign/MonsterInfo.h"
#include "engine/core/Clock.h"
#include "protocol/Value.h"
#include "shell/ClientTime.h"
#include "shell/L.h"

namespace {

TEST(CampaignRecordsTest, DigitTextsOfProgress) {
  Section s;
  s.stage_reward = "1101";
  EXPECT_EQ(s.getClearTotal(), 3);
  // Positions count from 0: in "1101" position 2 holds 0 and position 3 holds 1.
  EXPECT_EQ(s.getSatgeInfo(2), 0);
  EXPECT_EQ(s.getSatgeInfo(3), 1);
  EXPECT_EQ(s.getSatgeInfo(4), 0);   // past the end
  EXPECT_EQ(s.getSatgeInfo(-1), 0);  // before the start
  Section empty;
  EXPECT_EQ(empty.getClearTotal(), 0);
  EXPECT_EQ(empty.getViewInfo(0), 0);
}

TEST(CampaignRecordsTest, DisplayRewardsWithLeadingBlank) {
  StageModel st;
  // The leading blank makes an empty first entry, which is kept without a type;
  // getFirstDisplayReward passes over it to the 100.
  st.display_reward = " s0*100";
  st.procReward();
  ASSERT_EQ(st.displayRewardList.size(), 2u);
  EXPECT_FALSE(st.displayRewardList[0]->type.has_value());
  auto first = st.getFirstDisplayReward();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->amount, 100);
  // An empty text keeps the list it had.
  st.display_reward.clear();
  st.procReward();
  EXPECT_EQ(st.displayRewardList.size(), 2u);
  // The list still holds two entries, yet an empty text means there is no first reward.
  EXPECT_EQ(st.getFirstDisplayReward(), nullptr);
  EXPECT_TRUE(st.GetAllRewards().empty());
  EXPECT_EQ(st.GetRewardAtFirst(), nullptr);
}

TEST(CampaignRecordsTest, MonsterListSkipsBadEntries) {
  // Card id 0, an entry with two fields and a non-numeric id are dropped; a fourth field is
  // ignored, so 9*2*4*8 stays.
  const auto list = MonsterInfo::parseList("101*5*3 0*1*1 7*2 x*1*1 9*2*4*8");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].cardId, 101);
  EXPECT_EQ(list[0].level, 5);
  EXPECT_EQ(list[0].count, 3);
  EXPECT_EQ(list[1].cardId, 9);
  EXPECT_EQ(list[1].count, 4);
  EXPECT_TRUE(MonsterInfo::parseList("").empty());
}

TEST(CampaignRecordsTest, BadTextReadsZeroOrNone) {
  SectionModel m;
  m.map_info = "12 x";
  m.makeRegion();
  EXPECT_EQ(m.region_x, 12);
  EXPECT_EQ(m.region_y, 0);
  m.map_info = "3 4";
  m.makeRegion();
  EXPECT_EQ(m.region_y, 4);
  StageModel st;
  // Names are case-sensitive, and a number in text form works too.
  for (auto [text, want] : { std::pair { "Daily", CoolTimeType::Daily },
                             { "2", CoolTimeType::Weekly },
                             { "daily", CoolTimeType::None },
                             { "", CoolTimeType::None } }) {
    st.cool_time_type = text;
    EXPECT_EQ(st.getCoolTimeType(), want) << text;
  }
}

TEST(CampaignRecordsTest, EventStaminaCountdown) {
  auto constant = [](const char* k, const char* v) {
    auto row = std::make_shared<V>();
    row->key = k;
    row->value = v;
    return row;
  };
  Value::setValueModel({ constant("MaxEventAp", "10"), constant("TimeEventAp", "300") });
  const std::int64_t now = 1700000000;
  engine::Clock::freeze(engine::Clock::fromUnixSeconds(now));
  ClientTime::setServerTime(now);
  PlayerEventStage e;
  e.event_ap = 3;
  e.ap_update_at = now - 100;
  e.makeRemainTime();
  // 300 seconds per point less the 100 passed leaves 200. An overdue time, a time of 0 and a full
  // stock of 10 give -1.
  EXPECT_EQ(e.ap_update_remain, 200);
  e.ap_update_at = now - 400;
  e.makeRemainTime();
  EXPECT_EQ(e.ap_update_remain, -1);
  e.ap_update_at = 0;
  e.makeRemainTime();
  EXPECT_EQ(e.ap_update_remain, -1);
  e.ap_update_at = now - 100;
  e.event_ap = 10;
  e.makeRemainTime();
  EXPECT_EQ(e.ap_update_remain, -1);
  Value::reset();
  engine::Clock::reset();
}

TEST(CampaignRecordsTest, NameWithoutTextShowsRawKey) {
  L::reset();
  StageModel st;
  st.name = "STAGE_UNKNOWN";
  EXPECT_EQ(st.GetName(), "STAGE_UNKNOWN");
}

}  // namespace
