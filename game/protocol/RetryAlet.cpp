/*
 * Runs the retry popup: awake offers it to the popup manager, onEnable fills its texts, onBuild
 * starts the pop-in that update advances frame by frame, and the two buttons hide it before
 * handing over to Comm. The request to repeat is the one last given to setResponse.
 */
#include "protocol/RetryAlet.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "protocol/Comm.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Response.h"
#include "shell/SoundManager.h"
#include "shell/StartupHooks.h"

void RetryAlet::registerType() {
  engine::ComponentRegistry::add<RetryAlet>("RetryAlet")
      .field("textTitle", &RetryAlet::textTitle)
      .field("textDetail", &RetryAlet::textDetail)
      .field("textBtnLeft", &RetryAlet::textBtnLeft)
      .field("textBtnRight", &RetryAlet::textBtnRight);
  engine::UiActions::add<RetryAlet>("onRetry", &RetryAlet::onRetry);
  engine::UiActions::add<RetryAlet>("onTitle", &RetryAlet::onTitle);
}

void RetryAlet::awake() {
  if (auto& registerPopup = ProtocolHooks::get().registerRetryPopup) registerPopup(*this);
}

void RetryAlet::onEnable() {
  const StartupHooks& hooks = StartupHooks::get();
  if (auto* t = textTitle.get()) t->setText(hooks.builtInText("noticePopupTitle"));
  // Each handle may be unset in the scene, in which case that text is skipped.
  if (auto* t = textDetail.get()) t->setText(hooks.builtInText("RetryAlertDetail"));
  if (auto* t = textBtnLeft.get()) t->setText(hooks.builtInText("RetryAlertBtnRetry"));
  if (auto* t = textBtnRight.get()) t->setText(hooks.builtInText("RetryAlertBtnTitle"));
}

void RetryAlet::onBuild() {
  m_phase = Phase::Grow;
  m_elapsed = 0;
  setScale(startScale);
}

void RetryAlet::update() {
  if (m_phase == Phase::Idle) return;
  // The popup must move while the game's time is paused.
  const float dt = engine::Time::unscaledDeltaTime();
  m_elapsed += dt;
  if (m_phase == Phase::Grow) {
    if (m_elapsed >= growTime) {
      // Time, not size, ends the phase: after 0.2 s the scale is set to exactly 1.2 (0.5 + 3.5 *
      // 0.2). A single long frame of 0.3 s lands here too, and its surplus is not carried into the
      // shrinking.
      setScale(maxScale);
      m_phase = Phase::Shrink;
      m_elapsed = 0;
      return;
    }
    setScale(std::min(m_scale + growRate * dt, maxScale));
    return;
  }
  if (m_elapsed >= shrinkTime) {
    setScale(restScale);
    m_phase = Phase::Idle;
    return;
  }
  setScale(std::max(m_scale - shrinkRate * dt, restScale));
}

void RetryAlet::onRetry() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (auto& add = ProtocolHooks::get().addLoading) add();
  hide();
  Comm::isReturnProc = false;
  Comm::requestRetry(res, true);
}

void RetryAlet::onTitle() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  hide();
  Comm::returnTitle();
}

void RetryAlet::setScale(float s) {
  m_scale = s;
  if (engine::Object* o = object()) o->setLocalScale({ s, s, s });
}

void RetryAlet::hide() {
  // Going idle here keeps a pop-in cut short by a button from resuming when the object is next
  // activated.
  m_phase = Phase::Idle;
  if (engine::Object* o = object()) o->setActive(false);
}
