/*
 * Applies font changes to a text component and answers what size it would like to be. The setters
 * here mark the layout changed, and the preferred sizes are measured afresh through TextMetrics on
 * each call, with nothing cached.
 */
#include "engine/ui/Text.h"

#include <utility>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Text::registerType() {
  auto type = ComponentRegistry::add<Text>("Text");
  addGraphicFields(type);
  type.field("text", &Text::m_text)
      .field("font", &Text::m_font)
      .field("fontSize", &Text::m_fontSize)
      .field("alignment", &Text::m_alignment)
      .field("lineSpacing", &Text::m_lineSpacing)
      .field("richText", &Text::m_richText)
      .field("wrap", &Text::m_wrap)
      .field("outlineColor", &Text::m_outlineColor);
}

std::string Text::fontName() const {
  return m_font.asset ? m_font.asset->name() : m_font.reference;
}

void Text::setFont(std::shared_ptr<const Font> font) {
  // The name is read before the move below empties the pointer.
  m_font.reference = font ? font->name() : std::string {};
  m_font.asset = std::move(font);
  Object::layoutChanged(object());
}

void Text::setFontName(std::string name) {
  m_font.reference = std::move(name);
  // fontName() prefers a loaded asset's name, so the old asset must go or it would hide the new
  // name.
  m_font.asset = nullptr;
  Object::layoutChanged(object());
}

void Text::setFontSize(int size) {
  m_fontSize = size < 1 ? 1 : size;
  Object::layoutChanged(object());
}

float Text::preferredWidth() const {
  return TextMetrics::preferredWidth(m_text, static_cast<float>(m_fontSize), m_richText);
}

float Text::preferredHeight() const {
  // Without an object the width is 0, which TextMetrics measures unwrapped.
  return preferredHeightForWidth(object() ? object()->width() : 0);
}

float Text::preferredHeightForWidth(float width) const {
  return TextMetrics::preferredHeight(m_text, static_cast<float>(m_fontSize), width, m_wrap,
                                      m_lineSpacing, m_richText);
}

}  // namespace engine
