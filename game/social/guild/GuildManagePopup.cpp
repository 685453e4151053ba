/*
 * Edits the guild's openness, texts and mascot, and offers the request to take over as master.
 * Build copies the stored guild into the working fields and widgets; the clicks then change only
 * those fields until doClickMod sends them. procImg redraws the mascot and records in isValidImg
 * whether it may be saved. On the web build an accepted change also starts a lock, which update
 * counts down and doClickMod respects. Both requests come back to Build, so the screen ends up
 * showing what GuildData holds.
 */
#include "social/guild/GuildManagePopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using T = GuildLooks;

std::string typed(const engine::Handle<engine::InputField>& input) {
  return input ? input->text() : std::string();
}

}  // namespace

void GuildManagePopup::registerType() {
  engine::ComponentRegistry::add<GuildManagePopup>("GuildManagePopup")
      .child("btnLeft", &GuildManagePopup::btnLeft, "btnLeft")
      .child("btnRight", &GuildManagePopup::btnRight, "btnRight")
      .child("imgChar", &GuildManagePopup::imgChar, "imgChar")
      .child("imgLock", &GuildManagePopup::imgLock, "imgLock")
      .child("inputIntro", &GuildManagePopup::inputIntro, "inputIntro")
      .child("inputNotice", &GuildManagePopup::inputNotice, "inputNotice")
      .child("textSubMaster", &GuildManagePopup::textSubMaster, "textSubMaster")
      .child("btnAuth", &GuildManagePopup::btnAuth, "btnAuth")
      .child("textMascotName", &GuildManagePopup::textMascotName, "textMascotName")
      .child("textMascotLock", &GuildManagePopup::textMascotLock, "textMascotLock")
      .field("btnPublic", &GuildManagePopup::btnPublic);
  engine::UiActions::add<GuildManagePopup>("onClickPublic", &GuildManagePopup::onClickPublic);
  engine::UiActions::add<GuildManagePopup>("onClickLeft", &GuildManagePopup::onClickLeft);
  engine::UiActions::add<GuildManagePopup>("onClickRight", &GuildManagePopup::onClickRight);
  engine::UiActions::add<GuildManagePopup>("doClickMod", &GuildManagePopup::doClickMod);
  engine::UiActions::add<GuildManagePopup>("onClickAuthMaster",
                                           &GuildManagePopup::onClickAuthMaster);
  engine::UiActions::add<GuildManagePopup>("onClose", &GuildManagePopup::onClose);
}

void GuildManagePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Build();
}

void GuildManagePopup::update() {
  // The lock exists only on the web build, where doClickMod registers checkCanMod; elsewhere there
  // is nothing to count down.
  if (!Game::webMBGA || !isClickMod) return;
  curTime -= engine::Time::deltaTime();
  if (curTime <= 0) isClickMod = false;
}

void GuildManagePopup::initPublicBtnInit() {
  for (const auto& mark : btnPublic) engine::setActive(mark, false);
}

void GuildManagePopup::Build() {
  const Guild* g = GuildData::guild.get();
  // Without a stored guild the working fields and the inputs keep what they held, and the rest is
  // still drawn.
  if (g) {
    curType = g->type;
    // Shifted by one because the marks count from 1: is_public 0 becomes 1 and lights
    // btnPublic[0]. doClickMod takes the one off again.
    curPublic = g->is_public + 1;
    curImageIdx = GuildData::getImageIdx(g->image);
  }
  initPublicBtnInit();
  if (curPublic >= 1 && curPublic <= static_cast<int>(btnPublic.size()))
    engine::setActive(btnPublic[static_cast<std::size_t>(curPublic - 1)], true);
  procImg();
  if (g) {
    if (inputIntro) inputIntro->setText(g->intro);
    if (inputNotice) inputNotice->setText(g->notice);
  }
  engine::setActive(textSubMaster, true);
  // A guild without a master leaves the button pressable. With a master it needs a stored
  // membership of sub-master grade and an absence of at least kTakeoverAbsence; an unknown login
  // counts as 0 seconds away.
  bool takeover = true;
  std::string line;
  if (const auto master = GuildData::getMasterMember()) {
    const std::int32_t away = GuildLooks::awaySeconds(master->last_login_at);
    line = T::text("ID_POPUP_GUILD_AUTH_MSG_NOT_CONN_MASTER") + " " + T::absenceText(away);
    const auto& own = GuildData::player_guild;
    takeover = own && own->grade == kGuildSubMaster && away >= kTakeoverAbsence;
  } else {
    line = T::text("ID_COMMON_CONST_MSG_GUILD_NOMASTER");
  }
  engine::setText(textSubMaster, line);
  GuildLooks::setPressable(btnAuth.get(), takeover);
  TextureLoader::loadComplete();
}

void GuildManagePopup::procImg() {
  const auto row = GuildData::getModel(curImageIdx);
  const Guild* g = GuildData::guild.get();
  engine::RawImage* image = imgChar.get();
  if (image && row) {
    image->object()->setActive(true);
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBody", row->image, ImageLoader::procImgMain, LoadTarget(image),
                           "png");
  }
  // The mascot's index doubles as the guild level that unlocks it: at level 3 mascots 1 to 3 are
  // reached, while 4 is drawn grey under the lock. Without a guild none is reached.
  const bool reached = g && g->level >= curImageIdx;
  isValidImg = reached ? 1 : 0;
  if (image) image->setMaterial(reached ? nullptr : ImageLoader::grayMaterial);
  engine::setActive(imgLock, !reached);
  engine::setText(textMascotName, row ? T::text(row->mascot.c_str()) : std::string());
  // When no model row is found, the index stands in for the required level.
  engine::setText(textMascotLock, L::get("ID_POPUP_GUILDSET_MSG_MASCOT_REQUIRE",
                                         { std::to_string(row ? row->level : curImageIdx) })
                                      .value_or(""));
  // An arrow at the end of the mascots would keep the one shown: it is
  // drawn disabled there.
  GuildLooks::setPressable(btnLeft.get(), curImageIdx > 1);
  GuildLooks::setPressable(btnRight.get(), curImageIdx < GuildData::maxGuildLevel);
}

void GuildManagePopup::onClickPublic(int isPublic) {
  if (isPublic == curPublic) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  curPublic = isPublic;
  initPublicBtnInit();
  if (curPublic >= 1 && curPublic <= static_cast<int>(btnPublic.size()))
    engine::setActive(btnPublic[static_cast<std::size_t>(curPublic - 1)], true);
}

// Steps first and corrects afterwards: from 2 it goes to 1 and redraws, from 1 it goes to 0 and is
// set back to 1 without a redraw.
void GuildManagePopup::onClickLeft() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  curImageIdx -= 1;
  if (curImageIdx > 0)
    procImg();
  else
    curImageIdx = 1;
}

void GuildManagePopup::onClickRight() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  curImageIdx += 1;
  // The limit is the highest guild level, not this guild's own, so mascots still locked can be
  // looked at too.
  if (curImageIdx <= GuildData::maxGuildLevel)
    procImg();
  else
    curImageIdx = GuildData::maxGuildLevel;
}

void GuildManagePopup::doClickMod() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Relies on procImg having run for the mascot shown, since that is where isValidImg is set.
  if (isValidImg < 1) {
    GameView::loadNotice(T::text("ID_COMMON_CONST_MSG_GUILD_MOD_ERROR_MASCOT"));
    return;
  }
  if (Game::webMBGA) {
    if (isClickMod) {
      GameView::loadNotice(T::text("ID_POPUP_GUILD_MANAGE_MSG_MOD_WARNING"));
      return;
    }
    // The lock is not set by the click but by the accepted answer, so a refused change can be sent
    // again at once. The slot must be filled before the request goes out, as loadGuildMod runs it.
    GuildLogic::setCheckCanModCallback([this] { checkCanMod(); });
  }
  // On success Build replaces the typed texts with those of the stored guild.
  GuildLogic::reqGuildMod(curType, curPublic - 1, typed(inputNotice), typed(inputIntro),
                          curImageIdx, [this] { Build(); });
}

// Called by loadGuildMod after the redraw, so CLICK_LOCK_TIME counts from the answer.
void GuildManagePopup::checkCanMod() {
  curTime = CLICK_LOCK_TIME;
  isClickMod = true;
}

void GuildManagePopup::onClickAuthMaster() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  T::ask(T::text("ID_POPUP_GUILD_MSG_NOTICE_AUTHMASTER"), [this] { onAuthCall(); });
}

void GuildManagePopup::onAuthCall() {
  // Build then works out the master line and the button afresh from the new members.
  GuildLogic::reqAuthMaster([this] { Build(); });
}

void GuildManagePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

// The working fields are left alone; the next Build sets them again when a guild is stored.
void GuildManagePopup::Clear() {
  initPublicBtnInit();
  engine::setActive(textSubMaster, false);
  if (inputIntro) inputIntro->clear();
  if (inputNotice) inputNotice->clear();
  engine::setActive(imgChar, false);
}
