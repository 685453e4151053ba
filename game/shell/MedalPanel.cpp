#include "shell/MedalPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "protocol/Value.h"
#include "shell/Number.h"

void MedalPanel::registerType() {
  engine::ComponentRegistry::add<MedalPanel>("MedalPanel")
      .child("textMedal", &MedalPanel::textMedal, "textMedal")
      .child("imgBg", &MedalPanel::imgBg, "imgBg");
  engine::UiActions::add<MedalPanel>("clickMedal", &MedalPanel::clickMedal);
}

void MedalPanel::Build(int amount, bool isBg) {
  Clear();
  // Before the constants arrive the cap reads 0; showing every count as 0
  // would hide real amounts, so only a known cap applies.
  const int maxMedal = Value::getValueInt("MaxMedal");
  if (maxMedal > 0 && amount >= maxMedal) amount = maxMedal;
  if (engine::Text* t = textMedal.get()) {
    t->setText(Number::commaInt(amount));
    t->setEnabled(true);
  }
  if (engine::Image* bg = imgBg.get()) bg->setEnabled(isBg);
}

void MedalPanel::Clear() {
  if (engine::Text* t = textMedal.get()) t->setText({});
}

void MedalPanel::OnEnd() {
  Clear();
}
