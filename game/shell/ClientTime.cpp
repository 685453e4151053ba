#include "shell/ClientTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

using engine::Clock;

ClientTime::TimeSpan ClientTime::diffTime { 0 };
const ClientTime::DateTime ClientTime::originDate {};

namespace {

using Ticks = ClientTime::TimeSpan;

Ticks ticksOf(ClientTime::DateTime t) {
  return std::chrono::duration_cast<Ticks>(t.time_since_epoch());
}

// Differences are taken at 100 ns, turned into seconds as a double and
// rounded once, ties to even.
std::int64_t roundSeconds(Ticks span) {
  const double seconds = static_cast<double>(span.count()) / 1e7;
  return static_cast<std::int64_t>(std::nearbyint(seconds));
}

std::string twoDigits(std::int64_t n) {
  const unsigned long long magnitude =
      n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02llu", n < 0 ? "-" : "", magnitude);
  return buf;
}

// About 270 years: the clock's readings hold about 290 either side of 1970.
constexpr std::int64_t kFarSeconds = std::int64_t { 1 } << 33;

}  // namespace

void ClientTime::setServerTime(std::int64_t time) {
  diffTime = ticksOf(Clock::localNow()) - ticksOf(ConvertFromunixTimestamp(time));
}

ClientTime::DateTime ClientTime::ConvertFromunixTimestamp(std::int64_t time) {
  // A reading beyond the clock's range (a time in milliseconds, a hostile
  // value) is held at its edge instead of overflowing.
  return originDate + std::chrono::seconds(std::clamp(time, -kFarSeconds, kFarSeconds));
}

std::int64_t ClientTime::ConvertToUnixTimestamp(DateTime date) {
  return roundSeconds(ticksOf(date) - ticksOf(originDate));
}

ClientTime::DateTime ClientTime::localDateTime() {
  return Clock::utcNow() + std::chrono::duration_cast<Clock::Duration>(diffTime);
}

ClientTime::DateTime ClientTime::localReading(std::int64_t time) {
  return ConvertFromunixTimestamp(time) + std::chrono::duration_cast<Clock::Duration>(diffTime);
}

// A server time far beyond the clock's range (a hostile end or expiry) reads
// as far away or long past, never the other way round by overflow.
std::int32_t ClientTime::getRemainTime(std::int64_t time) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  if (time > kFarSeconds) return static_cast<std::int32_t>(kMax);
  if (time < -kFarSeconds) return static_cast<std::int32_t>(kMin);
  const std::int64_t seconds =
      roundSeconds(ticksOf(localReading(time)) - ticksOf(Clock::localNow()));
  return static_cast<std::int32_t>(std::clamp(seconds, kMin, kMax));
}

std::int32_t ClientTime::getRemainTimeAddSec(std::int64_t time, std::int64_t addSec) {
  return getRemainTime(time + addSec);
}

// The same guard: a time beyond the clock's range reads as long ago or far
// ahead, and the result is held within 32 bits instead of wrapping.
std::int32_t ClientTime::getTimeCurDiff(std::int64_t time) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  if (time > kFarSeconds) return static_cast<std::int32_t>(kMin);
  if (time < -kFarSeconds) return static_cast<std::int32_t>(kMax);
  const std::int64_t seconds =
      roundSeconds(ticksOf(Clock::localNow()) - ticksOf(localReading(time)));
  return static_cast<std::int32_t>(std::clamp(seconds, kMin, kMax));
}

bool ClientTime::isMoment(std::int64_t time) {
  return time >= 1 && time <= kFarSeconds;
}

std::string ClientTime::format(DateTime reading, const char* pattern) {
  const engine::CivilTime c = Clock::civil(reading);
  std::string out;
  char buf[8];
  for (const char* p = pattern; *p;) {
    auto field = [&](const char* token, int value, const char* fmt) {
      const std::size_t n = std::strlen(token);
      if (std::strncmp(p, token, n) != 0) return false;
      std::snprintf(buf, sizeof buf, fmt, value);
      out += buf;
      p += n;
      return true;
    };
    if (field("yyyy", c.year, "%04d") || field("yy", c.year % 100, "%02d") ||
        field("MM", c.month, "%02d") || field("dd", c.day, "%02d") || field("HH", c.hour, "%02d") ||
        field("mm", c.minute, "%02d") || field("ss", c.second, "%02d"))
      continue;
    out += *p++;
  }
  return out;
}

std::string ClientTime::getTimeToStr(std::int64_t time) {
  return format(localReading(time), "yyyy/MM/dd HH:mm:ss");
}
std::string ClientTime::getTimeToStrNoHour(std::int64_t time) {
  return format(localReading(time), "yyyy/MM/dd");
}
std::string ClientTime::getTimeToStrNoSec(std::int64_t time) {
  return format(localReading(time), "yyyy/MM/dd HH:mm");
}
std::string ClientTime::getTimeToStrNoYMD(std::int64_t time) {
  return format(localReading(time), "HH:mm:ss");
}
std::string ClientTime::getBattleTimeToStr(std::int64_t time) {
  return format(localReading(time), "MM-dd HH:mm");
}
std::string ClientTime::getCardLogTime(std::int64_t time) {
  return format(localReading(time), "yy.MM.dd HH:mm");
}
std::string ClientTime::getAttendanceLogTime(std::int64_t time) {
  return format(localReading(time), "yy/MM/dd\nHH:mm:ss\n");
}

std::string ClientTime::getPresentTimeToStr(std::int64_t s) {
  return twoDigits(s / 3600) + ":" + twoDigits((s % 3600) / 60);
}

std::string ClientTime::getPresentTimeSecToStr(std::int64_t s) {
  return twoDigits((s % 3600) / 60) + ":" + twoDigits(s % 60);
}

std::string ClientTime::getBufTimeToStr(std::int32_t s) {
  const std::int32_t m = (s % 3600) / 60;
  const std::int32_t r = (s % 3600) - 60 * m;
  std::string out = twoDigits(m) + ":" + twoDigits(r);
  if (s >= 3600) out = twoDigits(s / 3600) + ":" + out;
  return out;
}
