/*
 * Shows one guild as a row of a list and opens its detail popup on a click. Build hides
 * everything, keeps the guild in myGuild and fills the row from it; the click works from that same
 * pointer. Depending on a game-wide flag, the popup opens at once with the row's record, or the
 * guild is first requested by id and the popup gets the record GuildData holds when the callback
 * runs.
 */
#include "social/guild/GuildListItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/GuildMasterFlag.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

// Static, so all rows share one holder: the latest fetched guild replaces the one before,
// whichever row asked for it.
std::shared_ptr<Guild> GuildListItem::myGuildMbga;

void GuildListItem::registerType() {
  engine::ComponentRegistry::add<GuildListItem>("GuildListItem")
      .child("imgSd", &GuildListItem::imgSd, "imgSd")
      .child("textName", &GuildListItem::textName, "textName")
      .child("textMaster", &GuildListItem::textMaster, "textMaster")
      .child("textCount", &GuildListItem::textCount, "textCount")
      .child("textRank", &GuildListItem::textRank, "textRank")
      .child("textPoint", &GuildListItem::textPoint, "textPoint")
      .child("imgGuildMasterLocale", &GuildListItem::imgGuildMasterLocale, "imgGuildMasterLocale")
      .child("imgLock", &GuildListItem::imgLock, "imgLock")
      .child("btnSlot", &GuildListItem::btnSlot, "btnSlot");
  engine::UiActions::add<GuildListItem>("onClickGuild", &GuildListItem::onClickGuild);
}

// Parts are hidden rather than blanked, so Build must switch on again what it fills; with a null
// guild the row stays empty.
void GuildListItem::Clear() {
  for (auto* t : { &textName, &textMaster, &textCount, &textRank, &textPoint })
    engine::setActive(*t, false);
  engine::setActive(imgSd, false);
  engine::setActive(imgGuildMasterLocale, false);
  engine::setActive(imgLock, false);
}

void GuildListItem::Build(std::shared_ptr<Guild> guild) {
  Clear();
  myGuild = std::move(guild);
  const Guild* g = myGuild.get();
  if (!g) return;
  if (engine::RawImage* image = imgSd.get()) {
    image->object()->setActive(true);
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBody", g->image, ImageLoader::procImgMain, LoadTarget(image),
                           "png");
  }
  for (auto* t : { &textName, &textMaster, &textCount, &textRank, &textPoint })
    engine::setActive(*t, true);
  // The name is cut to its own limit first, then the whole line is allowed 16 characters more. The
  // level prefix, such as "LV 12 " with 6, therefore takes no room from the name.
  PlayerText::show(
      textName.get(),
      "LV " + std::to_string(g->level) + " " + PlayerText::cut(g->name, PlayerText::kNameChars),
      PlayerText::kNameChars + 16);
  PlayerText::show(textMaster.get(), g->master_name, PlayerText::kNameChars);
  engine::setText(textCount, std::to_string(g->cur_member) + "/" + std::to_string(g->max_member));
  GuildMasterFlag::show(imgGuildMasterLocale.get(), g->getGuildMasterLocale());
  // A value above 0 marks a closed guild, which gets the lock.
  engine::setActive(imgLock, g->is_public > 0);
  // A full guild cannot be pressed: 29 of 30 members leaves the button on, 30 of 30 turns it off.
  GuildLooks::setPressable(btnSlot.get(), g->cur_member < g->max_member);
  // Rank 998 is shown as "998", rank 999 as "999+".
  engine::setText(textRank, std::to_string(g->rank) + (g->rank > 998 ? "+" : ""));
  engine::setText(textPoint, Number::viewMillion(g->contribution));
}

void GuildListItem::onClickGuild() {
  if (!myGuild) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Game::webMBGA) {
    GuildLogic::reqGuildOne(myGuild->id, [this] { loadPopupGuildInfo(); });
    return;
  }
  // GuildInfo reads its first argument as exactly a shared_ptr<Guild>, so the pointer must be
  // passed in that type here and in loadPopupGuildInfo.
  GameView::loadPopupSimple("guild_info", GameView::Args { myGuild });
}

void GuildListItem::loadPopupGuildInfo() {
  // Read from the store in the callback, not at the click, when the store could still hold an
  // earlier guild. If it holds none, no popup opens.
  myGuildMbga = GuildData::getGuildOne();
  if (!myGuildMbga) return;
  GameView::loadPopupSimple("guild_info", GameView::Args { myGuildMbga });
}
