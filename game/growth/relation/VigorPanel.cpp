/*
 * Shows an amount of vigor with thousands separators, capped at eight digits, and turns a tap into
 * the "pay" popup opened on the vigor tab.
 */
#include "growth/relation/VigorPanel.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

namespace {
// The cash shop's vigor tab.
constexpr int kVigorTab = 4;
}  // namespace

void VigorPanel::registerType() {
  engine::ComponentRegistry::add<VigorPanel>("VigorPanel")
      .child("textVigor", &VigorPanel::textVigor, "text")
      .child("imgBg", &VigorPanel::imgBg, "bg");
  engine::UiActions::add<VigorPanel>("clickVigor", &VigorPanel::clickVigor);
}

// Does nothing at all, background included, when the text child is gone. With isBg false the
// background keeps the state it had, as this method can show it but not hide it.
void VigorPanel::Build(int amount, bool isBg) {
  engine::Text* t = textVigor.get();
  if (!t) return;
  t->setText({});
  t->setText(amount < kShownMax ? Number::commaInt(amount) : std::string("99,999,999"));
  t->setEnabled(true);
  if (isBg)
    if (engine::Image* bg = imgBg.get()) bg->object()->setActive(true);
}

void VigorPanel::Clear() {
  if (engine::Text* t = textVigor.get()) t->setText({});
}

void VigorPanel::clickVigor() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("pay", GameView::Args { kVigorTab });
}
