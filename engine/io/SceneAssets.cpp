#include "engine/io/SceneAssets.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

std::set<std::pair<AssetKind, std::string>>& logged() {
  static std::set<std::pair<AssetKind, std::string>> keys;
  return keys;
}

// For a sprite "UI/icons/sword" the picture of that path is tried first, then the entry "sword" in
// the atlas "UI/icons".
std::shared_ptr<Asset> fromResources(AssetKind kind, std::string_view ref) {
  if (auto found = Resources::load(ref, kind)) return found;
  if (kind != AssetKind::Sprite) return nullptr;
  const std::size_t slash = ref.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  if (auto atlas = Resources::atlas(ref.substr(0, slash)))
    if (auto sprite = atlas->find(std::string(ref.substr(slash + 1)))) return sprite;
  return nullptr;
}

std::shared_ptr<Asset> fromBundles(AssetKind kind, std::string_view ref) {
  const BundleCache* cache = BundleCache::current();
  if (!cache) return nullptr;
  const std::size_t slash = ref.rfind('/');
  const std::string whole(ref);
  const std::string last(slash == std::string_view::npos ? ref : ref.substr(slash + 1));
  // Both names are tried in one bundle before the next, so a match by last segment in an earlier
  // bundle beats a whole match in a later one.
  for (const auto& bundle : cache->deliveredBundles()) {
    for (const std::string& name : { whole, last })
      if (bundle->contains(name, kind))
        if (auto found = bundle->loadAsset(name, kind)) return found;
  }
  return nullptr;
}

std::shared_ptr<Asset> builtInDefault(AssetKind kind, std::string_view ref) {
  const std::string name(ref);
  switch (kind) {
  case AssetKind::Texture:
    // Zero by zero, so the picture has a name but no pixels.
    return std::make_shared<Texture>(name, 0, 0, PixelFormat::RGBA32);
  case AssetKind::Sprite:
    return std::make_shared<Sprite>(
        name, std::make_shared<Texture>(name, 0, 0, PixelFormat::RGBA32), Rect {});
  case AssetKind::Material:
    return std::make_shared<Material>(name);
  case AssetKind::Font:
    return std::make_shared<Font>(name);
  case AssetKind::Text:
    return std::make_shared<TextAsset>(name, std::string());
  case AssetKind::AudioClip:
    return std::make_shared<AudioClip>(name, 0.0f);
  default:
    return nullptr;
  }
}

}  // namespace

void SceneAssets::install() {
  SceneLoader::setAssetResolver(&SceneAssets::resolve);
}

std::shared_ptr<Asset> SceneAssets::resolve(AssetKind kind, std::string_view reference) {
  if (reference.empty()) return nullptr;
  if (auto found = fromResources(kind, reference)) return found;
  if (auto found = fromBundles(kind, reference)) return found;
  // emplace reports true only for a pair not yet in the set, which limits the warning to the first
  // miss.
  if (logged().emplace(kind, std::string(reference)).second)
    Console::warning(std::string("scene asset: no ") + toString(kind) + " '" +
                     std::string(reference) + "'; the built-in default is used");
  return builtInDefault(kind, reference);
}

void SceneAssets::reset() {
  logged().clear();
}

}  // namespace engine
