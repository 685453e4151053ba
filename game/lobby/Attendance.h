#pragma once
// The attendance records: the player's place on the regular ("atype_") and
// the event ("btype_") track, one claimed day, one day's reward, and one
// track.

#include <cstdint>
#include <string>

#include "protocol/Bean.h"

class PlayerAttendance : public Bean {
public:
  std::int64_t atype_attend_at { 0 };
  std::int32_t atype_id { 0 };
  std::int32_t atype_idx { 0 };
  std::int32_t atype_status { 0 };
  std::int64_t atype_reward_at { 0 };
  std::int32_t atype_able { 0 };
  std::int32_t atype_cnt { 0 };
  std::int64_t atype_relay_at { 0 };
  std::string atype_reward_chk;
  std::int32_t btype_id { 0 };
  std::int32_t btype_idx { 0 };
  std::int32_t btype_status { 0 };
  std::int64_t btype_reward_at { 0 };
  std::int32_t btype_able { 0 };

  static void init();

  // Whether relay step `step` (1 to 3) is claimed: its digit of
  // atype_reward_chk is above 0. A missing or non-digit character is not.
  bool chkRelayRewardGet(int step) const;
};

class Attendance : public Bean {
public:
  std::int32_t aid { 0 };
  std::int32_t idx { 0 };
  std::int64_t reward_at { 0 };

  static void init();
};

class AttendanceItem : public Bean {
public:
  std::int32_t aid { 0 };
  std::int32_t idx { 0 };
  std::string title;
  std::string reward;

  static void init();
  // The localised title when `title` is a text key, else `title`.
  std::string GetTitle() const;
};

class AttendanceModel : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t type { 0 };
  std::string title;
  std::string detail;
  std::string image_name;
  std::int32_t period { 0 };
  std::string reward;
  std::int32_t comback_days { 0 };

  static void init();
  std::string GetTitle() const;
  std::string GetDetail() const;
};
