#pragma once
// A sprite drawn in the world (battle units, background tiles). It shows
// while the component is enabled on an active object and has a sprite.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer final : public Component {
public:
  static void registerType();

  std::shared_ptr<const Sprite> sprite() const { return m_sprite.asset; }
  // Null clears it. Setting what it already shows changes nothing (screens
  // refresh their icons every frame).
  void setSprite(const std::shared_ptr<const Sprite>& sprite) {
    if (sprite == m_sprite.asset &&
        (sprite ? m_sprite.reference == sprite->name() : m_sprite.reference.empty()))
      return;
    m_sprite.reference = sprite ? sprite->name() : std::string {};
    m_sprite.asset = sprite;
  }
  std::string spriteName() const {
    return m_sprite.asset ? m_sprite.asset->name() : m_sprite.reference;
  }

  bool flipX() const { return m_flipX; }
  void setFlipX(bool on) { m_flipX = on; }
  bool flipY() const { return m_flipY; }
  void setFlipY(bool on) { m_flipY = on; }
  Color color() const { return m_color; }
  void setColor(Color c) { m_color = c; }
  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order) { m_sortingOrder = order; }

  // The same switch as enabled(), under the name screens use for it.
  bool shown() const { return enabled(); }
  void setShown(bool on) { setEnabled(on); }
  // Actually on screen: shown, on an active object, with a sprite.
  bool isVisible() const { return isActiveAndEnabled() && m_sprite.asset != nullptr; }

private:
  AssetRef<Sprite> m_sprite;
  bool m_flipX { false };
  bool m_flipY { false };
  Color m_color;
  int m_sortingOrder { 0 };
};

}  // namespace engine
