#pragma once
// An interface picture: a sprite (from an atlas by name, a sprite array,
// or made from a texture), tinted by the graphic's colour. A button's
// sprite swap shows its sprites through the override, leaving `sprite`
// as the scene or the code set it.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Sliced, Tiled, Filled };

class Image final : public Graphic {
public:
  static void registerType();

  std::shared_ptr<const Sprite> sprite() const { return m_sprite.asset; }
  void setSprite(std::shared_ptr<const Sprite> sprite);
  // By reference ("atlas/name", a resource path), through the scene
  // loader's asset resolver. False, keeping the reference text and no
  // sprite, when nothing resolves it.
  bool setSpriteReference(std::string reference);
  bool hasSprite() const { return m_sprite.asset != nullptr; }
  // The sprite's name, or the reference the scene gave when it did not
  // resolve; "" when none.
  std::string spriteName() const;

  // Shown in place of the sprite while set (null: none).
  std::shared_ptr<const Sprite> overrideSprite() const { return m_overrideSprite; }
  void setOverrideSprite(std::shared_ptr<const Sprite> sprite) {
    m_overrideSprite = std::move(sprite);
  }
  // What is drawn: the override when there is one, else the sprite.
  std::shared_ptr<const Sprite> activeSprite() const {
    return m_overrideSprite ? m_overrideSprite : m_sprite.asset;
  }

  ImageType imageType() const { return m_type; }
  void setImageType(ImageType type) { m_type = type; }
  float fillAmount() const { return m_fillAmount; }
  // Clamped to 0..1.
  void setFillAmount(float amount);
  bool preserveAspect() const { return m_preserveAspect; }
  void setPreserveAspect(bool on) { m_preserveAspect = on; }

  // Sizes the rectangle to the active sprite's pixel rectangle; nothing
  // without a sprite.
  void setNativeSize();

private:
  AssetRef<Sprite> m_sprite;
  std::shared_ptr<const Sprite> m_overrideSprite;
  ImageType m_type { ImageType::Simple };
  float m_fillAmount { 1 };
  bool m_preserveAspect { false };
};

}  // namespace engine
