/*
 * Shows one question at a time from the data of the Popup on the same object and turns buttons and
 * keys into two stored actions. awake() binds the listeners once, while onEnable() reads the
 * arguments afresh, so a reused popup carries the new texts and actions. An answer closes the
 * popup first and then runs a copy of its action.
 */
#include "shell/DecisionPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ConstMsg.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

void setButtonLabel(const engine::Handle<engine::Button>& button, const char* key) {
  engine::Button* b = button.get();
  if (!b) return;
  if (auto* label = b->object()->getComponentInChildren<engine::Text>(true))
    label->setText(ConstMsg::getConstLocale(key));
}

}  // namespace

void DecisionPopup::registerType() {
  engine::ComponentRegistry::add<DecisionPopup>("DecisionPopup")
      .child("title", &DecisionPopup::title, "title")
      .child("detail", &DecisionPopup::detail, "detail")
      .child("btnOk", &DecisionPopup::btnOk, "btnOk")
      .child("btnNo", &DecisionPopup::btnNo, "btnNo")
      .child("imgBtnIconMixi", &DecisionPopup::imgBtnIconMixi, "btnOk/icon")
      .expect("btnOk/Text", "Text")
      .expect("btnNo/Text", "Text");
}

void DecisionPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  if (engine::Button* ok = btnOk.get()) ok->onClick.addListener([this] { onYes(); });
  if (engine::Button* no = btnNo.get()) no->onClick.addListener([this] { onNo(); });
  if (Popup* popup = basePopup.get()) {
    popup->callbackEnter = [this] { onClickEnter(); };
    popup->callbackEscape = [this] { onNo(); };
  }
}

void DecisionPopup::onEnable() {
  const Popup* popup = basePopup.get();
  const std::optional<GameView::Args> none;
  // Without a popup or its data, args refers to the empty none, so the reads below need no
  // separate path. none is a named local because args may refer to it until the function ends.
  const std::optional<GameView::Args>& args =
      popup && popup->getData() ? popup->getData()->data : none;
  const std::string* titleText = GameView::argText(args, 0);
  const std::string* detailText = GameView::argText(args, 1);
  // A missing text sets an empty string, so the words of the previous question don't stay on
  // screen.
  if (engine::Text* t = title.get()) t->setText(titleText ? *titleText : std::string());
  if (engine::Text* t = detail.get()) t->setText(detailText ? *detailText : std::string());
  setButtonLabel(btnOk, "decisionPopupOk");
  setButtonLabel(btnNo, "decisionPopupCancel");
  callback = GameView::argAction(args, 2);
  callback2 = GameView::argAction(args, 3);
  const std::optional<int> flag = GameView::argInt(args, 4);
  // The icon is set both ways on each enabling: 1 shows it, while 0 or a missing argument hides it
  // again after an earlier question.
  if (engine::Image* icon = imgBtnIconMixi.get()) icon->object()->setActive(flag && *flag > 0);
  TextureLoader::loadComplete();
}

void DecisionPopup::onYes() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (!callback) return;
  // Dropped before it runs: an answer that asks a new question keeps the
  // new question's answers.
  const std::function<void()> run = callback;
  // Empties both members, which is why run is a copy: the other answer's action goes too, and a
  // repeated press finds nothing left to run.
  disableCallback();
  run();
}

void DecisionPopup::onNo() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (!callback2) return;
  // Dropped before it runs: an answer that asks a new question keeps the
  // new question's answers.
  const std::function<void()> run = callback2;
  disableCallback();
  run();
}

void DecisionPopup::onClickEnter() {
  onYes();
}

void DecisionPopup::disableCallback() {
  callback = nullptr;
  callback2 = nullptr;
}
