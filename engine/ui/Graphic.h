#pragma once
// The base of the drawn interface widgets (text, image, raw image): a
// colour, a material, and whether the hit test sees it. The component's
// own enabled flag shows or hides it, apart from its object's active flag.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
  Color color() const { return m_color; }
  void setColor(Color c) { m_color = c; }
  float alpha() const { return m_color.a; }
  void setAlpha(float a) { m_color.a = a; }

  // Null for the default material.
  std::shared_ptr<const Material> material() const { return m_material.asset; }
  // The material's name, or the reference the scene gave; "" for the default.
  std::string materialName() const;
  void setMaterial(std::shared_ptr<const Material> material);

  bool raycastTarget() const { return m_raycastTarget; }
  void setRaycastTarget(bool on) { m_raycastTarget = on; }

  // The nearest canvas among the object and its parents; null when none.
  Canvas* canvas() const;

protected:
  // Adds the fields every graphic shares to a registration.
  template <class T>
  static void addGraphicFields(ComponentTypeBuilder<T>& type) {
    type.field("color", &Graphic::m_color)
        .field("material", &Graphic::m_material)
        .field("raycastTarget", &Graphic::m_raycastTarget);
  }

private:
  Color m_color;
  AssetRef<Material> m_material;
  bool m_raycastTarget { true };
};

}  // namespace engine
