#include "shell/LocaleTextObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/TextMesh.h"
#include "shell/ConstMsg.h"
#include "shell/L.h"

void LocaleTextObject::registerType() {
  engine::ComponentRegistry::add<LocaleTextObject>("LocaleTextObject")
      .field("key", &LocaleTextObject::key);
}

void LocaleTextObject::awake() {
  auto* mesh = getComponent<engine::TextMesh>();
  if (!mesh) return;
  if (key.empty()) {
    // The engine's fonts carry no material of their own, so the renderer
    // keeps the material it has.
    const auto& font = L::currentFont;
    if (font && mesh->fontName() != font->name()) mesh->setFont(font);
    return;
  }
  const auto text = L::get(key);
  mesh->setText(text ? L::restoreLineBreaks(*text) : std::string(ConstMsg::kMissing));
}
