/*
 * Checks the conversion between civil dates and Unix time, and the readings of a Clock that is
 * frozen, advanced or left running. Clock state is static, so TearDown() resets it whatever a test
 * has set. Local readings come from a fixed offset or from the machine's zone, and ScopedTz pins
 * that zone through the TZ variable for the length of a test.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Each test leaves the clock real and the zone the machine's.
class ClockTest : public ::testing::Test {
protected:
  void TearDown() override { Clock::reset(); }
};

// Sets the process's time zone for one test and puts the old one back.
class ScopedTz {
public:
  explicit ScopedTz(const char* tz) {
    // Copied into a string, because setenv() may invalidate the pointer that getenv() returned.
    if (const char* old = std::getenv("TZ")) m_old = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTz() {
    if (m_old) {
      ::setenv("TZ", m_old->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

private:
  // Empty when TZ was not set at all, so that the destructor removes the variable rather than
  // leaving it blank.
  std::optional<std::string> m_old;
};

}  // namespace

TEST_F(ClockTest, CivilFieldsAndUnixSecondsAgree) {
  struct Case {
    CivilTime civil;
    std::int64_t unix;
  };
  // The last two civil fields are the day of the year, counted from 1, and the weekday, with
  // Sunday as 0. 1 March 2023 is day 31 + 28 + 1 = 60; in the leap year 2024, 29 February has that
  // number.
  const Case cases[] = {
    { { 1970, 1, 1, 0, 0, 0, 1, 4 }, 0 },
    { { 1969, 12, 31, 23, 59, 59, 365, 3 }, -1 },
    { { 2000, 1, 1, 0, 0, 0, 1, 6 }, 946684800 },
    { { 2023, 3, 1, 0, 0, 0, 60, 3 }, 1677628800 },
    { { 2024, 2, 29, 12, 34, 56, 60, 4 }, 1709210096 },
    { { 2024, 12, 31, 0, 0, 0, 366, 2 }, 1735603200 },
  };
  for (const auto& c : cases) {
    const auto& f = c.civil;
    const auto t = Clock::fromCivil(f.year, f.month, f.day, f.hour, f.minute, f.second);
    EXPECT_EQ(t, Clock::fromUnixSeconds(c.unix)) << c.unix;
    EXPECT_EQ(Clock::civil(t), f) << c.unix;
  }
}

TEST_F(ClockTest, FromCivilRollsFieldsOver) {
  EXPECT_EQ(Clock::fromCivil(2023, 13, 1), Clock::fromCivil(2024, 1, 1));
  EXPECT_EQ(Clock::fromCivil(2024, 3, 0), Clock::fromCivil(2024, 2, 29));
  EXPECT_EQ(Clock::fromCivil(2024, 1, 1, 25), Clock::fromCivil(2024, 1, 2, 1));
}

TEST_F(ClockTest, FrozenClockReadsAndAdvances) {
  Clock::freeze(Clock::fromCivil(2024, 2, 29, 12, 34, 56));
  EXPECT_TRUE(Clock::isFrozen());
  EXPECT_EQ(Clock::unixSeconds(), 1709210096);
  EXPECT_EQ(Clock::unixTicks(), 1709210096LL * 10'000'000);

  Clock::advance(1500ms);
  EXPECT_EQ(Clock::unixSeconds(), 1709210097);
  EXPECT_EQ(Clock::unixTicks(), 1709210096LL * 10'000'000 + 15'000'000);
  Clock::advance(1234ns);
  // A tick is 100 ns, so 1234 ns adds 12 ticks and the remaining 34 ns do not show.
  EXPECT_EQ(Clock::unixTicks(), 1709210096LL * 10'000'000 + 15'000'012);

  // Readings before 1970 round down, not toward zero.
  Clock::freeze(Clock::fromUnixSeconds(-1) + 500ms);
  EXPECT_EQ(Clock::unixSeconds(), -1);
  EXPECT_EQ(Clock::unixTicks(), -5'000'000);
}

TEST_F(ClockTest, ResetReturnsToRealClockAndAdvanceShiftsIt) {
  Clock::freeze(Clock::fromCivil(2001, 1, 1));
  Clock::reset();
  EXPECT_FALSE(Clock::isFrozen());
  auto before = std::chrono::system_clock::now();
  auto now = Clock::utcNow();
  auto after = std::chrono::system_clock::now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);

  // An advance on a running clock is kept as a shift, so the reading lies between two system
  // readings taken around it, both moved by 10 min.
  Clock::advance(10min);
  before = std::chrono::system_clock::now();
  now = Clock::utcNow();
  after = std::chrono::system_clock::now();
  EXPECT_GE(now, before + 10min);
  EXPECT_LE(now, after + 10min);
}

TEST_F(ClockTest, FixedOffsetGivesLocalReading) {
  struct Case {
    CivilTime utc;
    std::chrono::seconds offset;
    CivilTime local;
  };
  // 3:00 less five hours crosses into the previous year: day 365, a Sunday. The last case ends at
  // 5:00 on 1 July, day 182 + 1 = 183 of a leap year.
  const Case cases[] = {
    { { 1970, 1, 1, 0, 0, 0 }, 9h, { 1970, 1, 1, 9, 0, 0, 1, 4 } },
    { { 2024, 1, 1, 3, 0, 0 }, -5h, { 2023, 12, 31, 22, 0, 0, 365, 0 } },
    { { 2024, 6, 30, 23, 30, 0 }, 5h + 30min, { 2024, 7, 1, 5, 0, 0, 183, 1 } },
  };
  for (const auto& c : cases) {
    const auto& u = c.utc;
    Clock::freeze(Clock::fromCivil(u.year, u.month, u.day, u.hour, u.minute, u.second));
    Clock::setLocalOffset(c.offset);
    EXPECT_EQ(Clock::localOffset(), c.offset);
    EXPECT_EQ(Clock::localCivilNow(), c.local) << c.offset.count();
    EXPECT_EQ(Clock::localNow() - Clock::utcNow(), c.offset);
  }
}

TEST_F(ClockTest, MachineZoneFollowsDaylightSavingPerMoment) {
  // Five hours behind UTC, with daylight saving from the second Sunday of March to the first of
  // November. Noon UTC on 1 July is therefore 8:00, and 21:00 under the fixed offset of nine
  // hours.
  ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(Clock::localOffsetAt(Clock::fromCivil(2024, 1, 15, 12)), -5h);
  EXPECT_EQ(Clock::localOffsetAt(Clock::fromCivil(2024, 7, 1, 12)), -4h);

  Clock::freeze(Clock::fromCivil(2024, 7, 1, 12));
  EXPECT_EQ(Clock::localCivilNow().hour, 8);

  // A fixed offset wins until the machine zone is asked for again.
  Clock::setLocalOffset(9h);
  EXPECT_EQ(Clock::localCivilNow().hour, 21);
  Clock::useMachineZone();
  EXPECT_EQ(Clock::localCivilNow().hour, 8);
}
