/*
 * Collects the name, introduction and openness of a new guild and sends them after a confirmation.
 * Each enabling empties the inputs, picks the type and goes back to open before Build draws the
 * marks and the price. Pressing make only asks the question; its yes leads to onMakeCall, which
 * hands the request to GuildLogic with onClose as the callback for success.
 */
#include "social/guild/GuildMakePopup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildLooks.h"
#include "title/TextureLoader.h"

namespace {

std::string typed(const engine::Handle<engine::InputField>& input) {
  return input ? input->text() : std::string();
}

}  // namespace

void GuildMakePopup::registerType() {
  engine::ComponentRegistry::add<GuildMakePopup>("GuildMakePopup")
      .child("inputName", &GuildMakePopup::inputName, "inputName")
      .child("inputDetail", &GuildMakePopup::inputDetail, "inputDetail")
      .child("textMakePrice", &GuildMakePopup::textMakePrice, "textMakePrice")
      .field("selPublic", &GuildMakePopup::selPublic);
  engine::UiActions::add<GuildMakePopup>("onClickPublic", &GuildMakePopup::onClickPublic);
  engine::UiActions::add<GuildMakePopup>("onClickMake", &GuildMakePopup::onClickMake);
  engine::UiActions::add<GuildMakePopup>("onClose", &GuildMakePopup::onClose);
}

void GuildMakePopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (inputName) inputName->clear();
  if (inputDetail) inputDetail->clear();
  const auto player = PlayerData::get();
  // Without a stored player the type falls back to 1.
  curType = player ? player->getTypeLeast() : 1;
  curPublic = 1;
  Build();
}

void GuildMakePopup::Build() {
  procPublic();
  engine::setActive(textMakePrice, true);
  engine::setText(textMakePrice, Number::commaInt(Value::getValueInt("ValueGuildMake")));
  TextureLoader::loadComplete();
}

void GuildMakePopup::initPublicBtnInit() {
  for (const auto& mark : selPublic) engine::setActive(mark, false);
}

void GuildMakePopup::procPublic() {
  initPublicBtnInit();
  // A number without a mark lights none instead of indexing outside selPublic.
  if (curPublic >= 1 && curPublic <= static_cast<int>(selPublic.size()))
    engine::setActive(selPublic[static_cast<std::size_t>(curPublic - 1)], true);
}

void GuildMakePopup::onClickPublic(int isPublic) {
  // Pressing the mark already chosen does nothing, not even play the sound.
  if (isPublic == curPublic) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  curPublic = isPublic;
  procPublic();
}

void GuildMakePopup::onClickMake() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The escaped name is for the question alone. The inputs are read again on yes, and the request
  // carries the text as typed.
  GuildLooks::ask(L::get("ID_POPUP_GUILD_MSG_NOTICE_CREATE",
                         { PlayerText::escape(typed(inputName), PlayerText::kNameChars) })
                      .value_or(""),
                  [this] { onMakeCall(); });
}

void GuildMakePopup::onMakeCall() {
  // curPublic counts from 1 for the marks while the request counts from 0: open is 1 here and goes
  // out as 0, closed is 2 and goes out as 1.
  GuildLogic::reqGuildMake(curType, curPublic - 1, typed(inputName), typed(inputDetail),
                           [this] { onClose(); });
}

void GuildMakePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}

// curType and curPublic keep their values; onEnable sets them anew.
void GuildMakePopup::Clear() {
  initPublicBtnInit();
  engine::setActive(textMakePrice, false);
  if (inputName) inputName->clear();
  if (inputDetail) inputDetail->clear();
}
