/*
 * Runs a popup's opening from its first step to the release of the manager's lock. The waiting
 * form hides the popup through its canvas group, subscribes to the loading callback and, once that
 * fires, shows the cover and plays the pop-in; the quick form starts the pop-in directly. Both end
 * in a complete function that clears m_opening and releases the lock. That flag tells onDisable
 * and abandonOpening whether an opening is still unfinished.
 */
#include "shell/Popup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvent.h"

namespace {

bool isLayerObjectKey(const std::string& key) {
  return key == "#cover" || key == "#pool";
}

}  // namespace

void Popup::registerType() {
  engine::ComponentRegistry::add<Popup>("Popup")
      .field("key", &Popup::key)
      .field("type", &Popup::type)
      .field("popupDirection", &Popup::popupDirection);
  engine::UiActions::add<Popup>("closePopup", &Popup::closePopup);
}

void Popup::awake() {
  // Layer objects get no canvas group here, so group stays empty for them and the alpha steps
  // below are skipped.
  if (!isLayerObjectKey(key)) {
    engine::CanvasGroup* existing = object()->getComponent<engine::CanvasGroup>();
    group = existing ? existing : object()->addComponent<engine::CanvasGroup>();
  }
  data = GameView::registerPopup(object(), key, type);
}

void Popup::onDisable() {
  unsubscribe();
  if (!m_opening) return;
  // Switched off (or destroyed) before its opening ended: nothing else will
  // end it, and the manager would refuse every later popup.
  m_opening = false;
  GameView::enableOpenPopup();
}

void Popup::closePopup() {
  GameView::unloadPopup(type);
}

void Popup::onPopupLoadStart() {
  m_opening = true;
  if (engine::CanvasGroup* g = group.get()) g->setAlpha(0);
  subscribe();
}

void Popup::onPopupLoadEnd() {
  GameView::showPopupCover(type);
  if (engine::CanvasGroup* g = group.get()) g->setAlpha(1);
  if (!popupDirection) {
    completeMove();
    return;
  }
  // A later overlay removal during the pop-in must not restart it.
  if (m_tween.running()) return;
  if (object()->activeInHierarchy()) m_tween = startRoutine(onStartPopupTween(1));
}

void Popup::onPopupLoadOnly() {
  m_opening = true;
  if (popupDirection)
    m_tween = startRoutine(onStartPopupTween(0));
  else
    completeMoveSimple();
}

void Popup::completeMove() {
  unsubscribe();
  m_opening = false;
  if (GameView::popupLoadLastCallback) {
    // A copy, so the callback may replace or clear the static slot while it runs. The lock is
    // released only after it returns.
    const GameView::Action last = GameView::popupLoadLastCallback;
    last();
  }
  GameView::enableOpenPopup();
}

void Popup::completeMoveSimple() {
  m_opening = false;
  GameView::enableOpenPopup();
}

bool Popup::abandonOpening() {
  unsubscribe();
  const bool was = m_opening;
  // Cleared so that a later onDisable does not release the lock a second time.
  m_opening = false;
  m_tween.stop();
  return was;
}

engine::Routine Popup::onStartPopupTween(int mode) {
  engine::Object* o = object();
  o->setLocalScale({ 0.5f, 0.5f, 0.5f });
  float v = 0.5f;
  float r = 0.7f;
  float k = 5.0f;
  float p = 0.0f;
  // Each step reads the frame time of the frame it runs in, the first one
  // included (the routine runs up to its first wait when started).
  while (p < 1.0f) {
    const float dt = engine::Time::unscaledDeltaTime();
    p += dt * k;
    // p reaches 1 after 1/5 s, in which v gains 0.7, from 0.5 to 1.2; a frame of 0.02 s adds 0.07.
    // The clamp stops a long frame from overshooting.
    v = std::min(v + dt * r * k, 1.2f);
    o->setLocalScale({ v, v, 0.5f });
    co_await engine::wait::nextFrame();
  }
  o->setLocalScale({ 1.2f, 1.2f, 1.2f });
  v = 1.2f;
  r = 0.2f;
  k = 7.0f;
  p = 0.0f;
  while (p < 1.0f) {
    const float dt = engine::Time::unscaledDeltaTime();
    p += dt * k;
    // Settles from 1.2 back to 1.0 in 1/7 s, with 1.0 as the floor for a long frame.
    v = std::max(v - dt * r * k, 1.0f);
    o->setLocalScale({ v, v, v });
    co_await engine::wait::nextFrame();
  }
  o->setLocalScale({ 1.0f, 1.0f, 1.0f });
  if (mode == 1)
    completeMove();
  else
    completeMoveSimple();
  co_await engine::wait::nextFrame();
}

void Popup::subscribe() {
  GameView::loadingCallBack.add(engine::Delegate<void()>::bind(this, &Popup::onPopupLoadEnd));
}

void Popup::unsubscribe() {
  // Binding the same object and method again matches the delegate added earlier, so no copy of it
  // has to be kept.
  GameView::loadingCallBack.remove(engine::Delegate<void()>::bind(this, &Popup::onPopupLoadEnd));
}
