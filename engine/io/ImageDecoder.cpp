/*
 * Checks a picture's header before its pixels are decoded with stb_image, either at once or on the
 * texture's first use. readHeader() must pass first: decodePixels() relies on its limits and its
 * choice of three or four channels. Errors from readHeader() already name the picture, while those
 * from decodePixels() are bare and are wrapped by the caller. The sprite makers refuse bad input
 * with null.
 */
#include "engine/io/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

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

// A PNG's chunks each fit in the data: the decoder sets aside room for a
// chunk's declared length before it reads it, so a forged length would ask
// for gigabytes. Only what follows the last chunk read may be missing.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  // The subtraction cannot wrap: the caller has matched the eight signature bytes, and each step
  // below stays within the data.
  while (bytes.size() - at >= 8) {
    const std::uint32_t length = std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                 std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
    // Twelve bytes surround a chunk's content: length, type and checksum, four each. A first chunk
    // of 13 bytes moves `at` from 8 to 33, so 33 bytes must be there.
    if (bytes.size() - at < 12 || length > 0x7FFFFFFFu || length > bytes.size() - at - 12)
      return false;
    // Bytes after the end chunk are not looked at.
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + std::size_t(length);
  }
  return true;
}

ImageDecodeResult failure(std::string_view name, std::string_view why) {
  return { nullptr, "cannot decode picture '" + std::string(name) + "': " + std::string(why) };
}

const char* stbReason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown error";
}

// The header's sizes and channels, checked against the limits; none with
// the failure in `error`.
struct Header {
  int width { 0 };
  int height { 0 };
  bool alpha { false };
};

std::optional<Header> readHeader(std::string_view name, std::span<const std::uint8_t> bytes,
                                 std::string& error) {
  auto fail = [&](std::string_view why) {
    error = failure(name, why).error;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("no data");
  if (!isPngOrJpeg(bytes)) return fail("not a PNG or JPEG");
  // stb_image takes the length as an int, so the casts below need this bound.
  if (bytes.size() > std::size_t(INT_MAX)) return fail("too large");
  if (bytes[0] == 0x89 && !pngChunksFit(bytes)) return fail("a chunk runs past the end of the data");
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels))
    return fail(stbReason());
  // Both limits matter: 8192x8192 passes the side check but has 67,108,864 pixels and is refused,
  // while 8000x8000 is exactly 64,000,000 and passes.
  if (width <= 0 || height <= 0 || width > ImageDecoder::kMaxSide ||
      height > ImageDecoder::kMaxSide || std::int64_t(width) * height > ImageDecoder::kMaxPixels)
    return fail("size " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
  return Header { width, height, channels == 2 || channels == 4 };
}

// The pixels of a picture whose header passed, as RGBA or RGB; none on failure.
std::optional<std::vector<std::uint8_t>> decodePixels(std::span<const std::uint8_t> bytes,
                                                      const Header& header, std::string& error,
                                                      int& w, int& h) {
  // stb_image converts to this many channels whatever the file holds, so the buffer is w * h *
  // wanted bytes; `inFile` plays no part in its size.
  const int wanted = header.alpha ? 4 : 3;
  int inFile = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &inFile, wanted);
  if (!pixels) {
    error = stbReason();
    return std::nullopt;
  }
  std::vector<std::uint8_t> copy(pixels,
                                 pixels + std::size_t(w) * std::size_t(h) * std::size_t(wanted));
  // The buffer belongs to stb_image's allocator, so the pixels are copied out before it is
  // released here.
  stbi_image_free(pixels);
  return copy;
}

}  // namespace

ImageDecodeResult ImageDecoder::decode(std::string_view name, std::span<const std::uint8_t> bytes) {
  std::string error;
  const auto header = readHeader(name, bytes, error);
  if (!header) return { nullptr, error };
  int w = 0, h = 0;
  auto pixels = decodePixels(bytes, *header, error, w, h);
  if (!pixels) return failure(name, error);
  auto format = header->alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24;
  return { std::make_shared<Texture>(std::string(name), w, h, format, std::move(*pixels)), {} };
}

ImageDecodeResult ImageDecoder::decodeOnUse(std::string_view name,
                                            std::vector<std::uint8_t> bytes) {
  std::string error;
  const auto header = readHeader(name, bytes, error);
  if (!header) return { nullptr, error };
  auto format = header->alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24;
  // The closure owns the bytes, header and name, since it runs after this call has returned and
  // the caller's name may be gone.
  auto decode = [bytes = std::move(bytes), header = *header, name = std::string(name)] {
    std::string why;
    int w = 0, h = 0;
    auto pixels = decodePixels(bytes, header, why, w, h);
    if (!pixels) {
      Console::warning(failure(name, why).error);
      return std::vector<std::uint8_t> {};
    }
    return std::move(*pixels);
  };
  return { std::make_shared<Texture>(std::string(name), header->width, header->height, format,
                                     std::function<std::vector<std::uint8_t>()>(std::move(decode))),
           {} };
}

std::shared_ptr<Asset> ImageDecoder::decodeTextureAsset(std::string_view name,
                                                        std::span<const std::uint8_t> bytes) {
  auto result = decode(name, bytes);
  // The returned pointer has no room for a reason, so it is logged here and the caller sees only
  // null.
  if (!result.texture) Console::warning(result.error);
  return result.texture;
}

void ImageDecoder::registerTextureDecoder() {
  AssetDecoders::set(AssetKind::Texture, &ImageDecoder::decodeTextureAsset);
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot,
                                   float pixelsPerUnit, std::string name) {
  // Written as a negation so that NaN is refused too; the comparisons below likewise fail for a
  // NaN in the rectangle.
  if (!texture || !(pixelsPerUnit > 0)) return nullptr;
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                      rect.x + rect.width <= float(texture->width()) &&
                      rect.y + rect.height <= float(texture->height());
  if (!inside) return nullptr;
  // Read before the texture pointer is moved away in the call below.
  if (name.empty()) name = texture->name();
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<const Texture> texture) {
  if (!texture) return nullptr;
  // Measured first, because the pointer is moved on the next line.
  Rect whole { 0, 0, float(texture->width()), float(texture->height()) };
  return makeSprite(std::move(texture), whole);
}

}  // namespace engine
