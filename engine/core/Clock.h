#pragma once
// The wall clock the game reads: UTC now, the device's local time and its
// zone offset. Everything that needs the date or the time of day asks here,
// so a test can freeze the clock, move it, and pick the time zone.
//
// This is calendar time, not frame time: the frame loop's scaled, unscaled
// and real clocks are the engine's. Readings are safe from any thread; the
// setters are meant for the main thread and tests.

#include <chrono>
#include <cstdint>

namespace engine {

// A date and time of day, as a calendar shows it. The zone is whatever the
// reading it came from was in.
struct CivilTime {
  int year { 1970 };
  int month { 1 };  // 1..12
  int day { 1 };    // 1..31
  int hour { 0 };
  int minute { 0 };
  int second { 0 };
  int dayOfYear { 1 };  // 1..366
  int dayOfWeek { 4 };  // 0 = Sunday .. 6 = Saturday

  bool operator==(const CivilTime&) const = default;
};

class Clock {
public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;
  // 100-nanosecond steps, the resolution date-time differences are taken at.
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  static TimePoint utcNow();
  // Whole seconds since 1970-01-01 00:00:00 UTC, rounded down.
  static std::int64_t unixSeconds();
  // 100 ns ticks since 1970-01-01 00:00:00 UTC, rounded down.
  static std::int64_t unixTicks();

  // The local zone's offset from UTC at a moment (daylight saving included
  // when the zone is the machine's).
  static std::chrono::seconds localOffsetAt(TimePoint utc);
  static std::chrono::seconds localOffset() { return localOffsetAt(utcNow()); }
  // A local reading: the UTC moment plus the offset, kept in a time point as
  // a plain clock reading (what the device's clock face shows).
  static TimePoint toLocal(TimePoint utc) { return utc + localOffsetAt(utc); }
  static TimePoint localNow() { return toLocal(utcNow()); }
  static CivilTime localCivilNow() { return civil(localNow()); }

  // Calendar fields of a reading, and back. Seconds below one are dropped;
  // fields past their range roll over into the next (or previous) unit.
  static CivilTime civil(TimePoint reading);
  static TimePoint fromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0);
  static TimePoint fromUnixSeconds(std::int64_t seconds);

  // For tests. A frozen clock reads `at` until advanced or reset; advancing
  // a running clock shifts it by d from then on.
  static void freeze(TimePoint at);
  static void advance(Duration d);
  static bool isFrozen();
  // A fixed offset in place of the machine's zone.
  static void setLocalOffset(std::chrono::seconds offset);
  static void useMachineZone();
  // The real clock and the machine's zone again.
  static void reset();
};

}  // namespace engine
