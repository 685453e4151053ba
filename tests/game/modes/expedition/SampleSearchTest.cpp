// The sample world's expeditions over HTTP: the refusals of what the state
// forbids, the level refresh carrying the record beside the tower's, and
// the state kept beside the data folder for the next world.

#include <string>
#include <vector>

#include "testing/SampleWorld.h"
#include "tests/testing/SampleWorldFolderTest.h"

namespace {

using testkit::SampleWorld;

// Sends expedition actions to a running sample world as query strings and judges them twice, by
// the XML that comes back and by the state the world holds. Ended searches are reached by
// advancing the world's clock, not by waiting. The persistence test uses two worlds in turn on one
// folder under root, so the first must be gone before the second reads.
class SampleSearchTest : public SampleWorldFolderTest {
protected:
  SampleSearchTest() : SampleWorldFolderTest("sample-search") {}
};

TEST_F(SampleSearchTest, WhatTheStateForbidsIsRefusedAndChangesNothing) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  const auto before = world.search().state();
  // Slot 1 is searching and slot 3 idle, so starting 1, collecting 1 or cancelling 3 meets the
  // wrong status. Other entries break the request itself: no card in any place, three places
  // instead of four, time index 4, slot 6, or a slot that is no number.
  for (const char* action :
       { "search/doStartSearchNew?mapId=1&data=1001%2C0%2C0%2C0&timeIdx=1&quest=",
         "search/doStartSearchNew?mapId=3&data=0%2C0%2C0%2C0&timeIdx=1&quest=",
         "search/doStartSearchNew?mapId=3&data=1004%2C0%2C0%2C0&timeIdx=1&quest=",
         "search/doStartSearchNew?mapId=3&data=9999%2C0%2C0%2C0&timeIdx=1&quest=",
         "search/doStartSearchNew?mapId=3&data=1001%2C0%2C0&timeIdx=1&quest=",
         "search/doStartSearchNew?mapId=3&data=1001%2C0%2C0%2C0&timeIdx=4&quest=",
         "search/doStartSearchNew?mapId=6&data=1001%2C0%2C0%2C0&timeIdx=1&quest=",
         "search/doCancelSearchNew?mapId=3", "search/doCompleteSearchNew?mapId=2",
         "search/doCheckCompleteSearch?mapId=3", "search/doCheckCompleteSearch?mapId=x",
         "search/doGetSearchRewardNew?mapId=1&quest=" }) {
    EXPECT_TRUE(refused(answerOf(world, action))) << action;
  }
  const auto after = world.search().state();
  // Index i is slot i + 1. Status and army are compared; the other fields are not.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(after.slots[static_cast<std::size_t>(i)].status,
              before.slots[static_cast<std::size_t>(i)].status)
        << i + 1;
    EXPECT_EQ(after.slots[static_cast<std::size_t>(i)].army,
              before.slots[static_cast<std::size_t>(i)].army)
        << i + 1;
  }

  // Before slot 1's end the check finds nothing ended.
  const std::string check = answerOf(world, "search/doCheckCompleteSearch?mapId=1");
  EXPECT_TRUE(has(check, "<map1_status>1</map1_status>")) << check;
  world.search().advanceClock(SampleWorld::kSearchEndSeconds + 1);
  // Without a mapId the check still finds slot 1 ended.
  EXPECT_TRUE(has(answerOf(world, "search/doCheckCompleteSearch"), "<map1_status>2</map1_status>"));

  const std::string refresh = answerOf(world, "player/PlayerTowerInfo");
  EXPECT_TRUE(has(refresh, "<player_tower>")) << refresh;
  EXPECT_TRUE(has(refresh, "<player_search_new>")) << refresh;
}

TEST_F(SampleSearchTest, TheStateIsKeptBesideTheDataFolder) {
  {
    SampleWorld world;
    world.rememberPlayerBeside(root / "client-data");
    ASSERT_TRUE(world.start());
    const std::string started = answerOf(
        world, "search/doStartSearchNew?mapId=4&data=1001%2C1005%2C0%2C0&timeIdx=2&quest=");
    ASSERT_TRUE(has(started, "<map4_status>1</map4_status>")) << started;
    ASSERT_FALSE(refused(answerOf(world, "search/doRefreshArea")));
  }
  // This world is never started: the kept state is readable once the folder is named.
  SampleWorld again;
  again.rememberPlayerBeside(root / "client-data");
  const auto kept = again.search().state();
  EXPECT_EQ(kept.slots[3].status, 1);
  EXPECT_EQ(kept.slots[3].army, (std::array<int, 4> { 1001, 1005, 0, 0 }));
  // The state keeps the duration, not the index sent: timeIdx=2 became 4.
  EXPECT_EQ(kept.slots[3].time, 4);
  EXPECT_EQ(kept.refresh_count, 1);
  EXPECT_EQ(kept.slots[0].status, 1) << "slot 1 as it was";
  EXPECT_TRUE(has(again.search().recordXml(), "<map4_army_data>1001,1005,0,0</map4_army_data>"));
}

}  // namespace
