/*
 * Shows how long the guild's leaders have been away and opens the takeover button when both
 * absences are long enough. Build takes the two leaders from GuildData's members, turns each into
 * a line and a day count, and sets the button from those counts and the player's own grade. A
 * click asks first, then sends the request with Build as its callback, so that texts and button
 * are worked out again from the store.
 */
#include "social/guild/GuildAuthPopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "title/TextureLoader.h"

namespace {

using T = GuildLooks;

// The leader's line after `head`, and the leader's whole days away (the
// takeover's 15 when there is no such leader).
std::string leaderLine(const char* head, const std::shared_ptr<PlayerGuild>& leader,
                       const char* none, std::int32_t& days) {
  std::string line = T::text(head) + " ";
  if (!leader) {
    days = GuildAuthPopup::kTakeoverDays;
    return line + T::text(none);
  }
  const std::int32_t away = GuildLooks::awaySeconds(leader->last_login_at);
  // The division drops the started day: 1295999 seconds give 14 days, 1296000 give 15.
  days = away / 86400;
  return line + T::absenceText(away);
}

}  // namespace

void GuildAuthPopup::registerType() {
  engine::ComponentRegistry::add<GuildAuthPopup>("GuildAuthPopup")
      .child("textMaster", &GuildAuthPopup::textMaster, "textMaster")
      .child("textSubMaster", &GuildAuthPopup::textSubMaster, "textSubMaster")
      .child("btnAuth", &GuildAuthPopup::btnAuth, "btnAuth");
  engine::UiActions::add<GuildAuthPopup>("onClickAuth", &GuildAuthPopup::onClickAuth);
  engine::UiActions::add<GuildAuthPopup>("onClose", &GuildAuthPopup::onClose);
}

void GuildAuthPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Build();
}

void GuildAuthPopup::Build() {
  std::int32_t masterDays = 0;
  std::int32_t subDays = 0;
  engine::setText(textMaster, leaderLine("ID_POPUP_GUILD_AUTH_MSG_NOT_CONN_MASTER",
                                         GuildData::getMasterMember(),
                                         "ID_COMMON_CONST_MSG_GUILD_NOMASTER", masterDays));
  engine::setText(textSubMaster, leaderLine("ID_POPUP_GUILD_AUTH_MSG_NOT_CONN_SUB_MASTER",
                                            GuildData::getSubMasterMember(),
                                            "ID_COMMON_CONST_MSG_GUILD_NOSUBMASTER", subDays));
  const auto& own = GuildData::player_guild;
  // Without an own membership record this is false, and the day counts alone decide.
  const bool master = own && own->grade == kGuildMaster;
  // Both counts must reach the limit: 20 and 14 days keep the button off, while 20 days and a
  // vacant sub-master post (20 and 15) turn it on.
  GuildLooks::setPressable(btnAuth.get(),
                           !master && masterDays >= kTakeoverDays && subDays >= kTakeoverDays);
  TextureLoader::loadComplete();
}

void GuildAuthPopup::onClickAuth() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  T::ask(T::text("ID_POPUP_GUILD_MSG_NOTICE_AUTHMASTER"), [this] { onAuthCall(); });
}

void GuildAuthPopup::onAuthCall() {
  GuildLogic::reqAuthMasterSe([this] { Build(); });
}

void GuildAuthPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
