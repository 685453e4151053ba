/*
 * Computes the small texts, widths and button states that the guild screens share. The functions
 * keep no state of their own: each works from its arguments plus the text table, the clock or the
 * grey material. awaySeconds feeds absenceText, so a missing login ends up as the today text.
 */
#include "social/guild/GuildLooks.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "social/guild/GuildRecords.h"
#include "title/ImageLoader.h"

namespace {

constexpr std::int32_t kTwoDays = 172800;
constexpr std::int32_t kDay = 86400;

}  // namespace

void GuildLooks::setPressable(engine::Object* control, bool on) {
  if (!control) return;
  if (auto* button = control->getComponent<engine::Button>()) button->setInteractable(on);
  // Switching on takes the material off instead of restoring an earlier one, so a child that needs
  // its own material must get it after this call.
  const auto material = on ? nullptr : ImageLoader::grayMaterial;
  for (engine::Graphic* g : control->getComponentsInChildren<engine::Graphic>(true))
    g->setMaterial(material);
}

std::string GuildLooks::gradeName(std::int32_t grade, bool emptyOtherwise) {
  if (grade == kGuildMaster) return text("ID_COMMON_CONST_MSG_GUILD_GRADE_MASTER");
  if (grade == kGuildSubMaster) return text("ID_COMMON_CONST_MSG_GUILD_GRADE_SUB");
  if (grade == kGuildMember || !emptyOtherwise)
    return text("ID_COMMON_CONST_MSG_GUILD_GRADE_MEMBER");
  return {};
}

std::string GuildLooks::minutesSeconds(std::int32_t count) {
  // A negative count shows as 00:00, and so does a full hour, since 3600 % 3600 is 0.
  const std::int32_t left = std::max(0, count) % 3600;
  return Number::TwoDigitInt(left / 60) + ":" + Number::TwoDigitInt(left % 60);
}

std::string GuildLooks::cappedRank(std::int32_t rank) {
  return rank > 999 ? std::string("999+") : std::to_string(rank);
}

std::int32_t GuildLooks::awaySeconds(std::int64_t lastLoginAt) {
  if (!ClientTime::isMoment(lastLoginAt)) return 0;
  return std::max(0, ClientTime::getTimeCurDiff(lastLoginAt));
}

std::string GuildLooks::absenceText(std::int32_t seconds) {
  // The division truncates: 172800 s gives 2 days, 259199 s still gives 2, and 172799 s gives the
  // today text, so a count of 1 is never shown.
  if (seconds >= kTwoDays)
    return std::to_string(seconds / kDay) + text("ID_COMMON_CONST_MSG_DAY_NAME");
  return text("ID_COMMON_CONST_MSG_TODAY_NAME");
}

int GuildLooks::experienceWidth(float width, std::int32_t contribution, std::int32_t prevExp,
                                std::int32_t nextExp) {
  // Has to come before the span is taken, because -1 would make the span negative and the width 0.
  if (nextExp == -1) return static_cast<int>(width);
  // 64 bits keep the subtraction from overflowing. With prevExp 1000, nextExp 3000 and
  // contribution 1500, 500 / 2000 is 0.25, and a width of 200 gives 50.
  const std::int64_t into = static_cast<std::int64_t>(contribution) - prevExp;
  const std::int64_t span = static_cast<std::int64_t>(nextExp) - prevExp;
  if (into < 1 || span < 1) return 0;
  const double share = std::min(1.0, static_cast<double>(into) / static_cast<double>(span));
  return static_cast<int>(width * share);
}

std::string GuildLooks::text(const char* key) {
  return L::get(key).value_or(key);
}

void GuildLooks::ask(const std::string& body, std::function<void()> yes) {
  GameView::loadPopupSimple("Decision",
                            GameView::Args { text("ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER"), body,
                                             GameView::Action(std::move(yes)) });
}
