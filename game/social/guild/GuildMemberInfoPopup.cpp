/*
 * Shows one player's guild profile and offers the role changes open to the viewer. onEnable
 * requests the profile for the id in the popup's argument; the answer reaches Build, which keeps
 * it in paramPlayer, draws the texts and the deck and sets the four buttons from rightsOver. A
 * press on one of them goes through ask, which puts a question naming the player, and the request
 * to GuildLogic is sent from its yes action. Role changes pass the redraw callback, so Build runs
 * again, while an exile closes the popup. Until a profile has arrived paramPlayer is null and
 * those buttons do nothing.
 */
#include "social/guild/GuildMemberInfoPopup.h"

#include <string>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeFrameImage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Keeps empty pieces, so positions survive: "5,,7" gives "5", "" and "7", and an empty text gives
// one empty piece, not none. The pieces are views into the text, which has to outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(at, start);
    out.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

}  // namespace

void GuildMemberInfoPopup::registerType() {
  engine::ComponentRegistry::add<GuildMemberInfoPopup>("GuildMemberInfoPopup")
      .child("imgChar", &GuildMemberInfoPopup::imgChar, "imgChar")
      .child("textName", &GuildMemberInfoPopup::textName, "textName")
      .child("textGuildName", &GuildMemberInfoPopup::textGuildName, "textGuildName")
      .child("textGrade", &GuildMemberInfoPopup::textGrade, "textGrade")
      .child("textRank", &GuildMemberInfoPopup::textRank, "textRank")
      .child("textPoint", &GuildMemberInfoPopup::textPoint, "textPoint")
      .child("btnAuth", &GuildMemberInfoPopup::btnAuth, "btnAuth")
      .child("btnUp", &GuildMemberInfoPopup::btnUp, "btnUp")
      .child("btnDown", &GuildMemberInfoPopup::btnDown, "btnDown")
      .child("btnSuc", &GuildMemberInfoPopup::btnSuc, "btnSuc")
      .field("charSlotList", &GuildMemberInfoPopup::charSlotList);
  engine::UiActions::add<GuildMemberInfoPopup>("onClickAuth", &GuildMemberInfoPopup::onClickAuth);
  engine::UiActions::add<GuildMemberInfoPopup>("onClickPrivUp",
                                               &GuildMemberInfoPopup::onClickPrivUp);
  engine::UiActions::add<GuildMemberInfoPopup>("onClickPrivDown",
                                               &GuildMemberInfoPopup::onClickPrivDown);
  engine::UiActions::add<GuildMemberInfoPopup>("onClickPrivSuc",
                                               &GuildMemberInfoPopup::onClickPrivSuc);
  engine::UiActions::add<GuildMemberInfoPopup>("onClose", &GuildMemberInfoPopup::onClose);
}

GuildMemberInfoPopup::Rights GuildMemberInfoPopup::rightsOver(std::int32_t viewerGrade,
                                                              const Player& profile,
                                                              std::int32_t selfId) {
  // No rights at all over a player without a guild or over the viewer's own profile, whatever the
  // viewer's grade.
  if (profile.guild_id < 1 || profile.id == selfId) return {};
  // The four flags stand in the order auth, up, down, exile. A sub-master can only exile, and only
  // a player whose grade is below 2.
  if (viewerGrade == kGuildSubMaster) return { false, false, false, profile.param_grade < 2 };
  // A master can always hand over and exile. Promotion is withheld from a player who is already
  // sub-master, and demotion from a plain member, as neither has a further step in that direction.
  if (viewerGrade == kGuildMaster)
    return { true, profile.param_grade != kGuildSubMaster, profile.param_grade != kGuildMember,
             true };
  return {};
}

// The result is positional: entry i belongs to slot i, so an unusable entry becomes 0 instead of
// being dropped, which would shift the later cards. "101|2,,7" gives 101, 0, 7.
std::vector<std::int32_t> GuildMemberInfoPopup::deckCards(std::string_view deploy) {
  std::vector<std::int32_t> ids;
  if (deploy.empty()) return ids;
  for (std::string_view entry : split(deploy, ',')) {
    // Checked before parsing, so entries past the twelfth are neither read nor logged.
    if (ids.size() == kDeckSlots) break;
    // Only the part before the first bar is the card id; an entry without a bar is taken whole,
    // because find then returns npos and substr runs to the end.
    const std::string_view head = entry.substr(0, entry.find('|'));
    // An empty slot is normal and becomes 0 without a log line; only text that fails to parse is
    // reported.
    const auto id = head.empty() ? std::optional<std::int32_t>(0) : engine::numbers::parseInt(head);
    if (!id) Log::w("guild member: deck entry \"", std::string(entry), "\" is not a card; skipped");
    ids.push_back(id.value_or(0));
  }
  return ids;
}

// Unlike the deck, this list has no positions to keep, so a malformed pair is left out:
// "101|3,102" gives only 101 with costume 3 and logs "102". If a card is listed twice, the later
// pair wins.
std::map<std::int32_t, std::int32_t> GuildMemberInfoPopup::costumes(std::string_view list) {
  std::map<std::int32_t, std::int32_t> out;
  if (list.empty()) return out;
  for (std::string_view pair : split(list, ',')) {
    const std::size_t bar = pair.find('|');
    const auto card = engine::numbers::parseInt(pair.substr(0, bar));
    // Without this test a pair lacking a bar would wrap npos + 1 round to 0, and the card id would
    // be read again as its own costume.
    const auto costume = bar == std::string_view::npos
                             ? std::nullopt
                             : engine::numbers::parseInt(pair.substr(bar + 1));
    if (card && costume)
      out[*card] = *costume;
    else
      Log::w("guild member: costume pair \"", std::string(pair), "\" is malformed; skipped");
  }
  return out;
}

void GuildMemberInfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  const Popup* p = basePopup.get();
  // A popup opened without data or without a readable first argument asks for id 0.
  const int id = p && p->getData() ? GameView::argInt(p->getData()->data, 0).value_or(0) : 0;
  // Dropped before the request goes out, so that the buttons cannot act on the player of an
  // earlier opening while the new answer is under way.
  paramPlayer = nullptr;
  GuildLogic::reqPlayerProfile(id, redraw());
}

// Runs for the first answer and again after each role change, so it has to set everything anew. A
// null profile leaves the popup as it stands.
void GuildMemberInfoPopup::Build(std::shared_ptr<Player> profile) {
  if (!profile) return;
  const auto card = CardData::getModel(profile->main);
  if (engine::RawImage* image = imgChar.get()) {
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBase", card ? card->image : std::string("dongback"),
                           ImageLoader::procImgMain, LoadTarget(image), "png");
  }
  paramPlayer = profile;
  // The name alone is cut to kNameChars; the limit for the whole line adds 16 so that a prefix
  // such as "LV 100 ", seven characters, does not use up the name's share.
  PlayerText::show(textName.get(),
                   "LV " + std::to_string(profile->level) + " " +
                       PlayerText::cut(profile->name, PlayerText::kNameChars),
                   PlayerText::kNameChars + 16);
  PlayerText::show(textGuildName.get(), profile->guild_name, PlayerText::kNameChars);
  engine::setText(textGrade, GuildLooks::gradeName(profile->param_grade, true));
  engine::setText(textRank, std::to_string(profile->param_rank));
  engine::setText(textPoint, std::to_string(profile->param_point));

  const auto worn = costumes(profile->param_costume);
  // All slots are hidden first, since an earlier Build may have filled some that this deck leaves
  // empty.
  for (auto& slot : charSlotList) engine::setActive(slot, false);
  const auto ids = deckCards(profile->param_deploy);
  for (std::size_t i = 0; i < ids.size() && i < charSlotList.size(); ++i) {
    GradeFrameImage* frame = charSlotList[i].get();
    const auto model = ids[i] > 0 ? CardData::getModel(ids[i]) : nullptr;
    // An entry of 0 or an id with no card model leaves its slot hidden, and the cards after it
    // stay in their own places.
    if (!frame || !model) continue;
    frame->object()->setActive(true);
    const auto costume = worn.find(ids[i]);
    frame->BuildModel(*model, costume == worn.end() ? 0 : costume->second);
  }

  const auto self = PlayerData::get();
  const auto& own = GuildData::player_guild;
  // A viewer without a guild record counts as grade 0, which earns no rights.
  const Rights r = rightsOver(own ? own->grade : 0, *profile, self ? self->id : 0);
  GuildLooks::setPressable(btnAuth.get(), r.auth);
  GuildLooks::setPressable(btnUp.get(), r.up);
  GuildLooks::setPressable(btnDown.get(), r.down);
  GuildLooks::setPressable(btnSuc.get(), r.exile);
  TextureLoader::loadComplete();
}

// Shared by the four buttons: `yes` is the method to run once the player agrees. The name is
// escaped before it goes into the text, and a missing text shows its key instead.
void GuildMemberInfoPopup::ask(const char* key, void (GuildMemberInfoPopup::*yes)()) {
  if (!paramPlayer) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GuildLooks::ask(
      L::get(key, { PlayerText::escape(paramPlayer->name, PlayerText::kNameChars) }).value_or(key),
      [this, yes] { (this->*yes)(); });
}

void GuildMemberInfoPopup::onClickAuth() {
  ask("ID_POPUP_GUILD_MSG_NOTICE_AUTHMEMBER", &GuildMemberInfoPopup::onAuthCall);
}
void GuildMemberInfoPopup::onClickPrivUp() {
  ask("ID_POPUP_GUILD_MSG_NOTICE_PRIVUP", &GuildMemberInfoPopup::onPrivUpCall);
}
void GuildMemberInfoPopup::onClickPrivDown() {
  ask("ID_POPUP_GUILD_MSG_NOTICE_PRIVDOWN", &GuildMemberInfoPopup::onPrivDownCall);
}
void GuildMemberInfoPopup::onClickPrivSuc() {
  ask("ID_POPUP_GUILD_MSG_NOTICE_EXILE", &GuildMemberInfoPopup::onExileCall);
}

// GuildLogic asks for the profile again after a change of roles; its
// answer redraws the popup with the viewer's new rights.
GuildLogic::ProfileAction GuildMemberInfoPopup::redraw() {
  return [this](std::shared_ptr<Player> profile) { Build(std::move(profile)); };
}

// Tests paramPlayer again although ask has done so, because onEnable may have cleared it between
// the question and the yes. The other yes actions do the same.
void GuildMemberInfoPopup::onAuthCall() {
  if (paramPlayer) GuildLogic::reqPrivAuth(paramPlayer->id, redraw());
}

void GuildMemberInfoPopup::onPrivUpCall() {
  if (paramPlayer) GuildLogic::reqPrivUp(paramPlayer->id, redraw());
}

void GuildMemberInfoPopup::onPrivDownCall() {
  if (paramPlayer) GuildLogic::reqPrivDown(paramPlayer->id, redraw());
}

void GuildMemberInfoPopup::onExileCall() {
  // There is no profile left to redraw with new rights after an exile, so its callback closes the
  // popup, with the same sound as a press on close.
  if (paramPlayer) GuildLogic::doExile(paramPlayer->id, [this] { onClose(); });
}

void GuildMemberInfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
