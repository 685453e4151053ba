#include "shell/ClientTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/core/Clock.h"

namespace {

using engine::Clock;
using namespace std::chrono_literals;

class ClientTimeTest : public ::testing::Test {
protected:
  void SetUp() override { ClientTime::reset(); }
  void TearDown() override {
    Clock::reset();
    ClientTime::reset();
  }
  // Device clock at the Unix moment `seconds` (+ fraction), in a zone `zone` ahead of UTC.
  static void deviceAt(std::int64_t seconds, std::chrono::milliseconds extra = 0ms,
                       std::chrono::hours zone = 0h) {
    Clock::setLocalOffset(zone);
    Clock::freeze(Clock::fromUnixSeconds(seconds) + extra);
  }
};

TEST_F(ClientTimeTest, BeforeLoginAMomentReadsAsItsUtcDate) {
  deviceAt(0, 0ms, 9h);
  EXPECT_EQ(ClientTime::getTimeToStr(0), "1970/01/01 00:00:00");
}

TEST_F(ClientTimeTest, LoginOffsetCarriesTheDeviceZone) {
  const std::int64_t server = 1'700'000'000;
  deviceAt(server, 0ms, 9h);
  ClientTime::setServerTime(server);
  EXPECT_EQ(ClientTime::diffTime, std::chrono::duration_cast<ClientTime::TimeSpan>(9h));
  EXPECT_EQ(ClientTime::getTimeToStr(0), "1970/01/01 09:00:00");
  // A moment 60 s after the login is 60 s ahead on the corrected clock.
  EXPECT_EQ(ClientTime::getRemainTime(server + 60), 60);
  EXPECT_EQ(ClientTime::getTimeCurDiff(server - 30), 30);
  EXPECT_EQ(ClientTime::getRemainTimeAddSec(server, 15), 15);
}

TEST_F(ClientTimeTest, RemainingSecondsRoundHalfToEven) {
  struct Case {
    std::chrono::milliseconds deviceAfter;  // device clock past the moment 100
    std::int64_t moment;
    std::int32_t remain;
  };
  const Case cases[] = {
    { -1500ms, 100, 2 },                     // 1.5 s ahead
    { -2500ms, 100, 2 },                     // 2.5 s ahead
    { -3500ms, 100, 4 }, { 500ms, 100, 0 },  // half a second past
    { 1500ms, 100, -2 }, { 0ms, 100, 0 },
  };
  for (const auto& c : cases) {
    deviceAt(100, c.deviceAfter);
    EXPECT_EQ(ClientTime::getRemainTime(c.moment), c.remain) << c.deviceAfter.count();
  }
}

// A hostile end or expiry far beyond the clock's range reads as far away
// (or long past), never the other way round by overflow.
TEST_F(ClientTimeTest, RemainingSecondsSaturateBeyondTheClocksRange) {
  deviceAt(1'700'000'000);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int64_t moment;
    std::int32_t remain;
  };
  const Case cases[] = {
    { std::numeric_limits<std::int64_t>::max(), kMax },
    { 99'999'999'999'999, kMax },
    { 1'700'000'000 + 4'000'000'000LL, kMax },  // beyond 32 bits of seconds
    { std::numeric_limits<std::int64_t>::min(), kMin },
    { 1'700'000'000 - 4'000'000'000LL, kMin },
    { 1'700'000'100, 100 },
  };
  for (const auto& c : cases) EXPECT_EQ(ClientTime::getRemainTime(c.moment), c.remain) << c.moment;
}

// The seconds since a moment saturate the same way, and a moment the clock
// cannot read (none, or one in milliseconds) is no moment at all.
TEST_F(ClientTimeTest, SecondsSinceSaturateAndUnreadableMomentsAreNone) {
  deviceAt(1'700'000'000);
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int64_t moment;
    std::int32_t since;
    bool readable;
  };
  const Case cases[] = {
    { 1'699'999'940, 60, true },
    { 1'700'000'000 - 4'000'000'000LL, kMax, false },  // beyond 32 bits of seconds, and 1970
    { 1'700'000'000 + 4'000'000'000LL, kMin, true },
    { 1'767'225'600'000, kMin, false },  // milliseconds
    { std::numeric_limits<std::int64_t>::max(), kMin, false },
    { std::numeric_limits<std::int64_t>::min(), kMax, false },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClientTime::getTimeCurDiff(c.moment), c.since) << c.moment;
    EXPECT_EQ(ClientTime::isMoment(c.moment), c.readable) << c.moment;
  }
  EXPECT_FALSE(ClientTime::isMoment(0));
  EXPECT_FALSE(ClientTime::isMoment(-5));
  EXPECT_TRUE(ClientTime::isMoment(1));
}

// A date text of a moment far out of range (a time given in milliseconds)
// reads the clock's edge, the same for every such moment, without overflow.
TEST_F(ClientTimeTest, DateTextsOfMomentsBeyondTheClocksRangeReadItsEdge) {
  deviceAt(1'700'000'000);
  const std::string edge = ClientTime::getTimeToStrNoHour(std::int64_t { 1 } << 33);
  EXPECT_EQ(ClientTime::getTimeToStrNoHour(1'767'225'600'000), edge);
  EXPECT_EQ(ClientTime::getTimeToStrNoHour(std::numeric_limits<std::int64_t>::max()), edge);
  EXPECT_NE(ClientTime::getTimeToStrNoHour(-1'767'225'600'000), edge);
}

TEST_F(ClientTimeTest, DateTextsFollowTheirPatterns) {
  deviceAt(0);
  // 2009-02-13 23:31:30 UTC.
  const std::int64_t t = 1'234'567'890;
  EXPECT_EQ(ClientTime::getTimeToStr(t), "2009/02/13 23:31:30");
  EXPECT_EQ(ClientTime::getTimeToStrNoHour(t), "2009/02/13");
  EXPECT_EQ(ClientTime::getTimeToStrNoSec(t), "2009/02/13 23:31");
  EXPECT_EQ(ClientTime::getTimeToStrNoYMD(t), "23:31:30");
  EXPECT_EQ(ClientTime::getBattleTimeToStr(t), "02-13 23:31");
  EXPECT_EQ(ClientTime::getCardLogTime(t), "09.02.13 23:31");
  EXPECT_EQ(ClientTime::getAttendanceLogTime(t), "09/02/13\n23:31:30\n");
}

TEST_F(ClientTimeTest, UnixTimestampRoundTripsAndRounds) {
  EXPECT_EQ(ClientTime::ConvertToUnixTimestamp(ClientTime::ConvertFromunixTimestamp(-86400)),
            -86400);
  EXPECT_EQ(ClientTime::ConvertToUnixTimestamp(ClientTime::ConvertFromunixTimestamp(10) + 500ms),
            10);
  EXPECT_EQ(ClientTime::ConvertToUnixTimestamp(ClientTime::ConvertFromunixTimestamp(11) + 500ms),
            12);
}

TEST(ClientTimeDurationTest, DurationTexts) {
  struct Case {
    std::string (*format)(std::int64_t);
    std::int64_t seconds;
    const char* text;
  };
  auto buf = [](std::int64_t s) {
    return ClientTime::getBufTimeToStr(static_cast<std::int32_t>(s));
  };
  const Case cases[] = {
    { buf, 3599, "59:59" },
    { buf, 3600, "01:00:00" },
    { buf, 25 * 3600 + 61, "25:01:01" },
    { buf, 0, "00:00" },
    { ClientTime::getPresentTimeToStr, 100 * 3600, "100:00" },
    { ClientTime::getPresentTimeToStr, -90, "00:-01" },
    { ClientTime::getPresentTimeToStr, 3 * 3600 + 59 * 60 + 59, "03:59" },
    { ClientTime::getPresentTimeSecToStr, 3600 + 2 * 60 + 5, "02:05" },
    { ClientTime::getPresentTimeSecToStr, -61, "-01:-01" },
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(c.seconds), c.text) << c.seconds;
}

}  // namespace
