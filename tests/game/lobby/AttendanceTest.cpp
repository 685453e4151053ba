// The attendance store and actions: the relay digits and badges, the three
// forms of "player/doAttendance", the day claim, and what a missing record
// or an error leaves.

#include <gtest/gtest.h>

#include <string>

#include "campaign/Quest2Data.h"
#include "lobby/AttendanceLogic.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// The second track is fixed at btype_id 2 with btype_able 1, so a record from this helper has the
// weekly badge on whatever the arguments are. The default idx of 2 lets a later answer with
// another idx be told apart from the first record.
std::string playerAttendance(int atypeId, int able, int cnt = 0, const std::string& chk = "000",
                             int idx = 2) {
  return "<player_attendance><atype_id>" + std::to_string(atypeId) + "</atype_id><atype_idx>" +
         std::to_string(idx) + "</atype_idx><atype_able>" + std::to_string(able) +
         "</atype_able><atype_cnt>" + std::to_string(cnt) + "</atype_cnt><atype_reward_chk>" + chk +
         "</atype_reward_chk><btype_id>2</btype_id><btype_able>1</btype_able></player_attendance>";
}

// Track 1 has two reward items and track 2 has one, so a lookup that ignored aid would return
// three items for track 1 instead of two.
const std::string kTracks =
    "<attendance_model_list><attendance_model><id>1</id><period>28</period></attendance_model>"
    "<attendance_model><id>2</id><period>7</period></attendance_model></attendance_model_list>"
    "<attendance_item_list><attendance_item><aid>1</aid><idx>1</idx><reward>s0*100</reward>"
    "</attendance_item><attendance_item><aid>1</aid><idx>2</idx><reward>s0*200</reward>"
    "</attendance_item><attendance_item><aid>2</aid><idx>1</idx><reward>g0*5</reward>"
    "</attendance_item></attendance_item_list>";

// Day 5 of track 1 appears nowhere else in these tests. Finding it in the store therefore proves
// that the list from the answer was taken over.
const std::string kClaimedDays =
    "<attendance_list><attendance><aid>1</aid><idx>1</idx></attendance>"
    "<attendance><aid>1</aid><idx>5</idx></attendance></attendance_list>";

// Counts how often the main page callback runs, which is how the tests see whether the login flow
// went on without a popup.
class AttendanceTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Quest2Data::mainPageCallback = [this] { ++continued; };
  }
  void TearDown() override {
    // The callback captures this fixture and is held in a static, so it has to be cleared before
    // the fixture is destroyed. Otherwise a later call would reach a dead object.
    Quest2Data::mainPageCallback = nullptr;
    LobbyTest::TearDown();
  }
  int continued { 0 };
};

// The monthly badge is on when today can be claimed or when a relay step is reached but not yet
// claimed. With a count of 5, "100" lights it because step 2 waits, while "110" does not, so step
// 3 is not yet due at 5. At 7, "111" leaves nothing to claim.
TEST_F(AttendanceTest, RelayDigitsAndTheBadges) {
  struct Case {
    const char* chk;
    int cnt, able;
    bool step1, step2, step3, month;
  };
  const Case cases[] = {
    { "100", 5, 0, true, false, false, true },  // step 2 waits
    { "110", 5, 0, true, true, false, false },  { "111", 7, 0, true, true, true, false },
    { "000", 2, 1, false, false, false, true },  // today claimable
    { "1", 7, 0, true, false, false, true },     // missing digits are not claimed
    { "1x9", 5, 0, true, false, true, true },    // nor is a non-digit
    { "", 0, 0, false, false, false, false },
  };
  // These two checks have to come before the loop, because its first row stores a record and the
  // badges would then answer from that.
  EXPECT_FALSE(AttendanceLogic::getAttendanceAbleMonth()) << "no record";
  EXPECT_FALSE(AttendanceLogic::getAttendanceAbleWeek());
  for (const Case& c : cases) {
    auto record =
        playertest::decode<PlayerAttendance>(answer(playerAttendance(1, c.able, c.cnt, c.chk)));
    ASSERT_NE(record, nullptr);
    // The badge getters read the stored record, while chkRelayRewardGet is asked of the record
    // itself, so the record must be stored before the badge checks below.
    AttendanceLogic::setPlayerAttendance(record, true);
    EXPECT_EQ(record->chkRelayRewardGet(1), c.step1) << c.chk;
    EXPECT_EQ(record->chkRelayRewardGet(2), c.step2) << c.chk;
    EXPECT_EQ(record->chkRelayRewardGet(3), c.step3) << c.chk;
    EXPECT_EQ(AttendanceLogic::getAttendanceAbleMonth(), c.month) << c.chk;
    // Holds for every row, even the one with count 0 and able 0, because the weekly badge follows
    // the btype fields and not the atype ones varied here.
    EXPECT_TRUE(AttendanceLogic::getAttendanceAbleWeek());
  }
}

// The main page callback and the popup exclude each other. An atype_id of 0 or an able of 0 runs
// the callback once and opens nothing; with both at 1 the popup opens and the callback is held
// back.
TEST_F(AttendanceTest, TheFirstLoginFormOpensThePopupOnlyWhenTodayCanBeClaimed) {
  struct Case {
    int atypeId, able;
    std::vector<std::string> popups;
    int continued;
  };
  const Case cases[] = {
    { 0, 1, {}, 1 },
    { 1, 0, {}, 1 },
    { 1, 1, { "attendance 1" }, 0 },
  };
  for (const Case& c : cases) {
    GameView::unloadAllPopup(1);
    // The counter belongs to the fixture and would add up over the rows: the second one would read
    // 2 where it expects 1.
    continued = 0;
    fake->answer(
        "/game/player/doAttendance",
        FakeAnswer::ok(answer(kTracks + playerAttendance(c.atypeId, c.able) + kClaimedDays)));
    AttendanceLogic::doAttendance();
    settle();
    EXPECT_EQ(popupsOpened(), c.popups) << c.atypeId << " " << c.able;
    EXPECT_EQ(continued, c.continued);
    EXPECT_EQ(overlay, 0);
    EXPECT_NE(AttendanceLogic::getAttendance(1, 5), nullptr) << "the login form takes the days";
    // Asserted rather than expected, since the next line dereferences the pointer.
    ASSERT_NE(AttendanceLogic::getAttendanceItemList(1), nullptr);
    EXPECT_EQ(AttendanceLogic::getAttendanceItemList(1)->size(), 2u);
    EXPECT_EQ(AttendanceLogic::getModel(2)->period, 7);
  }
}

// Both popup forms get the same full answer as the login form, but its attendance_list must not
// replace the stored days. Each form notifies onCallBack once, giving 2 redraws, and neither runs
// the main page callback.
TEST_F(AttendanceTest, ThePopupFormsKeepTheClaimedDays) {
  // Day 2 is missing from kClaimedDays, so afterwards the lookups for days 2 and 5 show which of
  // the two lists is in the store.
  AttendanceLogic::setAttendanceList({ playertest::decode<Attendance>(answer(
                                         "<attendance><aid>1</aid><idx>2</idx></attendance>")) },
                                     true);
  int redraws = 0;
  AttendanceLogic::onCallBack.add([&] { ++redraws; });
  fake->answer("/game/player/doAttendance",
               FakeAnswer::ok(answer(kTracks + playerAttendance(1, 1) + kClaimedDays)));
  AttendanceLogic::doAttendancePopup();
  settle();
  AttendanceLogic::doEventAttendPopup();
  settle();
  EXPECT_EQ(popupsOpened(), (std::vector<std::string> { "attendance 3", "event_attend" }));
  EXPECT_NE(AttendanceLogic::getAttendance(1, 2), nullptr);
  EXPECT_EQ(AttendanceLogic::getAttendance(1, 5), nullptr);
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(continued, 0);
}

// The steps build on one another: the data-only form stores a record, the claim replaces it, and
// the last two answers must leave that replacement in place.
TEST_F(AttendanceTest, ADayClaimAppliesItsRewardsAndAMissingRecordKeepsTheStoredOne) {
  fake->answer("/game/player/doAttendanceDataOnly",
               FakeAnswer::ok(answer(kTracks + playerAttendance(1, 1, 3) + kClaimedDays)));
  AttendanceLogic::doAttendanceDataOnly();
  settle();
  const auto stored = AttendanceLogic::getPlayerAttendance();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(popupsOpened().empty());

  int redraws = 0, claimed = 0;
  // The handlers are added after the data-only request, so the counts below cover the claim and
  // what follows it, not the initial load.
  AttendanceLogic::onCallBack.add([&] { ++redraws; });
  AttendanceLogic::attendGetRewardCallback = [&] { ++claimed; };
  // Without "attendance" the rewards and the record still arrive.
  fake->answer("/game/player/doAttendanceGet",
               FakeAnswer::ok(answer("<player><level>10</level><silver>700</silver></player>" +
                                     playerAttendance(1, 0, 3, "000", 3))));
  AttendanceLogic::doAttendanceGetReward(AttendanceLogic::kRegularTrack, 1);
  settle();
  EXPECT_EQ(sent("player/doAttendanceGet"), (std::vector<std::string> { "type=1&aid=1" }));
  EXPECT_EQ(PlayerData::get()->silver, 700);
  // The first record carried the default idx of 2, so a 3 can only have come from the claim's
  // answer.
  EXPECT_EQ(AttendanceLogic::getPlayerAttendance()->atype_idx, 3);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(claimed, 1);

  // No record in the answer: the stored one stays, nobody is told.
  const auto before = AttendanceLogic::getPlayerAttendance();
  fake->answer("/game/player/doAttendanceGetLast", FakeAnswer::ok(answer("")));
  AttendanceLogic::doAttendanceGetRewardLast(AttendanceLogic::kRegularTrack, 1);
  settle();
  // This compares pointers, so a new record with equal contents would fail too: the stored object
  // itself has to stay.
  EXPECT_EQ(AttendanceLogic::getPlayerAttendance(), before);
  EXPECT_EQ(redraws, 1);

  // A server error stores nothing and runs no handler.
  bool relayed = false;
  // The answer holds a complete record next to the error message, with count 7 and "111". The
  // message must win, so neither the record nor the relay handler is used.
  fake->answer(
      "/game/player/GetAttendanceRelayReward",
      FakeAnswer::ok(answer("<message type=\"3\">ID_COMMON_CONST_MSG_REQUEST_ERROR</message>" +
                            playerAttendance(1, 1, 7, "111"))));
  AttendanceLogic::getAttendanceRelayReward(1, [&] { relayed = true; });
  settle();
  EXPECT_FALSE(relayed);
  EXPECT_EQ(AttendanceLogic::getPlayerAttendance(), before);
  EXPECT_EQ(popups.size(), 1u) << "the standard error popup";
  EXPECT_EQ(overlay, 0);
}

}  // namespace
