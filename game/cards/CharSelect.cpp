/*
 * Polls the "Fire1" button on every update and logs when it goes down, wherever the pointer is.
 */
#include "cards/CharSelect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "shell/Log.h"

void CharSelect::registerType() {
  engine::ComponentRegistry::add<CharSelect>("CharSelect");
}

void CharSelect::update() {
  if (engine::Input::current().buttonWentDown("Fire1")) onClick();
}

void CharSelect::onClick() {
  Log::d("click char");
}
