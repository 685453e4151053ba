/*
 * Connects the guild store to the rest of the client. install registers the guild level table, the
 * takers that copy the login answer's guild parts into GuildData, the hooks through which battle,
 * quest and home page reach the store, and the module's components. The hooks hold functions that
 * read GuildData when they are called, so they follow later changes of the store. reset empties
 * the store and the callbacks it names, and does not itself undo what install has registered.
 */
#include "social/guild/GuildModule.h"

#include <optional>
#include <vector>

#include "battle/BattleHooks.h"
#include "campaign/Quest2Data.h"
#include "lobby/Page_Main.h"
#include "protocol/PlayerLogic.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "shell/SlotAudit.h"
#include "social/guild/BanqPopup.h"
#include "social/guild/CardLogPopup.h"
#include "social/guild/CardLogSlot.h"
#include "social/guild/GuildAuthPopup.h"
#include "social/guild/GuildBufSlot.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildInfo.h"
#include "social/guild/GuildListItem.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildMakePopup.h"
#include "social/guild/GuildManagePopup.h"
#include "social/guild/GuildMemberInfoPopup.h"
#include "social/guild/GuildMemberListItem.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildReqListItem.h"
#include "social/guild/LineSlot.h"
#include "social/guild/Page_Guild.h"
#include "social/guild/TimeSlot.h"
#include "title/GameServer.h"

namespace {

// Each taker turns one named part of the login answer into its record type and hands it to the
// store, so the names have to match the keys of that answer.
void takeLogin() {
  GameServer::setUserDataTaker(
      "guild", [](const ResponseData::Value& part) { GuildData::setGuild(recordOf<Guild>(part)); });
  GameServer::setUserDataTaker("player_guild", [](const ResponseData::Value& part) {
    GuildData::setPlayerGuild(recordOf<PlayerGuild>(part));
  });
  GameServer::setUserDataTaker("banq_list", [](const ResponseData::Value& part) {
    GuildData::setBanqList(rowsOf<Banq>(part), true);
  });
}

// The looked-up guild becomes the player's own only when it is the
// player's guild, so a lookup answered for another id changes nothing.
void adoptLookedUp(std::int32_t guildId) {
  const auto& found = GuildData::getGuildOne();
  if (found && found->id == guildId) GuildData::setGuild(found);
}

// No value means the store holds no news list, while an empty list means there was one but nothing
// in it could be shown. Null entries and entries whose message cannot be read are left out: of
// three entries with one unreadable, two remain.
std::optional<std::vector<Page_Main::CardNews>> cardGetNews() {
  const auto& entries = GuildData::getCardGetList();
  if (!entries) return std::nullopt;
  std::vector<Page_Main::CardNews> out;
  out.reserve(entries->size());
  for (const auto& e : *entries) {
    auto line = e ? e->getCardMsg() : std::nullopt;
    if (!line) continue;
    out.push_back({ e->idx, e->player_id, e->name, e->type, e->msg, std::move(*line) });
  }
  return out;
}

void fillSlots() {
  BattleHooks& battle = BattleHooks::get();
  battle.setGuild = [](const BeanPtr& record) {
    // The battle code hands over a plain bean; a record of another type turns into null in the
    // cast, and null is what the setter then gets.
    GuildData::setGuild(std::dynamic_pointer_cast<Guild>(record));
  };
  battle.setPlayerGuild = [](const BeanPtr& record) {
    GuildData::setPlayerGuild(std::dynamic_pointer_cast<PlayerGuild>(record));
  };
  // Without a guild the answer is no value, not level 0, so that the caller can tell the two
  // apart.
  Quest2Data::reachSources.guildLevel = []() -> std::optional<int> {
    if (!GuildData::guild) return std::nullopt;
    return GuildData::guild->level;
  };
  // Sends two requests, but `loaded` waits only for the guild lookup, not for the member list. The
  // guild is adopted before `loaded` runs, so the callback already finds it in the store.
  Page_Main::hooks.reqGuildPreload = [](int guildId, std::function<void()> loaded) {
    GuildLogic::reqGuildMemberList();
    GuildLogic::reqGuildOne(guildId, [guildId, loaded = std::move(loaded)] {
      adoptLookedUp(guildId);
      if (loaded) loaded();
    });
  };
  Page_Main::hooks.cardGetNews = &cardGetNews;
}

}  // namespace

// A component of this module needs its registerType call here, as the registration of its type and
// actions happens in that method.
void GuildModule::install() {
  SlotAudit::markInstalled("social/guild");
  TableDispatch::addSetter<GuildModel>("guild", "guildModel_list", &GuildData::setModel);
  takeLogin();
  fillSlots();
  CardLogSlot::registerType();
  CardLogPopup::registerType();
  GuildListItem::registerType();
  GuildMemberListItem::registerType();
  GuildReqListItem::registerType();
  TimeSlot::registerType();
  LineSlot::registerType();
  GuildBufSlot::registerType();
  GuildInfo::registerType();
  GuildMakePopup::registerType();
  GuildManagePopup::registerType();
  GuildAuthPopup::registerType();
  GuildMemberInfoPopup::registerType();
  BanqPopup::registerType();
  Page_Guild::registerType();
}

// Besides the two stores it clears two static pointers kept outside them, which would otherwise
// carry over from the earlier session.
void GuildModule::reset() {
  GuildData::reset();
  GuildLogic::reset();
  GuildListItem::myGuildMbga = nullptr;
  PlayerLogic::callback = nullptr;
}
