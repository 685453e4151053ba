#pragma once
// The player's state in one PvP season (record "player_war"): grades and
// points of both phases, battle points and their refill reference, the
// paid-refresh counter, the rank, the honour value and the season reward.
// The server decides all of it; the client counts down to the next battle
// point and resets the refresh counter on a new local day.

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/Bean.h"

class WarGrade;

class PlayerWar : public Bean {
public:
  // Seconds after bp_update_at at which the next battle point is due.
  static constexpr std::int32_t kBpRefillSeconds = 1800;

  std::string warkey;
  std::int32_t status { 0 };
  std::int32_t grade1 { 0 };
  std::int32_t grade2 { 0 };
  std::int32_t point1 { 0 };
  std::int32_t prev_point1 { 0 };
  std::int32_t prev_grade_point1 { 0 };
  std::int32_t next_grade_point1 { 0 };
  std::int32_t point2 { 0 };
  std::int32_t prev_point2 { 0 };
  std::int32_t prev_grade_point2 { 0 };
  std::int32_t next_grade_point2 { 0 };
  std::int32_t oppo1 { 0 };
  std::int32_t oppo2 { 0 };
  std::int32_t oppo3 { 0 };
  std::int32_t oppo4 { 0 };
  std::int32_t prev_grade { 0 };
  std::int32_t status_changed { 0 };
  std::int32_t bp { 0 };
  std::int32_t max_bp { 10 };
  std::int64_t bp_update_at { 0 };
  std::int64_t refresh_at { 0 };
  std::int32_t refresh_count { 0 };
  std::int32_t rank { 0 };
  std::int64_t rankpoint { 0 };
  std::int32_t reward { 0 };
  std::int32_t reward_id { 0 };
  std::int32_t newwar { 0 };
  // Client: seconds until the next battle point, -1 when none is due.
  std::int32_t bp_update_remain { -1 };

  static void init();

  // The grade row of the current phase (grade2 for status 2, grade1 for 1,
  // else grade 1); null when the table lacks it.
  std::shared_ptr<WarGrade> getCurWarGrade() const;
  void makeRemainTime();
  // Resets refresh_count (and stamps refresh_at now) when refresh_at lies
  // on another local day than now; true when it did.
  bool updateRefreshCount();
  // The honour points: rankpoint above its lowest ten decimal digits.
  std::int32_t getRealRankPoint() const;
  // warkey as a 32-bit number; 0 (logged) when it is none.
  std::int32_t getWarKeyNumber() const;
};
