/*
 * Fills the object's label on awake, or its world text when it has no label, and switches the font
 * only when its name differs from the current one. A missing key returns before the font step, so
 * the marker shows in the font already set.
 */
#include "shell/LocaleText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "shell/ConstMsg.h"
#include "shell/L.h"

void LocaleText::registerType() {
  engine::ComponentRegistry::add<LocaleText>("LocaleText").field("key", &LocaleText::key);
}

void LocaleText::awake() {
  auto* label = getComponent<engine::Text>();
  auto* mesh = getComponent<engine::TextMesh>();
  if (key.empty()) {
    applyLabelFont();
    return;
  }
  const auto text = L::get(key);
  if (!text) {
    if (label)
      label->setText(std::string(ConstMsg::kMissing));
    else if (mesh)
      mesh->setText(std::string(ConstMsg::kMissing));
    return;
  }
  std::string shown = L::restoreLineBreaks(*text);
  if (label) {
    label->setText(std::move(shown));
    applyLabelFont();
  } else if (mesh) {
    mesh->setText(std::move(shown));
    const auto& font = L::currentFont;
    if (font && mesh->fontName() != font->name()) mesh->setFont(font);
  }
}

// A second try for a key-less label, in case L::currentFont changed after awake.
void LocaleText::start() {
  if (key.empty()) applyLabelFont();
}

void LocaleText::applyLabelFont() {
  auto* label = getComponent<engine::Text>();
  const auto& font = L::currentFont;
  if (label && font && label->fontName() != font->name()) label->setFont(font);
}
