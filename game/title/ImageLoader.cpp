/*
 * Puts loaded pictures and skeletons into widgets, sprite lists and dictionaries, and keeps
 * built-in and web assets in static caches. The completion handlers lower TextureLoader's pending
 * counters first and look at the target afterwards, so a load counts as finished even when its
 * target is gone. Web pictures go from the cache or the request hook to a widget or a callback,
 * while built-in look-ups return their asset directly. init fills the fixed sprites and empties
 * the caches; before it runs, the star and number sprites are null.
 */
#include "title/ImageLoader.h"

#include <utility>

#include "engine/anim/AnimModule.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/io/ImageDecoder.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteRenderer.h"
#include "protocol/Setting.h"
#include "shell/Log.h"
#include "title/TextureLoader.h"

// Keyed by the plain picture name, not by the locale path built from it. init and reset empty it.
std::unordered_map<std::string, ImageLoader::TexturePtr> ImageLoader::_web_images;
std::unordered_map<std::string, ImageLoader::SpritePtr> ImageLoader::_images;
std::unordered_map<std::string, ImageLoader::SkeletonPtr> ImageLoader::_spine_obj;
std::unordered_map<std::string, ImageLoader::MaterialPtr> ImageLoader::_spine_material_obj;
ImageLoader::MaterialPtr ImageLoader::grayMaterial;
ImageLoader::SpritePtr ImageLoader::star1;
ImageLoader::SpritePtr ImageLoader::star2;
ImageLoader::SpritePtr ImageLoader::star3;
ImageLoader::SpritePtr ImageLoader::star4;
ImageLoader::SpritePtr ImageLoader::star5;
std::array<ImageLoader::SpritePtr, 12> ImageLoader::numSprite;
std::array<ImageLoader::SpritePtr, 10> ImageLoader::vipNumSprite;
std::function<void(const std::string&, std::function<void(const ImageLoader::WebImageAnswer&)>)>
    ImageLoader::requestWebHook;

namespace {

ImageLoader::SpritePtr wholeSprite(const ImageLoader::TexturePtr& texture) {
  return texture ? engine::makeSprite(texture) : nullptr;
}

// The sprite every texture handler makes; none without a texture.
template <class Target>
Target* textureTarget(const ImageLoader::TexturePtr& texture, const LoadTarget& target) {
  // Lowered before the null checks, so a failed load or a vanished widget does not leave the
  // counter waiting.
  --TextureLoader::reqCount;
  if (!texture) return nullptr;
  return target.get<Target>();
}

// Sets the data, loop and starting animation before initialize() and activates the object last. A
// null material leaves the widget with the one it has.
void showSkeleton(engine::SkeletonGraphic& graphic, const ImageLoader::SkeletonPtr& skeleton,
                  const ImageLoader::MaterialPtr& material, const char* startingAnimation) {
  graphic.setSkeletonData(skeleton);
  if (material) graphic.setMaterial(material);
  graphic.setStartingLoop(true);
  graphic.setStartingAnimation(startingAnimation);
  graphic.initialize();
  if (graphic.object()) graphic.object()->setActive(true);
}

// Looks in the cache, then lets checkKeys refuse the path, then loads. A null result is cached
// too, so a path without an asset is looked up once and answers null until the cache is cleared. A
// refused path is not stored and is checked again next time.
template <class Cache, class Load>
typename Cache::mapped_type cachedLookup(Cache& cache, const std::string& path, Load load) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!TextureLoader::checkKeys("ImageLoader", { path })) return nullptr;
  auto found = load(path);
  cache.emplace(path, found);
  return found;
}

ImageLoader::SkeletonPtr builtInSkeleton(const std::string& path) {
  return cachedLookup(ImageLoader::_spine_obj, path, [](const std::string& p) {
    // An asset of another type casts to null, which is then cached like a missing one.
    return std::dynamic_pointer_cast<const engine::SkeletonData>(
        engine::Resources::load(p, engine::AssetKind::SkeletonData));
  });
}

ImageLoader::MaterialPtr builtInMaterial(const std::string& path) {
  return cachedLookup(ImageLoader::_spine_material_obj, path, [](const std::string& p) {
    return ImageLoader::MaterialPtr(engine::Resources::material(p));
  });
}

ImageLoader::SpritePtr builtInSprite(const std::string& path) {
  return cachedLookup(ImageLoader::_images, path, [](const std::string& p) {
    return ImageLoader::SpritePtr(engine::Resources::sprite(p));
  });
}

// Calls onAnswer at once with an empty answer when there is nothing to ask or no service to ask.
// The callback can therefore run before this function returns, and callers must be ready for that.
void requestWeb(const std::string& name,
                std::function<void(const ImageLoader::WebImageAnswer&)> onAnswer) {
  // A name that ends in its folder ("/payment/" for a product without a
  // picture) names no picture: it is not asked for, and shows none.
  if (name.empty() || name.back() == '/') {
    onAnswer({});
    return;
  }
  if (!ImageLoader::requestWebHook) {
    Log::w("##ImageLoader no web image service : " + name);
    onAnswer({});
    return;
  }
  ImageLoader::requestWebHook(ImageLoader::webImagePath(name), std::move(onAnswer));
}

// Keeps a picture that arrived; the first one for a name stays.
ImageLoader::TexturePtr takeAnswer(const ImageLoader::WebImageAnswer& answer,
                                   const std::string& name) {
  if (!answer.ok || !answer.image) return nullptr;
  // With two requests for one name under way, the first answer fills the cache and the second
  // leaves it alone, yet each caller still gets the image from its own answer.
  ImageLoader::_web_images.try_emplace(name, answer.image);
  return answer.image;
}

}  // namespace

// --- Completion handlers ---

void ImageLoader::procImgMain(TexturePtr texture, const LoadTarget& target) {
  --TextureLoader::reqCount;
  auto* raw = target.get<engine::RawImage>();
  if (!raw) return;
  raw->setTexture(std::move(texture));
  raw->setEnabled(true);
}

// One finished load lowers two counters: reqCountInRelation here and reqCount inside procImgMain.
void ImageLoader::procImgMainInRelation(TexturePtr texture, const LoadTarget& target) {
  --TextureLoader::reqCountInRelation;
  procImgMain(std::move(texture), target);
}

// Without a texture the widget keeps its present sprite and enabled state.
void ImageLoader::procImg(TexturePtr texture, const LoadTarget& target) {
  auto* image = textureTarget<engine::Image>(texture, target);
  if (!image) return;
  image->setSprite(wholeSprite(texture));
  image->setEnabled(true);
}

// Changes the sprite alone; whether the renderer is enabled stays with its owner.
void ImageLoader::procTexture2Sprite(TexturePtr texture, const LoadTarget& target) {
  auto* renderer = textureTarget<engine::SpriteRenderer>(texture, target);
  if (!renderer) return;
  renderer->setSprite(wholeSprite(texture));
}

void ImageLoader::procSprTexture(TexturePtr texture, const LoadTarget& target) {
  --TextureLoader::reqCount;
  auto list = target.get<SpriteList>();
  if (!texture || !list) return;
  // Sprites are appended as loads finish, and a failed load leaves no gap: three requests with one
  // failure give two entries. A position in the list therefore does not identify a request.
  list->push_back(wholeSprite(texture));
}

void ImageLoader::procSprDictTexture(TexturePtr texture, const LoadTarget& target) {
  --TextureLoader::reqCount;
  auto dict = target.get<SpriteDict>();
  if (!texture || !dict) return;
  // The key is the texture's own name. The first sprite under a name stays, and a later texture
  // with the same name is dropped before a sprite is made for it.
  if (dict->contains(texture->name())) return;
  dict->insert(texture->name(), wholeSprite(texture));
}

// For loads made ahead of use: the counter is lowered and the texture is not kept here.
void ImageLoader::procImgLoadOnly(TexturePtr /*texture*/, const LoadTarget& /*target*/) {
  --TextureLoader::reqCount;
}

void ImageLoader::procArmySpineUI(SkeletonPtr skeleton, const LoadTarget& target) {
  --TextureLoader::reqCount;
  auto* graphic = target.get<engine::SkeletonGraphic>();
  if (!graphic) return;
  // The widget keeps the starting animation the scene gave it.
  graphic->setSkeletonData(skeleton);
  graphic->setStartingLoop(true);
  graphic->initialize();
  if (graphic->object()) graphic->object()->setActive(true);
  // The material comes from the skeleton itself, unlike the procCharSpine handlers, which are
  // given one. A null skeleton has none to offer, so the widget's material stays.
  if (skeleton)
    if (auto material = skeleton->firstMaterial()) graphic->setMaterial(material);
}

void ImageLoader::procArmySpineUIInRelation(SkeletonPtr skeleton, const LoadTarget& target) {
  --TextureLoader::reqCountInRelation;
  procArmySpineUI(std::move(skeleton), target);
}

// Differs from procCharSpineLeader in the starting animation alone: "basic" here, "idle" there.
// The name has to exist in the skeleton data.
void ImageLoader::procCharSpine(SkeletonPtr skeleton, MaterialPtr material,
                                const LoadTarget& target) {
  --TextureLoader::reqCount;
  if (auto* graphic = target.get<engine::SkeletonGraphic>())
    showSkeleton(*graphic, skeleton, material, "basic");
}

void ImageLoader::procCharSpineLeader(SkeletonPtr skeleton, MaterialPtr material,
                                      const LoadTarget& target) {
  --TextureLoader::reqCount;
  if (auto* graphic = target.get<engine::SkeletonGraphic>())
    showSkeleton(*graphic, skeleton, material, "idle");
}

void ImageLoader::procCharSpineLeaderInLord(SkeletonPtr skeleton, MaterialPtr material,
                                            const LoadTarget& target) {
  // Set before the widget is looked up, so code waiting on the flag goes on even when the widget
  // no longer exists. reqCount is lowered once, in procCharSpineLeader.
  TextureLoader::completeLoadLord = true;
  procCharSpineLeader(std::move(skeleton), std::move(material), target);
}

// --- Web pictures ---

std::string ImageLoader::webImagePath(const std::string& name) {
  // With locale "en", "a.png" becomes "/images/en/a.png". The locale is read when the request is
  // made.
  return "/images/" + Setting::locale + "/" + name;
}

void ImageLoader::LoadTextureWeb(const std::string& name, engine::RawImage* widget) {
  // The answer may come long after this call, so the request carries a LoadTarget instead of the
  // bare pointer, and applyWebImage tests what it yields before use.
  LoadTarget target(widget);
  if (auto it = _web_images.find(name); it != _web_images.end()) {
    applyWebImage(it->second, target);
    return;
  }
  requestWeb(
      name, [target, name](const WebImageAnswer& answer) { webImageLoaded(answer, target, name); });
}

// Unlike LoadTextureWeb, this route never touches reqCount. The callback runs immediately for a
// cached picture, and gets null when no picture arrived.
void ImageLoader::LoadTextureWebSet(const std::string& name, WebImageCallback onLoaded) {
  if (auto it = _web_images.find(name); it != _web_images.end()) {
    if (onLoaded) onLoaded(it->second);
    return;
  }
  requestWeb(name, [onLoaded = std::move(onLoaded), name](const WebImageAnswer& answer) {
    webImageLoadedTexture(answer, onLoaded, name);
  });
}

void ImageLoader::webImageLoaded(const WebImageAnswer& answer, const LoadTarget& widget,
                                 const std::string& name) {
  applyWebImage(takeAnswer(answer, name), widget);
}

void ImageLoader::webImageLoadedTexture(const WebImageAnswer& answer,
                                        const WebImageCallback& onLoaded, const std::string& name) {
  TexturePtr texture = takeAnswer(answer, name);
  if (onLoaded) onLoaded(texture);
}

// Shared end of cached and requested pictures, so a LoadTextureWeb call lowers reqCount once on
// either route. Without a picture the widget is disabled, which keeps it from showing an earlier
// one.
void ImageLoader::applyWebImage(TexturePtr texture, const LoadTarget& widget) {
  --TextureLoader::reqCount;
  auto* raw = widget.get<engine::RawImage>();
  if (!raw) return;
  if (!texture) {
    raw->setEnabled(false);
    return;
  }
  raw->setTexture(std::move(texture));
  raw->setEnabled(true);
}

// --- Built-in look-ups ---

ImageLoader::SpritePtr ImageLoader::LoadSprite(const std::string& mainPath, const std::string& path,
                                               const std::string& name) {
  // There is no separator between mainPath and path, so mainPath must bring its own: "UI/", "Star"
  // and "star1" give "UI/Star/star1".
  return builtInSprite(mainPath + path + "/" + name);
}

ImageLoader::SpritePtr ImageLoader::LoadSprite(const std::string& path, const std::string& name) {
  // Here path must end in "/" itself, since the name is appended directly.
  return builtInSprite(path + name);
}

ImageLoader::SkeletonPtr ImageLoader::LoadSpineObjMain(const std::string& mainPath,
                                                       const std::string& name) {
  // Lowered on every call, also for a cached or missing skeleton. Fetching a skeleton and its
  // material through the two Main look-ups lowers reqCount by two.
  --TextureLoader::reqCount;
  return builtInSkeleton(mainPath + "/" + name + "/" + name + "_SkeletonData");
}

ImageLoader::MaterialPtr ImageLoader::LoadSpinematerialObjMain(const std::string& mainPath,
                                                               const std::string& name) {
  --TextureLoader::reqCount;
  return builtInMaterial(mainPath + "/" + name + "/" + name + "_Material");
}

ImageLoader::SkeletonPtr ImageLoader::LoadSpineObj(const std::string& mainPath,
                                                   const std::string& name) {
  // Leaves reqCount alone, unlike LoadSpineObjMain. "Spine" and "c01" give
  // "Spine/c01_full/export/c01_full_SkeletonData".
  return builtInSkeleton(mainPath + "/" + name + "_full/export/" + name + "_full_SkeletonData");
}

ImageLoader::MaterialPtr ImageLoader::LoadSpinematerialObj(const std::string& mainPath,
                                                           const std::string& name) {
  return builtInMaterial(mainPath + "/" + name + "_full/export/" + name + "_full_Material");
}

ImageLoader::SkeletonPtr ImageLoader::LoadSpineObjSd(const std::string& mainPath,
                                                     const std::string& name) {
  // No suffix is added, so name must be the complete asset name.
  return builtInSkeleton(mainPath + "/" + name);
}

// --- Set-up ---

void ImageLoader::init() {
  // Registers the decoders when none handles skeleton data yet, so a repeated init does not
  // register them twice. It has to come before the first skeleton look-up, whose null result would
  // otherwise be cached.
  if (!engine::AssetDecoders::find(engine::AssetKind::SkeletonData))
    engine::AnimModule::registerDecoders();
  // Clearing also forgets cached nulls, so paths that failed earlier are tried again.
  _images.clear();
  _spine_obj.clear();
  _spine_material_obj.clear();
  _web_images.clear();
  grayMaterial = engine::Resources::material("UI/COMMON/GrayMaterial");
  // The index is the file name: numSprite[7] holds "UI/Image/7". These sprites are loaded directly
  // and do not enter _images.
  for (std::size_t i = 0; i < numSprite.size(); ++i)
    numSprite[i] = engine::Resources::sprite("UI/Image/" + std::to_string(i));
  for (std::size_t i = 0; i < vipNumSprite.size(); ++i)
    vipNumSprite[i] = engine::Resources::sprite("UI/vip/" + std::to_string(i));
  star1 = engine::Resources::sprite("UI/Star/star1");
  star2 = engine::Resources::sprite("UI/Star/star2");
  star3 = engine::Resources::sprite("UI/Star/star3");
  star4 = engine::Resources::sprite("UI/Star/star4");
  star5 = engine::Resources::sprite("UI/Star/star5");
}

// Grades outside 1 to 5 give null, so callers need a null check.
ImageLoader::SpritePtr ImageLoader::starOf(int grade) {
  switch (grade) {
    case 1: return star1;
    case 2: return star2;
    case 3: return star3;
    case 4: return star4;
    case 5: return star5;
    default: return nullptr;
  }
}

void ImageLoader::reset() {
  _images.clear();
  _spine_obj.clear();
  _spine_material_obj.clear();
  _web_images.clear();
  grayMaterial = nullptr;
  numSprite = {};
  vipNumSprite = {};
  star1 = star2 = star3 = star4 = star5 = nullptr;
  // init leaves this hook alone, but reset drops it: until it is set again, uncached web pictures
  // are answered as missing.
  requestWebHook = nullptr;
}
