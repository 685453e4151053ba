#pragma once
// Chooses a root canvas's scale factor. With a reference resolution the
// factor is 2^lerp(log2(screenW / refW), log2(screenH / refH), match): match
// 0 follows the width, 1 the height. A constant factor ignores the screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
  static void registerType();

  ScaleMode scaleMode() const { return m_mode; }
  void setScaleMode(ScaleMode mode) {
    m_mode = mode;
    Object::layoutChanged(object());
  }
  Vec2 referenceResolution() const { return m_referenceResolution; }
  // Components of 0 or less are ignored.
  void setReferenceResolution(Vec2 r);
  float matchWidthOrHeight() const { return m_match; }
  // Clamped to 0..1.
  void setMatchWidthOrHeight(float match);
  // The factor of the constant mode.
  float constantScaleFactor() const { return m_constantScaleFactor; }
  void setConstantScaleFactor(float factor);

  // For the given screen size (the current one by default).
  float scaleFactor(Vec2 screen) const;
  float scaleFactor() const;

private:
  ScaleMode m_mode { ScaleMode::ScaleWithScreenSize };
  Vec2 m_referenceResolution { 1280, 720 };
  float m_match { 0 };
  float m_constantScaleFactor { 1 };
  // The last factor worked out and what it was worked out from: every
  // layout pass asks, and the inputs rarely change.
  mutable Vec2 m_seenScreen { -1, -1 };
  mutable Vec2 m_seenReference { -1, -1 };
  mutable float m_seenMatch { -1 };
  mutable float m_seenFactor { 1 };
};

}  // namespace engine
