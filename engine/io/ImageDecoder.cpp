#include "engine/io/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "engine/core/Console.h"

namespace engine {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() &&
         std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

bool isPngOrJpeg(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
  static constexpr std::uint8_t kJpeg[] = { 0xFF, 0xD8, 0xFF };
  return startsWith(bytes, kPng) || startsWith(bytes, kJpeg);
}

ImageDecodeResult failure(std::string_view name, std::string_view why) {
  return { nullptr, "cannot decode picture '" + std::string(name) + "': " + std::string(why) };
}

const char* stbReason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown error";
}

}  // namespace

ImageDecodeResult ImageDecoder::decode(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return failure(name, "no data");
  if (!isPngOrJpeg(bytes)) return failure(name, "not a PNG or JPEG");
  if (bytes.size() > std::size_t(INT_MAX)) return failure(name, "too large");
  const int size = int(bytes.size());

  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels))
    return failure(name, stbReason());
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      std::int64_t(width) * height > kMaxPixels)
    return failure(
        name, "size " + std::to_string(width) + "x" + std::to_string(height) + " is too large");

  const bool alpha = channels == 2 || channels == 4;
  const int wanted = alpha ? 4 : 3;
  int w = 0, h = 0, inFile = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &inFile, wanted);
  if (!pixels) return failure(name, stbReason());
  std::vector<std::uint8_t> copy(pixels,
                                 pixels + std::size_t(w) * std::size_t(h) * std::size_t(wanted));
  stbi_image_free(pixels);

  auto format = alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24;
  return { std::make_shared<Texture>(std::string(name), w, h, format, std::move(copy)), {} };
}

void ImageDecoder::registerTextureDecoder() {
  AssetDecoders::set(AssetKind::Texture,
                     [](std::string_view name, std::span<const std::uint8_t> bytes) {
                       auto result = decode(name, bytes);
                       if (!result.texture) Console::warning(result.error);
                       return std::shared_ptr<Asset>(result.texture);
                     });
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot,
                                   float pixelsPerUnit, std::string name) {
  if (!texture || !(pixelsPerUnit > 0)) return nullptr;
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                      rect.x + rect.width <= float(texture->width()) &&
                      rect.y + rect.height <= float(texture->height());
  if (!inside) return nullptr;
  if (name.empty()) name = texture->name();
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<const Texture> texture) {
  if (!texture) return nullptr;
  Rect whole { 0, 0, float(texture->width()), float(texture->height()) };
  return makeSprite(std::move(texture), whole);
}

}  // namespace engine
