/*
 * Walks the card objects set in the scene and hands each live one to the hook that resets its
 * widget. Empty entries are logged and skipped.
 */
#include "cards/CharListMain.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/Log.h"

CharListMain::Hooks CharListMain::hooks;

void CharListMain::registerType() {
  engine::ComponentRegistry::add<CharListMain>("CharListMain")
      .field("charCards", &CharListMain::charCards);
}

void CharListMain::init() {
  for (const auto& entry : charCards) {
    engine::Object* o = entry.get();
    if (!o) {
      Log::d("null");
      continue;
    }
    if (hooks.initCard) hooks.initCard(o);
  }
}
