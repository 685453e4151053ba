/*
 * Registers the raw image's fields and sets its texture, keeping the reference name and the asset
 * in step.
 */
#include "engine/ui/RawImage.h"

#include <utility>

#include "engine/ui/UiFields.h"

namespace engine {

void RawImage::registerType() {
  auto type = ComponentRegistry::add<RawImage>("RawImage");
  addGraphicFields(type);
  type.field("texture", &RawImage::m_texture).field("uvRect", &RawImage::m_uvRect);
}

void RawImage::setTexture(std::shared_ptr<const Texture> texture) {
  // Read the name first: the move below leaves the pointer null.
  m_texture.reference = texture ? texture->name() : std::string {};
  m_texture.asset = std::move(texture);
}

}  // namespace engine
