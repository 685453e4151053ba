/*
 * Maps the "player_war" row onto its fields and derives from them what the screens ask for: the
 * current grade's model, the time to the next BP, the daily reset of the refresh count, the honour
 * points and the season number. The derived BP time is stored by makeRemainTime(), so it has to be
 * called again after bp, max_bp or bp_update_at change.
 */
#include "social/PlayerWar.h"

#include "engine/core/Clock.h"
#include "engine/io/Numbers.h"
#include "shell/ClientTime.h"
#include "shell/Log.h"
#include "social/Ladder.h"
#include "social/WarData.h"

void PlayerWar::init() {
  using P = PlayerWar;
  // The strings are the row's field names. bp_update_remain is not among them because it is
  // computed here, not received.
  Bean::setBeanFieldData<P>("player_war", { Bean::field("warkey", &P::warkey),
                                            Bean::field("status", &P::status),
                                            Bean::field("grade1", &P::grade1),
                                            Bean::field("grade2", &P::grade2),
                                            Bean::field("point1", &P::point1),
                                            Bean::field("prev_point1", &P::prev_point1),
                                            Bean::field("prev_grade_point1", &P::prev_grade_point1),
                                            Bean::field("next_grade_point1", &P::next_grade_point1),
                                            Bean::field("point2", &P::point2),
                                            Bean::field("prev_point2", &P::prev_point2),
                                            Bean::field("prev_grade_point2", &P::prev_grade_point2),
                                            Bean::field("next_grade_point2", &P::next_grade_point2),
                                            Bean::field("oppo1", &P::oppo1),
                                            Bean::field("oppo2", &P::oppo2),
                                            Bean::field("oppo3", &P::oppo3),
                                            Bean::field("oppo4", &P::oppo4),
                                            Bean::field("prev_grade", &P::prev_grade),
                                            Bean::field("status_changed", &P::status_changed),
                                            Bean::field("bp", &P::bp),
                                            Bean::field("max_bp", &P::max_bp),
                                            Bean::field("bp_update_at", &P::bp_update_at),
                                            Bean::field("refresh_at", &P::refresh_at),
                                            Bean::field("refresh_count", &P::refresh_count),
                                            Bean::field("rank", &P::rank),
                                            Bean::field("rankpoint", &P::rankpoint),
                                            Bean::field("reward", &P::reward),
                                            Bean::field("reward_id", &P::reward_id),
                                            Bean::field("newwar", &P::newwar) });
}

std::shared_ptr<WarGrade> PlayerWar::getCurWarGrade() const {
  // Status 2 reads the second grade and status 1 the first; any other status counts as grade 1.
  // Page_Battle::BuildLeft picks its grade by the same rule, so the two must change together.
  const std::int32_t g = status == 2 ? grade2 : status == 1 ? grade1 : 1;
  return WarData::getWarGradeModel(g);
}

void PlayerWar::makeRemainTime() {
  // -1 stands for no refill running. It is set first so that full BP or a missing time stamp
  // leaves no old value behind.
  bp_update_remain = -1;
  if (bp >= max_bp || bp_update_at < 1) return;
  // The stamp normally lies in the past: a getRemainTime of -100 leaves the refill period less 100
  // seconds. A result of 0 or less keeps the -1.
  const std::int32_t r = ClientTime::getRemainTime(bp_update_at) + kBpRefillSeconds;
  if (r > 0) bp_update_remain = r;
}

bool PlayerWar::updateRefreshCount() {
  using engine::Clock;
  const auto stamped = Clock::civil(Clock::toLocal(Clock::fromUnixSeconds(refresh_at)));
  const auto now = Clock::civil(Clock::toLocal(ClientTime::localDateTime()));
  // Calendar days are compared in local time, not elapsed seconds: 23:59 and 00:01 are two days
  // although only two minutes apart. The year is needed because the day number repeats each year.
  if (stamped.year == now.year && stamped.dayOfYear == now.dayOfYear) return false;
  // The new stamp makes later calls on the same day return false and leave the count alone; true
  // tells the caller that a reset took place.
  refresh_at = Clock::unixSeconds();
  refresh_count = 0;
  return true;
}

std::int32_t PlayerWar::getRealRankPoint() const {
  // Drops the lower ten decimal digits: 123450000000678 gives 12345.
  return static_cast<std::int32_t>(Ladder::honour(rankpoint));
}

std::int32_t PlayerWar::getWarKeyNumber() const {
  // A key that does not parse is logged and reads 0, so callers cannot tell it from a key of "0".
  if (const auto n = engine::numbers::parseInt(warkey)) return *n;
  Log::w("A season key that is no number reads 0", warkey);
  return 0;
}
