/*
 * Shows the badge's background and number for a count of 1 or more and switches both objects off
 * below that: 3 shows "3", while 0 or -1 hides it.
 */
#include "shell/RemainCount.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void show(engine::Component* widget, bool on) {
  // Switches the widget's whole object; a widget that is not set is skipped.
  if (widget && widget->object()) widget->object()->setActive(on);
}
}  // namespace

void RemainCount::registerType() {
  engine::ComponentRegistry::add<RemainCount>("RemainCount")
      .field("imgBg", &RemainCount::imgBg)
      .field("textRemain", &RemainCount::textRemain)
      .field("imgBB", &RemainCount::imgBB);
}

void RemainCount::onBuild(std::int32_t n) {
  if (n < 1) {
    Clear();
    return;
  }
  show(imgBg.get(), true);
  show(textRemain.get(), true);
  if (engine::Text* text = textRemain.get()) text->setText(std::to_string(n));
}

void RemainCount::Clear() {
  // The old number stays in the hidden label until onBuild writes the next one.
  show(imgBg.get(), false);
  show(textRemain.get(), false);
}
