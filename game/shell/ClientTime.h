#pragma once
// Server moments (Unix seconds) read on the device's local clock, corrected
// by the offset between the device and the server learnt at login, and the
// date and duration texts the screens show.

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

class ClientTime {
public:
  using DateTime = engine::Clock::TimePoint;
  using TimeSpan = engine::Clock::Ticks;

  // diffTime = the local clock now minus the server's `time`.
  static void setServerTime(std::int64_t time);

  // 1970-01-01 plus `time` seconds, without the offset.
  static DateTime ConvertFromunixTimestamp(std::int64_t time);
  // Seconds from 1970-01-01 to the reading, rounded half to even.
  static std::int64_t ConvertToUnixTimestamp(DateTime date);
  // The UTC clock now plus diffTime.
  static DateTime localDateTime();

  // Seconds from now until the local reading of `time` (positive while
  // ahead), rounded half to even.
  static std::int32_t getRemainTime(std::int64_t time);
  static std::int32_t getRemainTimeAddSec(std::int64_t time, std::int64_t addSec);
  // Seconds since the local reading of `time`, rounded the same way.
  static std::int32_t getTimeCurDiff(std::int64_t time);
  // True for a server moment the clock can read: 1 or more (below 1 the
  // server has none) and within its range (not a time in milliseconds).
  static bool isMoment(std::int64_t time);

  // Texts of the local reading of `time`.
  static std::string getTimeToStr(std::int64_t time);          // yyyy/MM/dd HH:mm:ss
  static std::string getTimeToStrNoHour(std::int64_t time);    // yyyy/MM/dd
  static std::string getTimeToStrNoSec(std::int64_t time);     // yyyy/MM/dd HH:mm
  static std::string getTimeToStrNoYMD(std::int64_t time);     // HH:mm:ss
  static std::string getBattleTimeToStr(std::int64_t time);    // MM-dd HH:mm
  static std::string getCardLogTime(std::int64_t time);        // yy.MM.dd HH:mm
  static std::string getAttendanceLogTime(std::int64_t time);  // yy/MM/dd\nHH:mm:ss\n

  // Duration texts; numbers are at least two digits, negative ones with "-".
  static std::string getPresentTimeToStr(std::int64_t s);     // hours:minutes
  static std::string getPresentTimeSecToStr(std::int64_t s);  // minutes:seconds within the hour
  static std::string getBufTimeToStr(std::int32_t s);         // [hours:]minutes:seconds

  // The reading a moment has on the local clock: 1970 + time + diffTime.
  static DateTime localReading(std::int64_t time);
  // Writes a reading by pattern: yyyy, yy, MM, dd, HH, mm, ss; every other
  // character as it is.
  static std::string format(DateTime reading, const char* pattern);

  static TimeSpan diffTime;
  static const DateTime originDate;

  static void reset() { diffTime = TimeSpan::zero(); }
};
