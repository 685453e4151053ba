/*
 * Shows a tower-medal count that stops at the server's cap: Build empties the text, caps the
 * number and writes it with separators, while Clear and OnEnd empty the text and leave the
 * background as it was.
 */
#include "modes/TowerMedalPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "protocol/Value.h"
#include "shell/Number.h"

void TowerMedalPanel::registerType() {
  engine::ComponentRegistry::add<TowerMedalPanel>("TowerMedalPanel")
      .child("textPoint", &TowerMedalPanel::textPoint, "textPoint")
      .child("imgBg", &TowerMedalPanel::imgBg, "imgBg");
}

void TowerMedalPanel::Build(int amount, bool isBg) {
  Clear();
  // The cap is the server's constant; without it the cap reads 0 and so
  // does the panel.
  const int cap = Value::getValueInt("MaxTowerMedal");
  // With a cap of 500, 720 medals show as 500.
  if (amount >= cap) amount = cap;
  if (engine::Text* t = textPoint.get()) {
    t->setText(Number::commaInt(amount));
    t->setEnabled(true);
  }
  if (engine::Image* bg = imgBg.get()) bg->setEnabled(isBg);
}

void TowerMedalPanel::Clear() {
  if (engine::Text* t = textPoint.get()) t->setText({});
}

void TowerMedalPanel::OnEnd() { Clear(); }
