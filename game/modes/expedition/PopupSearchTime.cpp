#include "modes/expedition/PopupSearchTime.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"

PopupSearchTime::Callback PopupSearchTime::popupCallback;

void PopupSearchTime::registerType() {
  engine::ComponentRegistry::add<PopupSearchTime>("PopupSearchTime");
  engine::UiActions::add<PopupSearchTime>("onClickBtn", &PopupSearchTime::onClickBtn);
}

void PopupSearchTime::onClickBtn(int index) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!popupCallback) return;
  // Emptied before it runs, so that the action may set the next one.
  Callback run = std::exchange(popupCallback, nullptr);
  run(index);
}
