/*
 * Registers the world sprite component under its type name, binding field names to the private
 * members that hold the values.
 */
#include "engine/ui/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::registerType() {
  ComponentRegistry::add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::m_sprite)
      .field("flipX", &SpriteRenderer::m_flipX)
      .field("flipY", &SpriteRenderer::m_flipY)
      .field("color", &SpriteRenderer::m_color)
      .field("sortingOrder", &SpriteRenderer::m_sortingOrder);
}

}  // namespace engine
