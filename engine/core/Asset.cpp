/*
 * Names the asset kinds and keeps one decoder slot per kind in a table indexed by the enum value.
 * set() replaces whatever the slot held, and decode() looks the slot up through find() before
 * calling it.
 */
#include "engine/core/Asset.h"

#include <array>

namespace engine {
namespace {

// Relies on Animator being the last enumerator; a kind added after it would index past the end of
// the table.
constexpr std::size_t kKinds = std::size_t(AssetKind::Animator) + 1;

std::array<AssetDecoder, kKinds>& decoders() {
  static std::array<AssetDecoder, kKinds> table;
  return table;
}

}  // namespace

const char* toString(AssetKind kind) {
  switch (kind) {
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Text:
      return "text";
    case AssetKind::AudioClip:
      return "audio";
    case AssetKind::SkeletonData:
      return "skeleton";
    case AssetKind::Material:
      return "material";
    case AssetKind::SpriteAtlas:
      return "atlas";
    case AssetKind::Template:
      return "template";
    case AssetKind::Font:
      return "font";
    case AssetKind::Animator:
      return "animator";
  }
  return "?";
}

void AssetDecoders::set(AssetKind kind, AssetDecoder decoder) {
  decoders()[std::size_t(kind)] = std::move(decoder);
}

const AssetDecoder* AssetDecoders::find(AssetKind kind) {
  // An unset slot holds an empty std::function, which tests false. The pointer returned is to the
  // slot itself, so a later set() changes what it refers to.
  const auto& d = decoders()[std::size_t(kind)];
  return d ? &d : nullptr;
}

std::shared_ptr<Asset> AssetDecoders::decode(AssetKind kind, std::string_view name,
                                             std::span<const std::uint8_t> bytes) {
  const auto* d = find(kind);
  // Null means either that no decoder is registered or that the decoder could not read the bytes.
  return d ? (*d)(name, bytes) : nullptr;
}

}  // namespace engine
