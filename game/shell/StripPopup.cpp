/*
 * Shows one picture named by the popup's first argument: onEnable finds the Popup on the same
 * object, reads the name from its data and requests the jpg, with ImageLoader::procImgMain as the
 * handler. onClose goes back through that same Popup.
 */
#include "shell/StripPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiEvent.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void StripPopup::registerType() {
  engine::ComponentRegistry::add<StripPopup>("StripPopup")
      .child("imgBg", &StripPopup::imgBg, "imgBg");
  engine::UiActions::add<StripPopup>("onClose", &StripPopup::onClose);
}

void StripPopup::onEnable() {
  basePopup = object()->getComponent<Popup>();
  const Popup* popup = basePopup.get();
  // Stands in for the argument list when there is no Popup or it has no data.
  const std::optional<GameView::Args> none;
  const std::string name =
      GameView::argTextForm(popup && popup->getData() ? popup->getData()->data : none, 0);
  engine::RawImage* picture = imgBg.get();
  if (picture) picture->setEnabled(false);
  TextureLoader::reqCount += 1;
  TextureLoader::request("strip", name, ImageLoader::procImgMain, LoadTarget(picture), "jpg");
  if (picture) picture->setEnabled(true);
  TextureLoader::loadComplete();
}

void StripPopup::onDisable() {
  // This callback is static in GameView, so one left set would outlast this popup.
  GameView::popupLoadLastCallback = nullptr;
}

void StripPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
