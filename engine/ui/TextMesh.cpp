/*
 * Registers the world text component, tying the names of its fields to the private members that
 * store them.
 */
#include "engine/ui/TextMesh.h"

namespace engine {

void TextMesh::registerType() {
  ComponentRegistry::add<TextMesh>("TextMesh")
      .field("text", &TextMesh::m_text)
      .field("color", &TextMesh::m_color)
      .field("fontSize", &TextMesh::m_fontSize)
      .field("font", &TextMesh::m_font)
      .field("material", &TextMesh::m_material);
}

}  // namespace engine
