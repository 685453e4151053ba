#pragma once
// Text drawn in the world (unit labels, names over models): no box, no
// hit test; only what it shows.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

class TextMesh : public Component {
public:
  static void registerType();

  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }
  Color color() const { return m_color; }
  void setColor(Color c) { m_color = c; }
  int fontSize() const { return m_fontSize; }
  // 0 is the font's own size.
  void setFontSize(int size) { m_fontSize = size < 0 ? 0 : size; }

  std::string fontName() const { return m_font.asset ? m_font.asset->name() : m_font.reference; }
  std::shared_ptr<const Font> font() const { return m_font.asset; }
  void setFont(std::shared_ptr<const Font> font) {
    m_font.reference = font ? font->name() : std::string {};
    m_font.asset = std::move(font);
  }

  // The renderer's material; null for the default.
  std::shared_ptr<const Material> material() const { return m_material.asset; }
  std::string materialName() const {
    return m_material.asset ? m_material.asset->name() : m_material.reference;
  }
  void setMaterial(std::shared_ptr<const Material> material) {
    m_material.reference = material ? material->name() : std::string {};
    m_material.asset = std::move(material);
  }

private:
  std::string m_text;
  Color m_color;
  int m_fontSize { 0 };
  AssetRef<Font> m_font;
  AssetRef<Material> m_material;
};

}  // namespace engine
