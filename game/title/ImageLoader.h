#pragma once
// The standard completion handlers that screens pass to TextureLoader
// requests, pictures from the image server by name, and the few built-in
// pictures many screens share (the gray material, the digit sprites).
//
// Every handler first lowers TextureLoader::reqCount by one, also when its
// target has gone meanwhile, so widgets destroyed during a load never hold
// up the page overlay; it then puts the delivered asset on the target.
// Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/OrderedMap.h"
#include "title/LoadTarget.h"

namespace engine {
class RawImage;
}

class ImageLoader {
public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;
  using MaterialPtr = std::shared_ptr<const engine::Material>;
  // Targets of procSprTexture and procSprDictTexture: containers the screen
  // keeps in a shared_ptr and hands in as the request's target.
  using SpriteList = std::vector<SpritePtr>;
  using SpriteDict = engine::OrderedMap<std::string, SpritePtr>;

  // --- Completion handlers for TextureLoader requests ---
  // Raw image: sets the texture (also none) and enables the widget.
  static void procImgMain(TexturePtr texture, const LoadTarget& target);
  static void procImgMainInRelation(TexturePtr texture, const LoadTarget& target);
  // Image: a sprite of the whole texture, pivot at the centre; enables it.
  static void procImg(TexturePtr texture, const LoadTarget& target);
  // Sprite renderer: the same sprite, without enabling.
  static void procTexture2Sprite(TexturePtr texture, const LoadTarget& target);
  // SpriteList: appends the sprite.
  static void procSprTexture(TexturePtr texture, const LoadTarget& target);
  // SpriteDict: adds the sprite under the texture's name unless present.
  static void procSprDictTexture(TexturePtr texture, const LoadTarget& target);
  // Preloading: the asset only lands in the loader's cache.
  static void procImgLoadOnly(TexturePtr texture, const LoadTarget& target);
  // Skeleton graphic: data, looping, re-initialised, shown, and the first
  // material of the data's first atlas when it has one.
  static void procArmySpineUI(SkeletonPtr skeleton, const LoadTarget& target);
  static void procArmySpineUIInRelation(SkeletonPtr skeleton, const LoadTarget& target);
  // Skeleton graphic with data and material: looping "basic" / "idle".
  static void procCharSpine(SkeletonPtr skeleton, MaterialPtr material, const LoadTarget& target);
  static void procCharSpineLeader(SkeletonPtr skeleton, MaterialPtr material,
                                  const LoadTarget& target);
  static void procCharSpineLeaderInLord(SkeletonPtr skeleton, MaterialPtr material,
                                        const LoadTarget& target);

  // --- Pictures from the image server ---
  // What the web-image request gives back: ok with the picture, or failed.
  struct WebImageAnswer {
    bool ok { false };
    TexturePtr image;
  };
  using WebImageCallback = std::function<void(TexturePtr)>;

  // Shows the named server picture on the raw image (cached by name).
  static void LoadTextureWeb(const std::string& name, engine::RawImage* widget);
  // Passes the named server picture, or none, to the callback. Leaves
  // reqCount alone.
  static void LoadTextureWebSet(const std::string& name, WebImageCallback onLoaded);
  static void webImageLoaded(const WebImageAnswer& answer, const LoadTarget& widget,
                             const std::string& name);
  static void webImageLoadedTexture(const WebImageAnswer& answer, const WebImageCallback& onLoaded,
                                    const std::string& name);
  // Lowers reqCount; a gone target: nothing more; no texture: disables the
  // widget; else sets it and enables the widget.
  static void applyWebImage(TexturePtr texture, const LoadTarget& widget);
  // "/images/" + locale + "/" + name: a path on the image server.
  static std::string webImagePath(const std::string& name);

  // Hook slot of the request queue: fetches the image base address + path
  // beside the queue and answers once. Empty: every web picture fails.
  static std::function<void(const std::string& path, std::function<void(const WebImageAnswer&)>)>
      requestWebHook;

  // --- Built-in look-ups, each cached under its full path (none included) ---
  static SpritePtr LoadSprite(const std::string& mainPath, const std::string& path,
                              const std::string& name);
  static SpritePtr LoadSprite(const std::string& path, const std::string& name);
  // These two lower reqCount by one first.
  static SkeletonPtr LoadSpineObjMain(const std::string& mainPath, const std::string& name);
  static MaterialPtr LoadSpinematerialObjMain(const std::string& mainPath, const std::string& name);
  static SkeletonPtr LoadSpineObj(const std::string& mainPath, const std::string& name);
  static MaterialPtr LoadSpinematerialObj(const std::string& mainPath, const std::string& name);
  static SkeletonPtr LoadSpineObjSd(const std::string& mainPath, const std::string& name);

  // Empties the caches and loads the gray material and the digit sprites.
  static void init();
  // Kept for the callers; the caches live for the run.
  static void ClearCache() {}
  static void viewDigitValue(const std::vector<SpritePtr>& /*digits*/, int /*number*/) {}

  // Back to the start of a run (tests).
  static void reset();

  // --- State ---
  static std::unordered_map<std::string, TexturePtr> _web_images;
  static std::unordered_map<std::string, SpritePtr> _images;
  static std::unordered_map<std::string, SkeletonPtr> _spine_obj;
  static std::unordered_map<std::string, MaterialPtr> _spine_material_obj;
  static MaterialPtr grayMaterial;
  // 0-9 the digits, 10 the sign drawn before a number, 11 its decimal point.
  static std::array<SpritePtr, 12> numSprite;
  static std::array<SpritePtr, 10> vipNumSprite;
  // The shared star of each card grade 1 to 5 (built-in pictures
  // "UI/Star/star1" to "UI/Star/star5").
  static SpritePtr star1, star2, star3, star4, star5;
  // The star of a grade; none outside 1 to 5.
  static SpritePtr starOf(int grade);
};
