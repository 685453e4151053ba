#pragma once
// Interface text. The string keeps its rich-text tags exactly as set; the
// preferred sizes follow the measuring rule of TextMetrics.h at the box's
// font size, line spacing and wrapping.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
public:
  static void registerType();

  const std::string& text() const { return m_text; }
  // What the layout reads (text, font, size, spacing, wrap, rich text)
  // marks it changed when it does.
  void setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    Object::layoutChanged(object());
  }

  // The font's resource name ("" for the default font).
  std::string fontName() const;
  std::shared_ptr<const Font> font() const { return m_font.asset; }
  void setFont(std::shared_ptr<const Font> font);
  // By resource name alone, for fonts nothing has loaded.
  void setFontName(std::string name);

  int fontSize() const { return m_fontSize; }
  // Values below 1 become 1.
  void setFontSize(int size);
  TextAnchor alignment() const { return m_alignment; }
  void setAlignment(TextAnchor a) { m_alignment = a; }
  float lineSpacing() const { return m_lineSpacing; }
  void setLineSpacing(float s) {
    m_lineSpacing = s;
    Object::layoutChanged(object());
  }
  bool richText() const { return m_richText; }
  void setRichText(bool on) {
    m_richText = on;
    Object::layoutChanged(object());
  }
  // Wrapping at the box's width (horizontal overflow off).
  bool wrap() const { return m_wrap; }
  void setWrap(bool on) {
    m_wrap = on;
    Object::layoutChanged(object());
  }

  Color outlineColor() const { return m_outlineColor; }
  void setOutlineColor(Color c) { m_outlineColor = c; }

  float preferredWidth() const;
  // For the box's current width.
  float preferredHeight() const;
  float preferredHeightForWidth(float width) const;

private:
  std::string m_text;
  AssetRef<Font> m_font;
  int m_fontSize { 14 };
  TextAnchor m_alignment { TextAnchor::UpperLeft };
  float m_lineSpacing { 1 };
  bool m_richText { true };
  bool m_wrap { true };
  Color m_outlineColor { 0, 0, 0, 0.5f };
};

}  // namespace engine
