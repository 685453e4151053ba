/*
 * Turns a text key into a label's words: registration ties the label child and the key to the
 * scene, and the build looks the key up in the text table.
 */
#include "story/GuideSlot.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "shell/Log.h"

void GuideSlot::registerType() {
  engine::ComponentRegistry::add<GuideSlot>("GuideSlot")
      .child("textMsg", &GuideSlot::textMsg, "textMsg")
      .field("localeId", &GuideSlot::localeId);
}

void GuideSlot::Clear() {
  engine::setText(textMsg, std::string());
}

void GuideSlot::Build() {
  // Emptying first means both early returns leave no old text behind.
  Clear();
  if (localeId.empty()) return;
  const std::optional<std::string> text = L::get(localeId);
  if (!text) {
    Log::e("guide label " + object()->path() + ": no text for \"" + localeId + "\"");
    return;
  }
  engine::setText(textMsg, *text);
}
