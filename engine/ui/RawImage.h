#pragma once
// An interface picture straight from a texture (web images, puzzle
// pieces), showing the part of it the uv rectangle selects.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
public:
  static void registerType();

  std::shared_ptr<const Texture> texture() const { return m_texture.asset; }
  // Null clears it.
  void setTexture(std::shared_ptr<const Texture> texture);
  bool hasTexture() const { return m_texture.asset != nullptr; }
  std::string textureName() const {
    return m_texture.asset ? m_texture.asset->name() : m_texture.reference;
  }

  // In 0..1 of the texture: x, y, width, height. The whole texture is (0, 0, 1, 1).
  Rect uvRect() const { return m_uvRect; }
  void setUvRect(Rect r) { m_uvRect = r; }

private:
  AssetRef<Texture> m_texture;
  Rect m_uvRect { 0, 0, 1, 1 };
};

}  // namespace engine
