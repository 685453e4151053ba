#pragma once
// Built-in resources: assets shipped with the client under one root folder
// (assets/resources in the source tree unless set), loaded synchronously by a
// case-sensitive path without extension and a kind, e.g. ("UI/COMMON/GrayMaterial",
// Material) or ("Sound/bgm/title", AudioClip).
//
// Each kind is stored in files with the extensions below, tried in order:
//   texture, sprite  .png .jpg .jpeg   (sprite: optional "<path>.sprite.json"
//                                       with "rect", "pivot", "pixelsPerUnit")
//   text             .txt .xml .json .bytes
//   audio            .wav .ogg .mp3    (length from a WAV header, else
//                                       "<path>.clip.json" {"length": s}, else 0)
//   material .mat.json   font .font.json   skeleton .skel.json
//   atlas .atlas.json    template .prefab.json   animator .anim.json
//
// Kinds owned by other modules (skeleton data, templates, animators) decode
// through AssetDecoders; with no decoder registered the load gives null and a
// log line. A missing resource gives null and nothing else: callers decide.
// Main thread only.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// The sprites of one atlas file, each under its own name (unique in the atlas).
class SpriteAtlas : public Asset {
 public:
  SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
      : Asset(std::move(name)), m_sprites(std::move(sprites)) {}
  AssetKind kind() const override { return AssetKind::SpriteAtlas; }
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return m_sprites; }
  std::shared_ptr<Sprite> find(std::string_view name) const;

 private:
  std::vector<std::shared_ptr<Sprite>> m_sprites;
};

class Resources {
 public:
  static std::filesystem::path root();
  // Also empties the cache, since cached assets came from the old root.
  static void setRoot(std::filesystem::path root);

  // The asset, loaded once and then served from the cache; null when missing,
  // unreadable or not of that kind.
  static std::shared_ptr<Asset> load(std::string_view path, AssetKind kind);
  static bool exists(std::string_view path, AssetKind kind);

  static std::shared_ptr<Texture> texture(std::string_view path);
  static std::shared_ptr<Sprite> sprite(std::string_view path);
  static std::shared_ptr<TextAsset> text(std::string_view path);
  static std::shared_ptr<AudioClip> clip(std::string_view path);
  static std::shared_ptr<Material> material(std::string_view path);
  static std::shared_ptr<SpriteAtlas> atlas(std::string_view path);

  // Every sprite at the path: an atlas's sprites in file order, else the
  // picture there as one sprite, else none.
  static std::vector<std::shared_ptr<Sprite>> loadAllSprites(std::string_view path);

  static const std::vector<std::string>& extensions(AssetKind kind);

  static void clearCache();
  // Drops cached assets that nothing outside the cache holds any more;
  // returns how many went.
  static std::size_t unloadUnused();
};

}  // namespace engine
