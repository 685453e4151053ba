/*
 * Shows an amount of event points as text over an optional background, and answers a tap with a
 * click sound and, during the tutorial, a notice.
 */
#include "lobby/EventPointPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

void EventPointPanel::registerType() {
  engine::ComponentRegistry::add<EventPointPanel>("EventPointPanel")
      .child("textEventPoint", &EventPointPanel::textEventPoint, "textEventPoint")
      .child("imgBg", &EventPointPanel::imgBg, "imgBg");
  engine::UiActions::add<EventPointPanel>("clickSilver", &EventPointPanel::clickSilver);
}

void EventPointPanel::Build(int amount, bool isBg) {
  engine::Text* t = textEventPoint.get();
  if (t) {
    // Only the upper end is bounded: 100000000 is cut to 99999999 before the separators go in,
    // while a negative amount passes unchanged.
    t->setText(Number::commaInt(std::min(amount, kShownMax)));
    t->setEnabled(true);
  }
  if (engine::Image* bg = imgBg.get()) bg->setEnabled(isBg);
}

void EventPointPanel::Clear() {
  // Blanks the text alone; the background keeps the state the last Build gave it.
  engine::setText(textEventPoint, "");
}

void EventPointPanel::clickSilver() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  // With no player data the tap ends after the sound.
  if (player && player->tutorial < 1)
    GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT").value_or(std::string()));
}
