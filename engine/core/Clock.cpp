#include "engine/core/Clock.h"

#include <atomic>
#include <ctime>

namespace engine {

namespace {

using Rep = Clock::Duration::rep;

// Each field is read on its own; a reading taken while a test changes the
// clock may see the old or the new setting, never a torn value.
std::atomic<bool> g_frozen { false };
std::atomic<Rep> g_frozenAt { 0 };
std::atomic<Rep> g_shift { 0 };
std::atomic<bool> g_fixedZone { false };
std::atomic<std::int64_t> g_fixedOffset { 0 };

std::chrono::seconds machineOffsetAt(Clock::TimePoint utc) {
  const std::time_t t = static_cast<std::time_t>(
      std::chrono::floor<std::chrono::seconds>(utc.time_since_epoch()).count());
  std::tm local {};
  if (!localtime_r(&t, &local)) return std::chrono::seconds { 0 };
  return std::chrono::seconds { local.tm_gmtoff };
}

}  // namespace

Clock::TimePoint Clock::utcNow() {
  if (g_frozen.load()) return TimePoint { Duration { g_frozenAt.load() } };
  return std::chrono::system_clock::now() + Duration { g_shift.load() };
}

std::int64_t Clock::unixSeconds() {
  return std::chrono::floor<std::chrono::seconds>(utcNow().time_since_epoch()).count();
}

std::int64_t Clock::unixTicks() {
  return std::chrono::floor<Ticks>(utcNow().time_since_epoch()).count();
}

std::chrono::seconds Clock::localOffsetAt(TimePoint utc) {
  if (g_fixedZone.load()) return std::chrono::seconds { g_fixedOffset.load() };
  return machineOffsetAt(utc);
}

CivilTime Clock::civil(TimePoint reading) {
  using namespace std::chrono;
  const auto day = floor<days>(reading);
  const year_month_day ymd { day };
  const hh_mm_ss hms { floor<seconds>(reading - day) };
  const sys_days newYear { ymd.year() / January / 1 };
  CivilTime c;
  c.year = static_cast<int>(ymd.year());
  c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  c.hour = static_cast<int>(hms.hours().count());
  c.minute = static_cast<int>(hms.minutes().count());
  c.second = static_cast<int>(hms.seconds().count());
  c.dayOfYear = static_cast<int>((day - newYear).count()) + 1;
  c.dayOfWeek = static_cast<int>(weekday { day }.c_encoding());
  return c;
}

Clock::TimePoint Clock::fromCivil(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // Built by adding months and days to a first of January, so fields past
  // their range roll over (month 13 is next January, day 0 the last of the
  // month before) instead of giving an unspecified date.
  const year_month firstMonth = std::chrono::year { year } / January + months { month - 1 };
  const sys_days date = sys_days { firstMonth / 1 } + days { day - 1 };
  return TimePoint { date } + hours { hour } + minutes { minute } + seconds { second };
}

Clock::TimePoint Clock::fromUnixSeconds(std::int64_t seconds) {
  return TimePoint { std::chrono::seconds { seconds } };
}

void Clock::freeze(TimePoint at) {
  g_frozenAt.store(at.time_since_epoch().count());
  g_frozen.store(true);
}

void Clock::advance(Duration d) {
  if (g_frozen.load()) {
    g_frozenAt.fetch_add(d.count());
  } else {
    g_shift.fetch_add(d.count());
  }
}

bool Clock::isFrozen() {
  return g_frozen.load();
}

void Clock::setLocalOffset(std::chrono::seconds offset) {
  g_fixedOffset.store(offset.count());
  g_fixedZone.store(true);
}

void Clock::useMachineZone() {
  g_fixedZone.store(false);
}

void Clock::reset() {
  g_frozen.store(false);
  g_frozenAt.store(0);
  g_shift.store(0);
  useMachineZone();
}

}  // namespace engine
