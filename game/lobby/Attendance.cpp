/*
 * Maps the attendance records' field names to members, so that Bean can fill them, and answers
 * small questions about a filled record. Each init registers one class under its record name.
 * Titles and details pass through localised, which treats the stored text as a key and returns it
 * unchanged when the text table has no such key.
 */
#include "lobby/Attendance.h"

#include "shell/L.h"

namespace {

std::string localised(const std::string& text) {
  return L::get(text).value_or(text);
}

}  // namespace

// The strings are names in the data, not labels: a renamed member must keep its string.
// AttendanceLogic reads this record under the same name, "player_attendance".
void PlayerAttendance::init() {
  using P = PlayerAttendance;
  Bean::setBeanFieldData<P>(
      "player_attendance",
      { Bean::field("atype_attend_at", &P::atype_attend_at), Bean::field("atype_id", &P::atype_id),
        Bean::field("atype_idx", &P::atype_idx), Bean::field("atype_status", &P::atype_status),
        Bean::field("atype_reward_at", &P::atype_reward_at),
        Bean::field("atype_able", &P::atype_able), Bean::field("atype_cnt", &P::atype_cnt),
        Bean::field("atype_relay_at", &P::atype_relay_at),
        Bean::field("atype_reward_chk", &P::atype_reward_chk),
        Bean::field("btype_id", &P::btype_id), Bean::field("btype_idx", &P::btype_idx),
        Bean::field("btype_status", &P::btype_status),
        Bean::field("btype_reward_at", &P::btype_reward_at),
        Bean::field("btype_able", &P::btype_able) });
}

// Step 1 is the first character. With "110", steps 1 and 2 are claimed and step 3 is not; with
// "11", step 3 lies past the end and counts as unclaimed.
bool PlayerAttendance::chkRelayRewardGet(int step) const {
  // Steps below 1 are refused before the cast, as a negative step would turn into a huge unsigned
  // index.
  if (step < 1 || static_cast<std::size_t>(step) > atype_reward_chk.size()) return false;
  const char digit = atype_reward_chk[static_cast<std::size_t>(step) - 1];
  return digit > '0' && digit <= '9';
}

void Attendance::init() {
  Bean::setBeanFieldData<Attendance>(
      "attendance", { Bean::field("aid", &Attendance::aid), Bean::field("idx", &Attendance::idx),
                      Bean::field("reward_at", &Attendance::reward_at) });
}

void AttendanceItem::init() {
  Bean::setBeanFieldData<AttendanceItem>(
      "attendance_item",
      { Bean::field("aid", &AttendanceItem::aid), Bean::field("idx", &AttendanceItem::idx),
        Bean::field("title", &AttendanceItem::title),
        Bean::field("reward", &AttendanceItem::reward) });
}

std::string AttendanceItem::GetTitle() const {
  return localised(title);
}

void AttendanceModel::init() {
  using M = AttendanceModel;
  Bean::setBeanFieldData<M>(
      "attendance_model",
      { Bean::field("id", &M::id), Bean::field("type", &M::type), Bean::field("title", &M::title),
        Bean::field("detail", &M::detail), Bean::field("image_name", &M::image_name),
        Bean::field("period", &M::period), Bean::field("reward", &M::reward),
        Bean::field("comback_days", &M::comback_days) });
}

std::string AttendanceModel::GetTitle() const {
  return localised(title);
}

std::string AttendanceModel::GetDetail() const {
  return localised(detail);
}
