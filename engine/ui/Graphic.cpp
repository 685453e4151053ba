/*
 * Keeps the material's asset and its reference text in step, and finds the canvas by searching
 * upwards from the object.
 */
#include "engine/ui/Graphic.h"

#include <utility>

#include "engine/ui/Canvas.h"

namespace engine {

std::string Graphic::materialName() const {
  return m_material.asset ? m_material.asset->name() : m_material.reference;
}

void Graphic::setMaterial(std::shared_ptr<const Material> material) {
  // The name is read before the move below empties the pointer.
  m_material.reference = material ? material->name() : std::string {};
  m_material.asset = std::move(material);
}

Canvas* Graphic::canvas() const {
  return object() ? object()->getComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace engine
