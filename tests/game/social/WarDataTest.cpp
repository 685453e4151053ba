// The war store: grade spans, the grade and reward tables, the summaries'
// order, the opponent lists' sort, the season, shield and battle point
// countdowns and the change notices.

#include <memory>
#include <vector>

#include "shell/ClientTime.h"
#include "shell/TickGenerator.h"
#include "social/WarData.h"
#include "tests/game/social/SocialTestSupport.h"

namespace {

using socialtest::answer;
using socialtest::kNow;
using socialtest::SocialTest;

// A grade row with just the two fields the span lookups need: nextPoint is where the grade ends,
// and -1 stands for a top grade without an end.
std::shared_ptr<WarGrade> grade(int g, int nextPoint) {
  auto row = std::make_shared<WarGrade>();
  row->grade = g;
  row->next_point = nextPoint;
  return row;
}

// The id is the key the store merges on; the name tells which of two records with the same id
// survived.
std::shared_ptr<PlayerWarStat> stat(int id, const char* name) {
  auto row = std::make_shared<PlayerWarStat>();
  row->id = id;
  row->name = name;
  return row;
}

std::shared_ptr<RankPlayer> ranked(int id, int rank) {
  auto row = std::make_shared<RankPlayer>();
  row->id = id;
  row->rank = rank;
  return row;
}

class WarDataTest : public SocialTest {
protected:
  void SetUp() override {
    SocialTest::SetUp();
    // The beat needs the fixture's host, so it starts after the base SetUp, and TearDown stops it
    // before the base takes its own parts down.
    TickGenerator::init(host);
  }
  void TearDown() override {
    TickGenerator::reset();
    SocialTest::TearDown();
  }
  // Runs the one-second beat `seconds` times.
  void beat(int seconds) {
    // The clock moves before the beat is invoked, so whatever runs on the beat sees the new
    // second. Stepping one second at a time gives each countdown all of its beats, where a single
    // jump would give it one.
    for (int i = 0; i < seconds; ++i) {
      engine::Clock::advance(std::chrono::seconds(1));
      TickGenerator::instance->updater.invoke();
    }
  }
};

TEST_F(WarDataTest, GradeSpansAndTheGradesATableLacks) {
  WarData::setGradeModel({ grade(1, 100), grade(2, 300), grade(3, -1) });
  // The first grade has no row below it and starts at 0; grade 3 starts at 300, where grade 2
  // ends.
  EXPECT_EQ(WarData::getPrevExp(1), 0);
  EXPECT_EQ(WarData::getPrevExp(3), 300);
  EXPECT_TRUE(WarData::isMaxGrade(3));
  EXPECT_FALSE(WarData::isMaxGrade(2));
  // A player of grade 2 with 250 points: 150 into a span of 200.
  EXPECT_EQ(250 - WarData::getPrevExp(2), 150);
  EXPECT_EQ(WarData::getNextExp(2) - WarData::getPrevExp(2), 200);
  // A grade the table lacks starts at 0 and counts as the top: no span to
  // divide by.
  EXPECT_EQ(WarData::getPrevExp(9), 0);
  EXPECT_EQ(WarData::getNextExp(9), -1);
  EXPECT_TRUE(WarData::isMaxGrade(9));
  EXPECT_EQ(WarData::getWarGradeModel(9), nullptr);

  std::vector<int> order;
  for (const auto& g : WarData::getWarGradeList()) order.push_back(g->grade);
  // The list comes out with the highest grade first, although the rows were given from the lowest
  // up.
  EXPECT_EQ(order, (std::vector<int> { 3, 2, 1 }));

  // A repeated key replaces the earlier row; a new load replaces the table.
  WarData::setGradeModel({ grade(1, 100), grade(1, 150) });
  // One entry is left: the two rows for grade 1 share a key, and grades 2 and 3 of the earlier
  // load are gone.
  EXPECT_EQ(WarData::warGradeDict.size(), 1u);
  EXPECT_EQ(WarData::getNextExp(1), 150);
}

TEST_F(WarDataTest, CurrentGradeFollowsTheRowsStatus) {
  WarData::setGradeModel({ grade(1, 100), grade(2, 300), grade(3, -1) });
  PlayerWar row;
  row.grade1 = 2;
  row.grade2 = 3;
  // Status 1 picks grade1 and status 2 picks grade2; the other two values tried, 0 and 7, fall
  // back to grade 1. The row holds 2 and 3, so each of the three outcomes is distinct.
  for (const auto& [status, expected] :
       std::vector<std::pair<int, int>> { { 1, 2 }, { 2, 3 }, { 0, 1 }, { 7, 1 } }) {
    row.status = status;
    ASSERT_NE(row.getCurWarGrade(), nullptr);
    EXPECT_EQ(row.getCurWarGrade()->grade, expected) << status;
  }
  row.status = 1;
  // A grade missing from the table gives null, not the fallback to grade 1, so a caller has to
  // check the result.
  row.grade1 = 12;
  EXPECT_EQ(row.getCurWarGrade(), nullptr);
}

TEST_F(WarDataTest, SummariesKeepTheirFirstPlaceAndTheLastRecord) {
  // Id 7 comes twice around id 3. The repeat keeps the first position but replaces the record, so
  // the list reads 7, 3 and the first entry is named "second".
  WarData::setPlayerWarStatList({ stat(7, "first"), stat(3, "three"), stat(7, "second") });
  const auto targets = WarData::getTargetList();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0]->id, 7);
  EXPECT_EQ(targets[0]->name, "second");
  EXPECT_EQ(targets[1]->id, 3);
  WarData::setPlayerWarStatList({ stat(5, "five") });
  EXPECT_EQ(WarData::getTargetList().size(), 1u) << "a new list replaces the old";
  WarData::ClearWarStatList();
  EXPECT_TRUE(WarData::getTargetList().empty());
}

TEST_F(WarDataTest, OpponentListsAreSortedByRank) {
  // The null entry is dropped before it can reach the sort's result, and ranks 9, 1 and 4 put the
  // ids in the order 2, 3, 1.
  WarData::setOppoRankPlayerList({ ranked(1, 9), ranked(2, 1), nullptr, ranked(3, 4) });
  std::vector<int> ids;
  for (const auto& r : WarData::playerWarOppoList) ids.push_back(r->id);
  EXPECT_EQ(ids, (std::vector<int> { 2, 3, 1 }));
  WarData::setOppoRankPlayerList1_5({ ranked(8, 2), ranked(9, 1) });
  EXPECT_EQ(WarData::playerWarOppoList1_5.front()->id, 9);
  EXPECT_EQ(WarData::playerWarOppoList.size(), 3u) << "each list is its own";
  WarData::setOppoRankPlayerList({});
  EXPECT_TRUE(WarData::playerWarOppoList.empty());
}

TEST_F(WarDataTest, SeasonCountdownByPhase) {
  struct Case {
    int state;
    int expected;
  };
  for (const Case c : { Case { 1, 100 }, Case { 2, 200 }, Case { 3, 300 }, Case { 4, 5 } }) {
    // Preset to 5 in each round, so a phase that sets no countdown shows up as an untouched 5, as
    // state 4 does, and not as the count of the round before.
    WarData::warInfoTimer.setCount(5);
    auto war = std::make_shared<War>();
    war->state = c.state;
    // States 1, 2 and 3 count down to time2, time3 and time4 in turn. The clock is frozen at kNow,
    // so the expected counts are exact.
    war->time2 = kNow + 100;
    war->time3 = kNow + 200;
    war->time4 = kNow + 300;
    WarData::setWar(war);
    EXPECT_EQ(WarData::warInfoTimer.count, c.expected) << c.state;
  }
  auto ended = std::make_shared<War>();
  ended->state = 1;
  ended->time2 = kNow - 10;
  WarData::setWar(ended);
  EXPECT_FALSE(WarData::warInfoTimer.is_tick) << "a past boundary stops the countdown";
}

TEST_F(WarDataTest, ShieldCountdownTellsItsSubscribers) {
  std::vector<bool> told;
  auto cb = WarData::battleProtectionInit.add([&](bool on) { told.push_back(on); });
  // 125 minutes and 7 seconds make 7,507 seconds.
  WarData::setBattleProtection(kNow + 125 * 60 + 7);
  EXPECT_EQ(WarData::battleProtectionTimer.count, 7507);
  WarData::setBattleProtection(kNow - 1);
  EXPECT_EQ(WarData::battleProtectionTimer.count, 0);
  EXPECT_FALSE(WarData::battleProtectionTimer.is_tick);
  // Each call told the subscriber once: true for a shield still running, false for one already
  // past.
  EXPECT_EQ(told, (std::vector<bool> { true, false }));
  WarData::battleProtectionInit.remove(cb);
  WarData::setBattleProtection(kNow + 5);
  // The shield was set again after the removal, yet the count stays at two.
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(WarDataTest, RefillCountdownRestartsOnlyWhenAPointIsDue) {
  auto row = std::make_shared<PlayerWar>();
  row->bp = 4;
  // A point takes 1,800 seconds, and 1,700 have passed since the last update, so 100 remain.
  row->bp_update_at = kNow - 1700;
  WarData::setPlayerWar(row);
  EXPECT_EQ(WarData::bpTimer.count, 100);
  EXPECT_TRUE(WarData::bpTimer.completeCall.callable()) << "the first row hooks the refetch";

  auto full = std::make_shared<PlayerWar>();
  // At 10 points the row is full, so nothing is due: the remainder becomes -1 despite the same
  // update time as before.
  full->bp = 10;
  full->bp_update_at = kNow - 1700;
  WarData::setPlayerWar(full);
  EXPECT_EQ(full->bp_update_remain, -1);
  EXPECT_EQ(WarData::bpTimer.count, 100) << "a full row leaves the running countdown";

  // A null row clears the stored one but leaves the countdown running; it takes clearPlayerWar
  // below to stop it and unhook its completion call.
  WarData::setPlayerWar(nullptr);
  EXPECT_EQ(WarData::player_war, nullptr);
  EXPECT_TRUE(WarData::bpTimer.is_tick);

  WarData::clearPlayerWar();
  EXPECT_FALSE(WarData::bpTimer.is_tick);
  EXPECT_FALSE(WarData::bpTimer.completeCall.callable());
}

TEST_F(WarDataTest, CountdownsEndInAWarInformationRequest) {
  WarData::setGradeModel({ grade(1, -1) });
  auto war = std::make_shared<War>();
  war->state = 1;
  war->time2 = kNow + 2;
  WarData::setWar(war);
  fake->answer("/game/war/WarInfo", testkit::FakeAnswer::ok(answer("")));
  // The phase ends at kNow + 2, so the second beat brings the countdown to its end and sends the
  // request.
  beat(2);
  settle();
  EXPECT_EQ(requestsTo("war/WarInfo"), 1);

  auto row = std::make_shared<PlayerWar>();
  row->bp = 1;
  // Two seconds have passed on the clock by now, so the time is read afresh instead of from kNow.
  // The next point falls due one second from here, which a single beat covers.
  row->bp_update_at = engine::Clock::unixSeconds() + 1 - 1800;
  WarData::setPlayerWar(row);
  beat(1);
  settle();
  // The request log was not cleared, so the total of 2 means the refill countdown added exactly
  // one.
  EXPECT_EQ(requestsTo("war/WarInfo"), 2);
}

TEST_F(WarDataTest, MainNoticeRunsEachSubscriberOnce) {
  int builds = 0;
  // Called with nobody subscribed, which must be harmless. Of the three calls in this test, only
  // the one between add and remove may count.
  WarData::updateWaeMain();
  auto cb = WarData::warMainUpdater.add([&] { ++builds; });
  WarData::updateWaeMain();
  WarData::warMainUpdater.remove(cb);
  WarData::updateWaeMain();
  EXPECT_EQ(builds, 1);
}

}  // namespace
