/*
 * Supplies the decoders for plain data and the guarded call that runs whichever decoder is
 * registered for a kind. decodeAsset first fills the gaps in the shared AssetDecoders registry,
 * then decodes and checks the kind of the result. The decoders themselves work on bytes in memory
 * and report bad data by returning null.
 */
#include "engine/io/ResourcesDecoders.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

#include "engine/core/Console.h"
#include "engine/io/ImageDecoder.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

using nlohmann::json;

// Puts the bytes together lowest first whatever the machine's own order: 44 AC 00 00 in hex gives
// 44100. The caller must have four bytes at p.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// Gives a null value, which is_object() rejects, for too deep nesting, bad syntax or a root that
// is not an object.
json parseObject(std::span<const std::uint8_t> bytes) {
  if (!jsonNestingWithin(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return json();
  auto doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  return doc.is_object() ? doc : json();
}

std::shared_ptr<Asset> decodeSprite(std::string_view name, std::span<const std::uint8_t> bytes) {
  auto texture = ImageDecoder::decode(name, bytes).texture;
  return makeSprite(texture);
}

std::shared_ptr<Asset> decodeText(std::string_view name, std::span<const std::uint8_t> bytes) {
  return std::make_shared<TextAsset>(
      std::string(name), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The engine decodes no sound headless; only the length matters to callers,
// and only a WAV header carries it in a form worth reading here.
std::shared_ptr<Asset> decodeClip(std::string_view name, std::span<const std::uint8_t> bytes) {
  return std::make_shared<AudioClip>(std::string(name), wavLength(bytes).value_or(0.0f));
}

std::shared_ptr<Asset> decodeMaterial(std::string_view name, std::span<const std::uint8_t> bytes) {
  auto doc = parseObject(bytes);
  if (!doc.is_object()) return nullptr;
  auto shader = doc.find("shader");
  if (shader == doc.end()) return std::make_shared<Material>(std::string(name));
  // A missing shader key is fine and leaves the choice to Material, but one that is not text fails
  // the asset.
  if (!shader->is_string()) return nullptr;
  return std::make_shared<Material>(std::string(name), shader->get<std::string>());
}

std::shared_ptr<Asset> decodeFont(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (!parseObject(bytes).is_object()) return nullptr;
  return std::make_shared<Font>(std::string(name));
}

// Looks before it sets, so a decoder registered earlier is never replaced.
void setIfMissing(AssetKind kind, AssetDecoder decoder) {
  if (!AssetDecoders::find(kind)) AssetDecoders::set(kind, std::move(decoder));
}

}  // namespace

void registerBuiltInDecoders() {
  if (!AssetDecoders::find(AssetKind::Texture)) ImageDecoder::registerTextureDecoder();
  setIfMissing(AssetKind::Sprite, decodeSprite);
  setIfMissing(AssetKind::Text, decodeText);
  setIfMissing(AssetKind::AudioClip, decodeClip);
  setIfMissing(AssetKind::Material, decodeMaterial);
  setIfMissing(AssetKind::Font, decodeFont);
}

// Walks the chunks after the 12-byte file header. The byte rate must be known before the data
// chunk is met: at 176400 bytes a second, 352800 bytes of data give 2 seconds.
std::optional<float> wavLength(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t size = le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= bytes.size()) {
      // The byte rate lies 8 bytes into the chunk's body, which itself starts after the 8 bytes of
      // tag and size.
      byteRate = le32(chunk + 8 + 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // A writer that was cut off leaves a data size past the end; count what is there.
      const std::size_t present = std::min<std::size_t>(size, bytes.size() - at - 8);
      return float(double(present) / double(byteRate));
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + std::size_t(size) + (size & 1);
  }
  return std::nullopt;
}

std::shared_ptr<Asset> decodeAsset(AssetKind kind, std::string_view name,
                                   std::span<const std::uint8_t> bytes) {
  registerBuiltInDecoders();
  if (!AssetDecoders::find(kind)) {
    Console::warning(std::string("no decoder for ") + toString(kind) + " assets, cannot load '" +
                     std::string(name) + "'");
    return nullptr;
  }
  std::shared_ptr<Asset> asset;
  try {
    asset = AssetDecoders::decode(kind, name, bytes);
  } catch (...) {
    // An exception ends like a null result, with the warning below.
    asset = nullptr;
  }
  if (!asset || asset->kind() != kind) {
    Console::warning(std::string("cannot decode '") + std::string(name) + "' as " + toString(kind));
    return nullptr;
  }
  return asset;
}

std::optional<AssetKind> assetKindFromString(std::string_view text) {
  // Tries the kinds by number up to Animator; one numbered after it would not be recognised.
  for (int k = 0; k <= int(AssetKind::Animator); ++k)
    if (text == toString(AssetKind(k))) return AssetKind(k);
  return std::nullopt;
}

}  // namespace engine
