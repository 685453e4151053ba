#pragma once
// The scene loader's asset resolver: a scene file's reference to a sprite,
// texture, material, font, text, clip, skeleton or animator is looked up
// among the built-in resources (a resource path, or "atlas/name" for an
// entry of a built-in atlas), then in the bundles the bundle cache has
// delivered and someone still holds, by the whole reference and by its
// last segment. A reference found nowhere is logged once per kind and
// reference and gets the built-in default of its kind: an empty picture
// named after it (drawn as a placeholder), the default material, an empty
// font, text or clip; skeletons, animators, atlases and templates have no
// default and keep only their reference text.

#include <memory>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

class SceneAssets {
public:
  // Makes resolve() the scene loader's resolver.
  static void install();
  static std::shared_ptr<Asset> resolve(AssetKind kind, std::string_view reference);
  // Forgets which misses were logged.
  static void reset();
};

}  // namespace engine
