/*
 * Fills the reading popup from the Mail passed as its first argument and lets the player delete it
 * or reply to it. The scene lookup in awake has to come first, because onEnable takes the argument
 * from the Popup found there. The shared Mail pointer is what both buttons act on, and without one
 * they do nothing.
 */
#include "lobby/MailReadPopup.h"

#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/MailLogic.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"

namespace {

constexpr const char* kScrollContent = "스크롤/마스크/내용";

// A text key shows its localised text; another player's own words show as
// typed.
void showField(const engine::Handle<engine::Text>& label, const Mail& mail,
               const std::string& field, std::size_t maxChars) {
  engine::Text* t = label.get();
  if (!t) return;
  // The text key lookup comes first for every mail type; the type decides only when the field is
  // no text key.
  if (auto localised = L::get(field)) {
    t->setRichText(true);
    t->setText(*localised);
  } else if (mail.type == Mail::kNormal) {
    PlayerText::show(t, field, maxChars);
  } else {
    t->setRichText(true);
    t->setText(field);
  }
}

}  // namespace

void MailReadPopup::registerType() {
  engine::ComponentRegistry::add<MailReadPopup>("MailReadPopup")
      .child("textTitle", &MailReadPopup::textTitle, "textTitle")
      .child("textSender", &MailReadPopup::textSender, "textSender")
      .child("textDate", &MailReadPopup::textDate, "textDate")
      .child("textDetail", &MailReadPopup::textDetail, "스크롤/마스크/내용/textDetail");
  engine::UiActions::add<MailReadPopup>("deleteOne", &MailReadPopup::deleteOne);
  engine::UiActions::add<MailReadPopup>("writeMail", &MailReadPopup::writeMail);
  engine::UiActions::add<MailReadPopup>("onClose", &MailReadPopup::onClose);
}

void MailReadPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  if (engine::Object* content = object()->find(kScrollContent)) {
    scrollContent = content;
    posPuzzle = content->localPosition();
  }
}

void MailReadPopup::onEnable() {
  // Dropped first, so an opening without a usable Mail cannot delete or answer the mail shown
  // before.
  mail.reset();
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* m = std::any_cast<std::shared_ptr<Mail>>(&args[0])) mail = *m;
  }
  if (mail) BuildMail(*mail);
}

// Shows a mail handed over directly instead of through the popup's arguments; null leaves the
// present mail in place.
void MailReadPopup::Build(std::shared_ptr<Mail> shown) {
  if (!shown) return;
  mail = std::move(shown);
  BuildMail(*mail);
}

// Draws only. It does not set the mail that deleteOne and writeMail use, so callers set that
// themselves.
void MailReadPopup::BuildMail(const Mail& shown) {
  showField(textTitle, shown, shown.title, PlayerText::kTextChars);
  showField(textSender, shown, shown.sender, PlayerText::kNameChars);
  showField(textDetail, shown, shown.detail, PlayerText::kTextChars);
  engine::setText(textDate, ClientTime::getTimeToStr(shown.mail_at));
  if (engine::Object* content = scrollContent.get()) content->setHeight(kContentHeight);
}

void MailReadPopup::deleteOne() {
  if (!mail) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The popup closes right after this call, without waiting for the server's answer.
  MailLogic::doDelOne(*mail);
  onClose();
}

void MailReadPopup::writeMail() {
  if (!mail) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The write popup looks for a std::string here; another type would open it with no addressee.
  GameView::loadPopupSimple("mail_write", GameView::Args { mail->GetSender() });
}

void MailReadPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
