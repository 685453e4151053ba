#pragma once
// Alpha and interaction for a whole subtree (a popup fading in). Groups
// multiply down the hierarchy until one ignores its parents. A group that
// is disabled, or on an inactive object, counts for nothing.

#include "engine/core/Component.h"

namespace engine {

class Object;

class CanvasGroup final : public Component {
public:
  static void registerType();

  float alpha() const { return m_alpha; }
  // Clamped to 0..1.
  void setAlpha(float a);
  bool interactable() const { return m_interactable; }
  void setInteractable(bool on) { m_interactable = on; }
  bool blocksRaycasts() const { return m_blocksRaycasts; }
  void setBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
  bool ignoreParentGroups() const { return m_ignoreParentGroups; }
  void setIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

  // What the groups on the object and above it allow.
  static float effectiveAlpha(const Object& object);
  static bool allowsInteraction(const Object& object);
  static bool allowsRaycasts(const Object& object);

private:
  float m_alpha { 1 };
  bool m_interactable { true };
  bool m_blocksRaycasts { true };
  bool m_ignoreParentGroups { false };
};

}  // namespace engine
