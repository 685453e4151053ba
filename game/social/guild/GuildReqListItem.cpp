/*
 * Shows one join request in a list row and hands the clicks on its buttons to GuildLogic. Build
 * keeps the record, and the click handlers take the applicant and request ids from it, so without
 * a record they play the sound and do nothing more. Clear hides the texts but leaves the kept
 * record in place.
 */
#include "social/guild/GuildReqListItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"

namespace {

// 0 when no player is loaded.
std::int32_t ownGuildId() {
  const auto player = PlayerData::get();
  return player ? player->guild_id : 0;
}

}  // namespace

void GuildReqListItem::registerType() {
  engine::ComponentRegistry::add<GuildReqListItem>("GuildReqListItem")
      .child("textName", &GuildReqListItem::textName, "textName")
      .child("textDetail", &GuildReqListItem::textDetail, "textDetail")
      .child("textStatusDate", &GuildReqListItem::textStatusDate, "textStatusDate");
  engine::UiActions::add<GuildReqListItem>("onClickInfo", &GuildReqListItem::onClickInfo);
  engine::UiActions::add<GuildReqListItem>("onClickOk", &GuildReqListItem::onClickOk);
  engine::UiActions::add<GuildReqListItem>("onClickNo", &GuildReqListItem::onClickNo);
}

void GuildReqListItem::Clear() {
  for (auto* t : { &textName, &textDetail, &textStatusDate }) engine::setActive(*t, false);
}

void GuildReqListItem::Build(std::shared_ptr<GuildReq> req) {
  myReq = std::move(req);
  // A null record leaves the texts as they are; the guild page calls Clear before Build, so such a
  // row stays blank.
  if (!myReq) return;
  PlayerText::show(textName.get(), myReq->sender, PlayerText::kNameChars);
  engine::setText(textDetail, GuildLooks::text("ID_COMMON_CONST_MSG_GUILD_SEND_REQ_MSG"));
  engine::setText(textStatusDate, ClientTime::getTimeToStr(myReq->send_at));
  // Rows are kept and drawn again, and Clear has hidden these texts, so they have to be switched
  // back on.
  for (auto* t : { &textName, &textDetail, &textStatusDate }) engine::setActive(*t, true);
}

void GuildReqListItem::onClickInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (myReq) GameView::loadPopupSimple("guild_member", GameView::Args { myReq->player_id });
}

void GuildReqListItem::onClickOk() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The guild id is the player's own at the moment of the click, not the guild_id carried by the
  // request.
  if (myReq) GuildLogic::reqGuildReqOk(ownGuildId(), myReq->player_id, myReq->id);
}

void GuildReqListItem::onClickNo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (myReq) GuildLogic::reqGuildReqCancel(ownGuildId(), myReq->player_id, myReq->id);
}
