/*
 * Draws one row of the guild's member list from a PlayerGuild record and opens that member's
 * profile when pressed. Build starts with Clear, which hides or blanks the row, and then switches
 * on just the parts the record has something for, so a row can be filled again with another
 * member. The record stays in `member`, where onClickThis takes the player id from.
 */
#include "social/guild/GuildMemberListItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildLooks.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void GuildMemberListItem::registerType() {
  engine::ComponentRegistry::add<GuildMemberListItem>("GuildMemberListItem")
      .child("imgChar", &GuildMemberListItem::imgChar, "imgChar")
      .child("textName", &GuildMemberListItem::textName, "textName")
      .child("textGrade", &GuildMemberListItem::textGrade, "textGrade")
      .child("textGradeSe", &GuildMemberListItem::textGradeSe, "textGradeSe")
      .child("textStatusDate", &GuildMemberListItem::textStatusDate, "textStatusDate")
      .child("textStatusCon", &GuildMemberListItem::textStatusCon, "textStatusCon")
      .child("textCon", &GuildMemberListItem::textCon, "textCon")
      .child("textInfPoint", &GuildMemberListItem::textInfPoint, "textInfPoint")
      .child("imgIconMaster", &GuildMemberListItem::imgIconMaster, "imgIconMaster")
      .child("imgIconSubMaster", &GuildMemberListItem::imgIconSubMaster, "imgIconSubMaster");
  engine::UiActions::add<GuildMemberListItem>("onClickThis", &GuildMemberListItem::onClickThis);
}

// Two kinds of reset: most parts are switched off and Build has to switch them on again, while
// textCon and textInfPoint stay active and are only blanked, so Build merely sets their text.
void GuildMemberListItem::Clear() {
  engine::setActive(imgChar, false);
  for (auto* t : { &textName, &textGrade, &textGradeSe, &textStatusDate, &textStatusCon })
    engine::setActive(*t, false);
  engine::setActive(imgIconMaster, false);
  engine::setActive(imgIconSubMaster, false);
  engine::setText(textCon, "");
  engine::setText(textInfPoint, "");
}

// Picks one of three texts by age, testing the longest first: 200000 seconds gives the date of the
// stamp, 3600 the "today" text, and 90 the coloured "connected" text. The limits are 48 hours and
// two minutes, each belonging to the older side.
std::string GuildMemberListItem::lastSeenText(std::int32_t seconds, std::int64_t at) {
  if (seconds >= 172800) return ClientTime::getTimeToStr(at);
  if (seconds >= 120) return GuildLooks::text("ID_COMMON_CONST_MSG_TODAY_NAME");
  return "<color=#ccff01>" + GuildLooks::text("ID_COMMON_CONST_MSG_CONNECT_DESC") + " </color>";
}

// A null record gives a cleared row, and as `member` is then null too, pressing it does nothing.
void GuildMemberListItem::Build(std::shared_ptr<PlayerGuild> record) {
  Clear();
  member = std::move(record);
  const PlayerGuild* m = member.get();
  if (!m) return;
  if (engine::RawImage* image = imgChar.get()) {
    image->object()->setActive(true);
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBase", m->getPlayerImage(), ImageLoader::procImgMain,
                           LoadTarget(image), "png");
  }
  engine::setActive(textName, true);
  PlayerText::show(textName.get(),
                   "LV " + std::to_string(m->player_level) + " " +
                       PlayerText::cut(m->player_name, PlayerText::kNameChars),
                   PlayerText::kNameChars + 16);
  // Leaders and plain members use different text fields, and only leaders get an icon, one of the
  // two. Any other grade shows neither text nor icon, as Clear left them.
  if (m->grade == kGuildSubMaster || m->grade == kGuildMaster) {
    engine::setActive(textGrade, true);
    engine::setText(textGrade, GuildLooks::gradeName(m->grade));
    engine::setActive(m->grade == kGuildMaster ? imgIconMaster : imgIconSubMaster, true);
  } else if (m->grade == kGuildMember) {
    engine::setActive(textGradeSe, true);
    engine::setText(textGradeSe, GuildLooks::gradeName(m->grade));
  }
  engine::setText(textCon, Number::commaInt(m->contribution));
  engine::setText(textInfPoint, Number::commaInt(m->inf_point));
  // A stamp that is no real moment leaves the last-seen text hidden, so no age is worked out from
  // it.
  if (ClientTime::isMoment(m->last_login_at)) {
    engine::setActive(textStatusDate, true);
    engine::setText(textStatusDate,
                    lastSeenText(ClientTime::getTimeCurDiff(m->last_login_at), m->last_login_at));
  }
}

void GuildMemberListItem::onClickThis() {
  // The row can be pressed before Build has given it a record.
  if (!member) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("guild_member", GameView::Args { member->player_id });
}
