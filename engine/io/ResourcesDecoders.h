#pragma once
// Decoders for the kinds of plain data the loaders read themselves (pictures,
// sprites, texts, clips, materials, fonts), shared by the built-in resources
// and the asset bundles through the AssetDecoders registry. Kinds owned by
// other modules (skeleton data, templates, animators) register elsewhere.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

// Registers the decoders above for every such kind that has none yet, so a
// module (or a test) that registered its own first keeps it. Cheap to repeat.
void registerBuiltInDecoders();

// Length in seconds of a PCM WAV from its header; none if the bytes are not one.
std::optional<float> wavLength(std::span<const std::uint8_t> bytes);

// Runs the registered decoder of the kind, catching anything a decoder throws,
// and returns the asset only when it really is of that kind.
std::shared_ptr<Asset> decodeAsset(AssetKind kind, std::string_view name,
                                   std::span<const std::uint8_t> bytes);

// The kind named by its toString() text ("texture", "audio"...).
std::optional<AssetKind> assetKindFromString(std::string_view text);

}  // namespace engine
