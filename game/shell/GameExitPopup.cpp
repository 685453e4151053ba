/*
 * Fills the exit question from the current server and player record each time the popup is
 * enabled, and turns its two buttons into a close or an exit request. The labels are emptied
 * before they are filled, so text from an earlier opening cannot stay.
 */
#include "shell/GameExitPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/Setting.h"
#include "shell/PlayerText.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void GameExitPopup::registerType() {
  engine::ComponentRegistry::add<GameExitPopup>("GameExitPopup")
      .field("basePopup", &GameExitPopup::basePopup)
      .child("textServer", &GameExitPopup::textServer, "txt_server")
      .child("textUser", &GameExitPopup::textUser, "txt_user")
      .child("textAccount", &GameExitPopup::textAccount, "txt_account")
      .child("textRemain", &GameExitPopup::textRemain, "txt_remain")
      .child("imgBg", &GameExitPopup::imgBg, "img_bg");
  engine::UiActions::add<GameExitPopup>("onClose", &GameExitPopup::onClose);
  engine::UiActions::add<GameExitPopup>("onClickExit", &GameExitPopup::onClickExit);
}

void GameExitPopup::onEnable() {
  onStart();
  // The opening's arguments carry nothing this popup uses.
  Build();
}

void GameExitPopup::onStart() {
  // A handle set in the scene is kept; the lookup on the own object serves only an empty one.
  if (!basePopup.get()) basePopup = object()->getComponent<Popup>();
}

void GameExitPopup::Clear() {
  // Labels whose handle is empty are skipped, so a scene may leave some of them out.
  for (const auto& label : { textServer, textUser, textAccount, textRemain })
    if (engine::Text* t = label.get()) t->setText(std::string());
  if (engine::Image* bg = imgBg.get()) bg->object()->setActive(false);
}

void GameExitPopup::Build() {
  Clear();
  if (engine::Text* t = textServer.get()) t->setText(Setting::locale + " Server");
  // Without a player record the name and account labels stay as Clear left them, empty.
  if (auto player = PlayerData::get()) {
    PlayerText::show(textUser.get(), player->name, PlayerText::kNameChars);
    if (engine::Text* t = textAccount.get()) t->setText(std::to_string(player->id));
  }
  // Reached with or without a player record, so the loader gets its completion call on each build.
  TextureLoader::loadComplete();
}

void GameExitPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void GameExitPopup::onClickExit() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Nothing here closes the popup: the answer goes to PlayerLogic::loadExit, which either stops on
  // an error or closes the application.
  PlayerLogic::reqGameExit();
}
