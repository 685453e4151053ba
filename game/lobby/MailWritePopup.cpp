/*
 * Collects addressee, title and body for a new mail and hands them to MailLogic. Each showing
 * empties the inputs, then fills in the addressee if the opener gave one. The popup stays open
 * after sending until the success callback closes it.
 */
#include "lobby/MailWritePopup.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "lobby/MailLogic.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kScrollContent = "스크롤/마스크/내용";

// An unknown key comes back as itself, so the notice is not blank.
std::string text(const char* key) {
  return L::get(key).value_or(key);
}

// A missing input reads as empty text, which onOK refuses like an unfilled one.
std::string typed(const engine::Handle<engine::InputField>& input) {
  const engine::InputField* i = input.get();
  return i ? i->text() : std::string();
}

void refuse(const char* why) {
  GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME"), text(why),
                                nullptr);
}

}  // namespace

void MailWritePopup::registerType() {
  engine::ComponentRegistry::add<MailWritePopup>("MailWritePopup")
      .child("inputTitle", &MailWritePopup::inputTitle, "inputTitle")
      .child("inputSender", &MailWritePopup::inputSender, "inputSender")
      .child("inputDetail", &MailWritePopup::inputDetail, "스크롤/마스크/내용/inputDetail");
  engine::UiActions::add<MailWritePopup>("onOK", &MailWritePopup::onOK);
  engine::UiActions::add<MailWritePopup>("onClose", &MailWritePopup::onClose);
}

void MailWritePopup::awake() {
  basePopup = object()->getComponent<Popup>();
  if (engine::Object* content = object()->find(kScrollContent)) {
    scrollContent = content;
    posPuzzle = content->localPosition();
  }
}

void MailWritePopup::onEnable() {
  // Must run before Build, which would otherwise have its filled-in addressee wiped. The stored
  // name is reset separately because onClear touches the inputs alone.
  onClear();
  sender.reset();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* s = std::any_cast<std::string>(&args[0])) sender = *s;
  }
  Build();
}

void MailWritePopup::Build() {
  if (sender)
    if (engine::InputField* i = inputSender.get()) i->setText(*sender);
  TextureLoader::loadComplete();
}

void MailWritePopup::onOK() {
  const std::string to = typed(inputSender);
  const std::string title = typed(inputTitle);
  const std::string body = typed(inputDetail);
  if (to.empty()) return refuse("ID_COMMON_CONST_MSG_POST_WRITE_ERROR_SENDER");
  if (title.empty()) return refuse("ID_COMMON_CONST_MSG_POST_WRITE_ERROR_TITLE");
  if (body.empty()) return refuse("ID_COMMON_CONST_MSG_POST_WRITE_ERROR_DETAIL");
  // The callback runs once the server has answered, when the popup may be gone; the handle then
  // gives null and nothing is closed.
  MailLogic::doWriteMail(to, title, body, [self = engine::Handle<MailWritePopup>(this)] {
    if (MailWritePopup* p = self.get()) p->onClose();
  });
}

void MailWritePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

void MailWritePopup::onClear() {
  // The list holds pointers to the members, so the handles themselves are used and not copied.
  for (const auto* input : { &inputTitle, &inputSender, &inputDetail })
    if (engine::InputField* i = input->get()) i->setText("");
}
