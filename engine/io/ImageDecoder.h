#pragma once
// Turns PNG and JPEG bytes (built-in pictures, bundle entries, pictures from
// the image server) into textures. Input comes from outside the program, so
// every failure is a value with a reason; nothing here throws or crashes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct ImageDecodeResult {
  std::shared_ptr<Texture> texture;  // null on failure
  std::string error;                 // why, when texture is null
};

class ImageDecoder {
public:
  // Pictures larger than this on either side are refused before any pixels
  // are allocated, so a forged header cannot ask for gigabytes.
  static constexpr int kMaxSide = 8192;
  // Nor may it ask for more pixels than this in all.
  static constexpr std::int64_t kMaxPixels = 64'000'000;

  // PNG or JPEG only. Pictures with an alpha channel (RGBA, grey + alpha)
  // become RGBA32; the others (RGB, grey) become RGB24. No mipmaps.
  static ImageDecodeResult decode(std::string_view name, std::span<const std::uint8_t> bytes);
  // The same checks of the header (kind, sizes, limits) and the same sizes
  // and format, but the pixels are decoded from the kept bytes on first use
  // (a body that fails then gives no pixels and a log line). For the
  // engine's own built-in pictures, which are measured and never drawn here.
  static ImageDecodeResult decodeOnUse(std::string_view name, std::vector<std::uint8_t> bytes);
  // The decoder `registerTextureDecoder` installs.
  static std::shared_ptr<Asset> decodeTextureAsset(std::string_view name,
                                                   std::span<const std::uint8_t> bytes);

  // Makes `decode` the AssetDecoder for AssetKind::Texture.
  static void registerTextureDecoder();
};

// A sprite cut from a texture; null when the rectangle does not lie inside it
// or has no area. Pixels per unit decide world sizes, so the default of 100
// matters to gameplay.
std::shared_ptr<Sprite> makeSprite(std::shared_ptr<const Texture> texture, Rect rect,
                                   Vec2 pivot = { 0.5f, 0.5f }, float pixelsPerUnit = 100.0f,
                                   std::string name = {});

// The whole texture as one sprite, pivot at the centre.
std::shared_ptr<Sprite> makeSprite(std::shared_ptr<const Texture> texture);

}  // namespace engine
