/*
 * Takes the card from the popup's arguments when the object is enabled, wraps it as the target
 * card and starts the shared reveal show. The timed steps in FadeOut open the card view through
 * viewCard, and closing or disabling clears the effects again.
 */
#include "synthesis/NewCardPopup.h"

#include <any>

#include "cards/Card.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"

namespace {

void shown(const engine::ObjectHandle& o, bool on) {
  engine::setActive(o, on);
}

}  // namespace

void NewCardPopup::registerType() {
  auto r = engine::ComponentRegistry::add<NewCardPopup>("NewCardPopup");
  registerShow(r);
  engine::UiActions::add<NewCardPopup>("onClose", &NewCardPopup::onClose);
}

void NewCardPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void NewCardPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  clearEffect();
  ownCard = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong or
    // missing argument leaves ownCard null.
    if (!args.empty())
      if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) ownCard = *c;
  }
  startEffect(ownCard);
}

void NewCardPopup::clearEffect() {
  clearShow();
}

// targetCard is set before startChar because viewCard later reads it; a null card clears the
// target of the previous showing.
void NewCardPopup::startEffect(const std::shared_ptr<Card>& card) {
  targetCard = card ? std::make_shared<GachaCard>(card, 0) : nullptr;
  startChar();
}

engine::Routine NewCardPopup::FadeOut() {
  isPlay = true;
  // The light shows with its own animation off here.
  shown(aniLight, true);
  if (engine::Object* light = aniLight.get())
    if (auto* animator = light->getComponent<engine::Animator>()) animator->setEnabled(false);
  co_await engine::wait::seconds(0.5);
  viewCard();
  co_await engine::wait::seconds(0.5);
  isPlay = false;
}

// Without a target card the view still opens, but nothing is revealed on it.
void NewCardPopup::viewCard() {
  openCardView();
  if (!targetCard) return;
  revealCard(targetCard->getImage(), targetCard->getGrade(), targetCard->getName());
}

void NewCardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  clearEffect();
  if (Popup* p = basePopup.get()) p->closePopup();
}
