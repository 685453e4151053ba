/*
 * Formats an amount and puts it on the label; Clear touches only the text, so the background stays
 * as Build last set it.
 */
#include "shell/PointPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/Number.h"

void PointPanel::registerType() {
  engine::ComponentRegistry::add<PointPanel>("PointPanel")
      .child("textPoint", &PointPanel::textPoint, "textPoint")
      .child("imgBg", &PointPanel::imgBg, "imgBg")
      .field("chkFirst", &PointPanel::chkFirst);
}

std::string PointPanel::cappedAmountText(int amount) {
  // 99,999,998 still goes through commaInt; 99,999,999 and up get the fixed text. Negative amounts
  // have no lower cap.
  return amount < kMaxShown ? Number::commaInt(amount) : std::string("99,999,999");
}

void PointPanel::Build(int amount, bool isBg) {
  Clear();
  if (engine::Text* t = textPoint.get()) {
    t->setText(cappedAmountText(amount));
    t->setEnabled(true);
  }
  if (engine::Image* bg = imgBg.get()) bg->setEnabled(isBg);
}

void PointPanel::Clear() {
  if (engine::Text* t = textPoint.get()) t->setText({});
}

void PointPanel::OnEnd() {
  Clear();
}
