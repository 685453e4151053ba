#pragma once
// A camera: what a screen switches on and off, and what it reads back (the
// orthographic size, the clear colour). Its position is its object's.
// Nothing is rendered headless.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
  static void registerType();

  bool orthographic() const { return m_orthographic; }
  void setOrthographic(bool on) { m_orthographic = on; }
  float orthographicSize() const { return m_orthographicSize; }
  void setOrthographicSize(float size) { m_orthographicSize = size; }
  float fieldOfView() const { return m_fieldOfView; }
  void setFieldOfView(float degrees) { m_fieldOfView = degrees; }
  Color clearColor() const { return m_clearColor; }
  void setClearColor(Color c) { m_clearColor = c; }
  // Higher draws later.
  float depth() const { return m_depth; }
  void setDepth(float d) { m_depth = d; }

  Vec3 position() const;
  void setPosition(Vec3 p);

private:
  bool m_orthographic { true };
  float m_orthographicSize { 5 };
  float m_fieldOfView { 60 };
  Color m_clearColor { 0.19f, 0.3f, 0.47f, 0 };
  float m_depth { 0 };
};

}  // namespace engine
