/*
 * Registers the camera's scene fields and forwards its position to its object, so no second copy
 * can fall out of step.
 */
#include "engine/ui/Camera.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void Camera::registerType() {
  ComponentRegistry::add<Camera>("Camera")
      .field("orthographic", &Camera::m_orthographic)
      .field("orthographicSize", &Camera::m_orthographicSize)
      .field("fieldOfView", &Camera::m_fieldOfView)
      .field("clearColor", &Camera::m_clearColor)
      .field("depth", &Camera::m_depth);
}

// Without an object this reads as a default Vec3, and setPosition does nothing.
Vec3 Camera::position() const {
  return object() ? object()->position() : Vec3 {};
}

void Camera::setPosition(Vec3 p) {
  if (object()) object()->setPosition(p);
}

}  // namespace engine
