#pragma once
// The looks and short texts every guild screen shares: a control made
// pressable or greyed with everything under it, the grade names, the rank
// and absence texts, and the guild's experience share.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Object;
}

class GuildLooks {
public:
  // On: the button reacts, its pictures and labels without material. Off:
  // it does not react and all of them take the grey material.
  static void setPressable(engine::Object* control, bool on);
  // The localised grade name (1 member, 2 sub-master, 3 master); the
  // member's for any other grade unless `emptyOtherwise`.
  static std::string gradeName(std::int32_t grade, bool emptyOtherwise = false);
  // "999+" above 999, the number otherwise.
  static std::string cappedRank(std::int32_t rank);
  // Whole days with the day word from two days away on, else the today text.
  static std::string absenceText(std::int32_t seconds);
  // Seconds since a leader's last login: 0 when the server has none or sent
  // a time the clock cannot read, and for a login ahead of the clock, so an
  // unknown absence never offers a takeover.
  static std::int32_t awaySeconds(std::int64_t lastLoginAt);
  // width * the guild's share of its level's span, truncated; 0 below one
  // point into it, the whole width at the top level (next_exp -1).
  static int experienceWidth(float width, std::int32_t contribution, std::int32_t prevExp,
                             std::int32_t nextExp);
  // The banquet countdowns' read-out: minutes and seconds of the count
  // within its hour, two digits each ("02:05" for 3725 s); hours dropped.
  static std::string minutesSeconds(std::int32_t count);
  // The localised text of key, or the key itself when the table lacks it.
  static std::string text(const char* key);
  // The shared question ("Decision") under the notice title every guild
  // confirmation has; `yes` runs on its yes.
  static void ask(const std::string& body, std::function<void()> yes);
};
