#pragma once
// Loaded assets as plain data, shared by the loaders (engine/io) and the
// widgets, animation and audio that use them. Assets are immutable once
// loaded and shared through std::shared_ptr.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetKind {
  Texture,
  Sprite,
  Text,
  AudioClip,
  SkeletonData,
  Material,
  SpriteAtlas,
  Template,
  Font,
  Animator,
};

const char* toString(AssetKind kind);

class Asset {
public:
  explicit Asset(std::string name) : m_name(std::move(name)) {}
  virtual ~Asset() = default;
  virtual AssetKind kind() const = 0;
  const std::string& name() const { return m_name; }

private:
  std::string m_name;
};

enum class PixelFormat { RGBA32, RGB24, Alpha8 };

class Texture : public Asset {
public:
  Texture(std::string name, int width, int height, PixelFormat format,
          std::vector<std::uint8_t> pixels = {})
      : Asset(std::move(name)),
        m_width(width),
        m_height(height),
        m_format(format),
        m_pixels(std::move(pixels)) {}
  // Sizes and format known (from the picture's header); the pixels are made
  // by `decode` when first asked for, since most pictures are only measured.
  Texture(std::string name, int width, int height, PixelFormat format,
          std::function<std::vector<std::uint8_t>()> decode)
      : Asset(std::move(name)),
        m_width(width),
        m_height(height),
        m_format(format),
        m_decode(std::move(decode)) {}
  AssetKind kind() const override { return AssetKind::Texture; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  PixelFormat format() const { return m_format; }
  const std::vector<std::uint8_t>& pixels() const {
    if (m_decode) {
      m_pixels = m_decode();
      m_decode = nullptr;
    }
    return m_pixels;
  }

private:
  int m_width { 0 };
  int m_height { 0 };
  PixelFormat m_format { PixelFormat::RGBA32 };
  mutable std::vector<std::uint8_t> m_pixels;
  mutable std::function<std::vector<std::uint8_t>()> m_decode;
};

struct Rect {
  float x { 0 }, y { 0 }, width { 0 }, height { 0 };
  bool operator==(const Rect&) const = default;
};

struct Vec2 {
  float x { 0 }, y { 0 };
  bool operator==(const Vec2&) const = default;
};

// A picture cut from a texture: rectangle in texture pixels, pivot in 0..1
// of the rectangle, and pixels per world unit (100 unless given).
class Sprite : public Asset {
public:
  Sprite(std::string name, std::shared_ptr<const Texture> texture, Rect rect,
         Vec2 pivot = { 0.5f, 0.5f }, float pixelsPerUnit = 100.0f)
      : Asset(std::move(name)),
        m_texture(std::move(texture)),
        m_rect(rect),
        m_pivot(pivot),
        m_pixelsPerUnit(pixelsPerUnit) {}
  AssetKind kind() const override { return AssetKind::Sprite; }
  const std::shared_ptr<const Texture>& texture() const { return m_texture; }
  Rect rect() const { return m_rect; }
  Vec2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }

private:
  std::shared_ptr<const Texture> m_texture;
  Rect m_rect;
  Vec2 m_pivot;
  float m_pixelsPerUnit { 100.0f };
};

class TextAsset : public Asset {
public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_text(std::move(text)) {}
  AssetKind kind() const override { return AssetKind::Text; }
  const std::string& text() const { return m_text; }

private:
  std::string m_text;
};

class AudioClip : public Asset {
public:
  AudioClip(std::string name, float length) : Asset(std::move(name)), m_length(length) {}
  AssetKind kind() const override { return AssetKind::AudioClip; }
  float length() const { return m_length; }

private:
  float m_length { 0 };
};

class Material : public Asset {
public:
  explicit Material(std::string name, std::string shader = "UI/Default")
      : Asset(std::move(name)), m_shader(std::move(shader)) {}
  AssetKind kind() const override { return AssetKind::Material; }
  const std::string& shader() const { return m_shader; }

private:
  std::string m_shader;
};

class Font : public Asset {
public:
  using Asset::Asset;
  AssetKind kind() const override { return AssetKind::Font; }
};

// Turns the stored bytes of an asset into the asset. Each kind that is not
// plain data (skeleton data, atlases, templates, animators) is decoded by the
// module that owns it, which registers its decoder at start-up. A decoder
// returns null for bytes it cannot read; it never throws.
using AssetDecoder = std::function<std::shared_ptr<Asset>(std::string_view name,
                                                          std::span<const std::uint8_t> bytes)>;

class AssetDecoders {
public:
  static void set(AssetKind kind, AssetDecoder decoder);
  // Null when no decoder is registered for the kind.
  static const AssetDecoder* find(AssetKind kind);
  static std::shared_ptr<Asset> decode(AssetKind kind, std::string_view name,
                                       std::span<const std::uint8_t> bytes);
};

}  // namespace engine
