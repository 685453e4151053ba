/*
 * Shows the guild handed over as the popup's first argument and offers the one action that fits
 * the player's relation to it. onEnable reads the guild, Build fills the texts, bar and button
 * label, and onClickBtn asks the matching question, whose confirmation calls GuildLogic with
 * onClose as the callback. The label and the action are chosen separately from the same player,
 * grade and is_public values, so a change to one choice needs the same change in the other.
 */
#include "social/guild/GuildInfo.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/GuildMasterFlag.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using T = GuildLooks;

// The name is escaped before it enters the template. A key without a text comes back as the key
// itself.
std::string withName(const char* key, const std::string& name) {
  return L::get(key, { PlayerText::escape(name, PlayerText::kNameChars) }).value_or(key);
}

}  // namespace

void GuildInfo::registerType() {
  engine::ComponentRegistry::add<GuildInfo>("GuildInfo")
      .child("imgChar", &GuildInfo::imgChar, "imgChar")
      .child("textName", &GuildInfo::textName, "textName")
      .child("textMember", &GuildInfo::textMember, "textMember")
      .child("textMaster", &GuildInfo::textMaster, "textMaster")
      .child("textlevel", &GuildInfo::textlevel, "textlevel")
      .child("textRank", &GuildInfo::textRank, "textRank")
      .child("textPoint", &GuildInfo::textPoint, "textPoint")
      .child("textIntro", &GuildInfo::textIntro, "textIntro")
      .child("textPublic", &GuildInfo::textPublic, "textPublic")
      .child("textGauge", &GuildInfo::textGauge, "gauge/textGauge")
      .child("trGauge", &GuildInfo::trGauge, "gauge/trGauge")
      .child("imageGuildMasterLocale", &GuildInfo::imageGuildMasterLocale, "imageGuildMasterLocale")
      .child("textBtn", &GuildInfo::textBtn, "btnAction/textBtn");
  engine::UiActions::add<GuildInfo>("onClickBtn", &GuildInfo::onClickBtn);
  engine::UiActions::add<GuildInfo>("onClose", &GuildInfo::onClose);
}

void GuildInfo::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Clear();
  // Dropped before the arguments are read, so a showing without a usable argument does not act on
  // the guild of the previous one.
  guild = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const auto& args = *p->getData()->data;
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: a caller must pass a shared_ptr<Guild>, and a pointer to const Guild would be
    // ignored.
    if (!args.empty())
      if (const auto* g = std::any_cast<std::shared_ptr<Guild>>(&args.front())) guild = *g;
  }
  Build();
}

void GuildInfo::Clear() {
  for (auto* t :
       { &textName, &textMember, &textMaster, &textlevel, &textRank, &textPoint, &textIntro })
    engine::setText(*t, "");
  engine::setActive(imageGuildMasterLocale, false);
}

void GuildInfo::Build() {
  const Guild* g = guild.get();
  if (!g) return;
  if (engine::RawImage* image = imgChar.get()) {
    // The count goes up once for the one request that follows, and neither happens without an
    // image.
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBody", g->image, ImageLoader::procImgMain, LoadTarget(image),
                           "png");
  }
  PlayerText::show(textName.get(), g->name, PlayerText::kNameChars);
  GuildMasterFlag::show(imageGuildMasterLocale.get(), g->getGuildMasterLocale());
  engine::setText(textMember, std::to_string(g->cur_member) + "/" + std::to_string(g->max_member));
  PlayerText::show(textMaster.get(), g->master_name, PlayerText::kNameChars);
  engine::setText(textlevel,
                  T::text("ID_POPUP_GUILD_INFO_MSG_MENU5_LEVEL") + " " + std::to_string(g->level));
  engine::setText(textRank, std::to_string(g->rank));
  engine::setText(textPoint, std::to_string(g->contribution));
  PlayerText::show(textIntro.get(), g->intro, PlayerText::kTextChars);
  // The value reads opposite to its name: below 1 the guild is open, from 1 on it is closed. The
  // button label and the click use the same test.
  engine::setText(textPublic, T::text(g->is_public < 1 ? "ID_POPUP_GUILDINFO_MSG_MODE_PUBLIC"
                                                       : "ID_POPUP_GUILDINFO_MSG_MODE_NONPUBLIC"));
  // Only the width follows the experience; the height is kept.
  if (engine::Object* bar = trGauge.get())
    bar->setSizeDelta({ static_cast<float>(T::experienceWidth(kGaugeWidth, g->contribution,
                                                              g->prev_exp, g->next_exp)),
                        bar->sizeDelta().y });
  // Both numbers count from the start of the current level: contribution 1500 with prev_exp 1000
  // and next_exp 3000 shows "500/2000". A next_exp of -1 means there is no next goal, and the text
  // stays empty.
  engine::setText(textGauge, g->next_exp == -1
                                 ? std::string()
                                 : std::to_string(g->contribution - g->prev_exp) + "/" +
                                       std::to_string(g->next_exp - g->prev_exp));
  const auto player = PlayerData::get();
  // The test for an id above 0 keeps a player without a guild from matching a record whose id is
  // 0.
  const bool own = player && player->guild_id > 0 && player->guild_id == g->id;
  const char* label = nullptr;
  // In the own guild, a player whose membership record is absent gets the exit label, like a plain
  // member.
  if (own)
    label = GuildData::player_guild && GuildData::player_guild->grade == kGuildMaster
                ? "ID_COMMON_CONST_MSG_GUILD_BREAK"
                : "ID_COMMON_CONST_MSG_GUILD_EXIT_BTN_NAME";
  else
    label = g->is_public < 1 ? "ID_COMMON_CONST_MSG_GUILD_JOIN_BTN_NAME"
                             : "ID_COMMON_CONST_MSG_GUILD_REQ_BTN_NAME";
  engine::setText(textBtn, T::text(label));
  TextureLoader::loadComplete();
}

void GuildInfo::onClickBtn() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const Guild* g = guild.get();
  const auto player = PlayerData::get();
  if (!g || !player) return;
  // The cases are tested in order: no guild, another guild, own guild as master. Each returns, so
  // the exit question at the end is reached only in the own guild by someone not known to be its
  // master.
  if (player->guild_id < 1) {
    // Copied into the callback, so the confirmed action stays the one chosen at the click even if
    // the record changes while the question is open.
    const bool open = g->is_public < 1;
    T::ask(withName("ID_POPUP_GUILD_MSG_NOTICE_JOIN", g->name),
           [this, open] { open ? onJoinCall() : onReqCall(); });
    return;
  }
  // Build labels the button join or request for this player too, so the refusal has to happen
  // here; no request is sent.
  if (player->guild_id != g->id) {
    GameView::loadBasePopupSimple(T::text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"),
                                  T::text("ID_COMMON_CONST_MSG_GUILD_ALREADY_JOIN"), {});
    return;
  }
  if (GuildData::player_guild && GuildData::player_guild->grade == kGuildMaster) {
    T::ask(withName("ID_POPUP_GUILD_MSG_NOTICE_BREAK", g->name), [this] { onBreakCall(); });
    return;
  }
  T::ask(T::text("ID_POPUP_GUILD_MSG_EXIT_ALERT_NOTICE_DETAIL"), [this] { onExitCall(); });
}

void GuildInfo::onJoinCall() {
  // Tested again because the confirmation comes later, and onEnable may have dropped the guild
  // since.
  if (guild) GuildLogic::reqGuildJoin(guild->id, [this] { onClose(); });
}

void GuildInfo::onReqCall() {
  if (guild) GuildLogic::reqGuildReqMsg(guild->id, [this] { onClose(); });
}

void GuildInfo::onExitCall() {
  // No id is passed here or in onBreakCall: both are reached only after the click found the shown
  // guild to be the player's own.
  GuildLogic::doExit([this] { onClose(); });
}

void GuildInfo::onBreakCall() {
  GuildLogic::doBreak([this] { onClose(); });
}

void GuildInfo::onClose() {
  // Also the callback of the four guild requests, so the back sound plays when they close the
  // popup, not only on a press.
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
