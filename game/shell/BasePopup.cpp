/*
 * Runs a one-button message box on top of the Popup component of the same object. awake connects
 * the button and the popup's enter callback once, and onEnable refills the texts and the action
 * from the popup's data at each opening. Both inputs end in onYes.
 */
#include "shell/BasePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void BasePopup::registerType() {
  engine::ComponentRegistry::add<BasePopup>("BasePopup")
      .child("title", &BasePopup::title, "title")
      .child("detail", &BasePopup::detail, "detail")
      .child("btnOk", &BasePopup::btnOk, "btnOk")
      .expect("btnOk/Text", "Text");
}

void BasePopup::awake() {
  basePopup = object()->getComponent<Popup>();
  if (engine::Button* ok = btnOk.get()) ok->onClick.addListener([this] { onYes(); });
  if (Popup* popup = basePopup.get()) popup->callbackEnter = [this] { onClickEnter(); };
}

void BasePopup::onEnable() {
  const Popup* popup = basePopup.get();
  // Stands for the arguments when the popup or its data is absent; a named local, because args may
  // refer to it until the method ends.
  const std::optional<GameView::Args> none;
  const std::optional<GameView::Args>& args =
      popup && popup->getData() ? popup->getData()->data : none;
  if (engine::Button* ok = btnOk.get()) {
    if (auto* label = ok->object()->getComponentInChildren<engine::Text>(true))
      label->setText(ConstMsg::getConstLocale("decisionPopupOk"));
  }
  const std::string* titleText = GameView::argText(args, 0);
  const std::string* detailText = GameView::argText(args, 1);
  // A missing argument clears the label, so no text of the previous opening stays.
  if (engine::Text* t = title.get()) t->setText(titleText ? *titleText : std::string());
  if (engine::Text* t = detail.get()) t->setText(detailText ? *detailText : std::string());
  callback = GameView::argAction(args, 2);
  TextureLoader::loadComplete();
}

void BasePopup::onYes() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (callback) {
    // Runs a copy, since the action may open this popup again and onEnable would then replace
    // callback while it executes.
    const std::function<void()> run = callback;
    run();
  }
}

void BasePopup::onClickEnter() {
  onYes();
}
