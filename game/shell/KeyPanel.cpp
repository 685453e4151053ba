/*
 * Writes an amount, formatted by PointPanel, into a label and switches its background; an absent
 * label or image is skipped.
 */
#include "shell/KeyPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/PointPanel.h"

void KeyPanel::registerType() {
  engine::ComponentRegistry::add<KeyPanel>("KeyPanel")
      .child("textKey", &KeyPanel::textKey, "textKey")
      .child("imgBg", &KeyPanel::imgBg, "imgBg");
}

void KeyPanel::Build(int amount, int isBg) {
  if (engine::Text* t = textKey.get()) t->setText(PointPanel::cappedAmountText(amount));
  if (engine::Image* bg = imgBg.get()) bg->setEnabled(isBg != 0);
}

// Empties the text only; the background keeps the state of the last Build.
void KeyPanel::Clear() {
  if (engine::Text* t = textKey.get()) t->setText({});
}

void KeyPanel::OnEnd() {
  Clear();
}
