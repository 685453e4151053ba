/*
 * Turns a path and a kind into a shared asset: the path is checked, the cache is asked, and only
 * then is the disk searched under the root. A non-null result is cached under kind and path, while
 * a failed load is not remembered and is tried again at the next call. A sprite is built on the
 * texture loaded for the same path, atlases and pictures are read here, and the other kinds pass
 * through decodeAsset. The root and the cache sit in one shared state without a lock, and changing
 * the root empties the cache.
 */
#include "engine/io/Resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <utility>

#include "engine/core/Console.h"
#include "engine/io/AtlasDescription.h"
#include "engine/io/Files.h"
#include "engine/io/ImageDecoder.h"
#include "engine/io/Json.h"
#include "engine/io/ResourcesDecoders.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path defaultRoot() {
  // <source tree>/assets/resources
  return fs::path(ENGINE_RESOURCES_DIR);
}

struct State {
  fs::path root { defaultRoot() };
  // Looked up by a path's view: a cached asset is found without a copy of
  // its path.
  struct KeyLess {
    using is_transparent = void;
    // One template serves both the stored keys, which own their string, and the look-up keys,
    // which hold only a view of it.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      // Kind comes first, so the same path can be cached once as a texture and once as a sprite.
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::map<std::pair<AssetKind, std::string>, std::shared_ptr<Asset>, KeyLess> cache;
};

// Built at the first call, so the default root is set before anything reads it, even from another
// file's static initialiser.
State& state() {
  static State s;
  return s;
}

// Paths stay inside the root: no absolute paths, no "." or ".." segments.
bool validPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    // Steps past the slash. "a//b" gives "a" and then an empty segment, which is refused; after
    // the last segment start is size + 1 and the loop ends.
    start = end + 1;
  }
  // A backslash separates folders on some platforms and a zero byte ends a name in system calls,
  // so either could make the file opened differ from the path checked above.
  return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::string lastSegment(std::string_view path) {
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The extension is appended rather than replaced, so a path with a dot in it keeps its whole name.
// The first extension that fits wins: with both "x.png" and "x.jpg" there, the png is used.
std::optional<fs::path> findFile(std::string_view path, AssetKind kind) {
  for (const auto& ext : Resources::extensions(kind)) {
    fs::path file = state().root / (std::string(path) + ext);
    // With an error code a failed query counts as "not there" instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

// A sidecar is optional; one that is there but unreadable is reported, since
// someone meant it to say something.
std::optional<json> readSidecar(std::string_view path, std::string_view suffix) {
  fs::path file = state().root / (std::string(path) + std::string(suffix));
  if (!files::exists(file)) return std::nullopt;
  auto text = files::readText(file);
  // A failed read, too deep nesting, a syntax error (a discarded value, as exceptions are turned
  // off) and a root that is not an object all end in the one test below.
  auto doc = text && jsonNestingWithin(*text) ? json::parse(*text, nullptr, false) : json();
  if (!doc.is_object()) {
    Console::warning("ignoring unreadable " + file.string());
    return std::nullopt;
  }
  return doc;
}

// A value of the wrong type counts as absent, here and in the two readers below, so the caller's
// default applies without a log line.
std::optional<float> number(const json& doc, std::string_view key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) return std::nullopt;
  return it->get<float>();
}

std::optional<Vec2> pair(const json& doc, std::string_view key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    return std::nullopt;
  return Vec2 { (*it)[0].get<float>(), (*it)[1].get<float>() };
}

// The four numbers are taken in the order of Rect's own fields; one that is not a number voids the
// whole rectangle.
std::optional<Rect> rect(const json& doc, std::string_view key) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() != 4) return std::nullopt;
  for (const auto& v : *it)
    if (!v.is_number()) return std::nullopt;
  return Rect { (*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                (*it)[3].get<float>() };
}

// Sprite settings shared by sidecars and atlas entries; absent keys keep the
// whole texture, a centred pivot and 100 pixels per unit.
std::shared_ptr<Sprite> spriteFrom(const std::shared_ptr<Texture>& texture, const json& doc,
                                   std::string name) {
  // The texture is dereferenced at once, so the caller must have ruled out null.
  Rect whole { 0, 0, float(texture->width()), float(texture->height()) };
  return makeSprite(texture, rect(doc, "rect").value_or(whole),
                    pair(doc, "pivot").value_or(Vec2 { 0.5f, 0.5f }),
                    number(doc, "pixelsPerUnit").value_or(100.0f), std::move(name));
}

std::shared_ptr<Asset> loadSprite(std::string_view path) {
  // Loading through Resources puts the texture in the cache as an entry of its own, shared by the
  // sprite and by later texture loads of this path.
  auto texture = Resources::texture(path);
  if (!texture) return nullptr;
  auto sidecar = readSidecar(path, ".sprite.json");
  // Without a sidecar an empty object stands in, so each setting falls back to its default.
  auto sprite = spriteFrom(texture, sidecar.value_or(json::object()), lastSegment(path));
  if (!sprite) Console::warning("bad sprite settings for '" + std::string(path) + "'");
  return sprite;
}

bool findByName(const std::vector<std::shared_ptr<Sprite>>& sprites, std::string_view name) {
  for (const auto& s : sprites)
    if (s->name() == name) return true;
  return false;
}

// Builds the atlas in file order. A bad description or picture fails the whole load, while a bad
// entry costs only that entry.
std::shared_ptr<Asset> loadAtlas(std::string_view path, const fs::path& file) {
  auto text = files::readText(file);
  if (text && !jsonNestingWithin(*text)) {
    Console::warning("atlas file " + file.string() + " nests deeper than " +
                     std::to_string(kMaxJsonNesting) + " levels");
    return nullptr;
  }
  // Only what the look-ups need is kept: no tree of the description.
  const auto doc = text ? AtlasDescription::parse(*text) : std::nullopt;
  // Text that could not be read also arrives here, as an empty doc.
  if (!doc || !doc->textureIsText || !doc->spritesIsList) {
    Console::warning("bad atlas file " + file.string());
    return nullptr;
  }
  // The picture is named relative to the atlas file's folder, with its extension. It is not loaded
  // through Resources::load, so it gets no cache entry of its own.
  fs::path picture = file.parent_path() / doc->texture;
  auto bytes = files::readBytes(picture);
  auto decoded = bytes ? ImageDecoder::decodeOnUse(picture.filename().string(), std::move(*bytes))
                       : ImageDecodeResult { nullptr, "missing " + picture.string() };
  if (!decoded.texture) {
    Console::warning("atlas '" + std::string(path) + "': " + decoded.error);
    return nullptr;
  }

  const std::shared_ptr<Texture>& texture = decoded.texture;
  const Rect whole { 0, 0, float(texture->width()), float(texture->height()) };
  std::vector<std::shared_ptr<Sprite>> sprites;
  sprites.reserve(doc->entries.size());
  std::size_t at = 0;
  for (const AtlasDescription::Entry& entry : doc->entries) {
    // An entry must name itself and say where it lies in the picture.
    std::shared_ptr<Sprite> sprite;
    // A rect that is given but yields no value falls back to the whole picture; an entry without
    // any rect is skipped.
    if (entry.isObject && entry.hasRect && entry.nameIsText && !entry.name.empty())
      sprite =
          makeSprite(texture, entry.rect.value_or(whole), entry.pivot.value_or(Vec2 { 0.5f, 0.5f }),
                     entry.pixelsPerUnit.value_or(100.0f), entry.name);
    // The first of two equal names wins, which keeps names unique for SpriteAtlas::find. For
    // entries a, a, b the atlas holds a and b, and the log names sprite 1.
    if (sprite && !findByName(sprites, sprite->name())) {
      sprites.push_back(std::move(sprite));
    } else {
      const std::string label = entry.nameIsText ? "\"" + entry.name + "\""
                                : entry.isObject ? std::string("object")
                                                 : entry.kind;
      Console::warning("atlas '" + std::string(path) + "': skipping sprite " + std::to_string(at) +
                       " (" + label + ")");
    }
    // Counts skipped entries too, so the logged number is the zero-based place in the file.
    ++at;
  }
  return std::make_shared<SpriteAtlas>(lastSegment(path), std::move(sprites));
}

// A length found by the decoder wins; the sidecar is read only when it is zero. A null or foreign
// asset gives null, and a sidecar length of zero or less leaves the clip as it was.
std::shared_ptr<Asset> loadClip(std::string_view path, std::shared_ptr<Asset> decoded) {
  auto clip = std::dynamic_pointer_cast<AudioClip>(decoded);
  if (!clip || clip->length() > 0) return clip;
  auto sidecar = readSidecar(path, ".clip.json");
  auto length = sidecar ? number(*sidecar, "length") : std::nullopt;
  if (!length || !(*length > 0)) return clip;
  return std::make_shared<AudioClip>(clip->name(), *length);
}

// A built-in picture is only measured here unless another decoder took its kind.
bool usesOwnPictureDecoder() {
  // Must come before the look-up, or a first load would find no decoder and take the slower way
  // round through decodeAsset.
  registerBuiltInDecoders();
  using Plain = std::shared_ptr<Asset> (*)(std::string_view, std::span<const std::uint8_t>);
  const AssetDecoder* decoder = AssetDecoders::find(AssetKind::Texture);
  // target() gives a pointer only when the stored callable has exactly this function pointer type,
  // so a lambda or functor gives null and counts as another decoder.
  const Plain* target = decoder ? decoder->target<Plain>() : nullptr;
  return target && *target == &ImageDecoder::decodeTextureAsset;
}

std::shared_ptr<Asset> loadUncached(std::string_view path, AssetKind kind) {
  // Sprites skip the file search, because the texture load inside loadSprite does it.
  if (kind == AssetKind::Sprite) return loadSprite(path);
  auto file = findFile(path, kind);
  if (!file) return nullptr;
  if (kind == AssetKind::SpriteAtlas) return loadAtlas(path, *file);
  auto bytes = files::readBytes(*file);
  if (!bytes) {
    Console::warning("cannot read " + file->string());
    return nullptr;
  }
  if (kind == AssetKind::Texture && usesOwnPictureDecoder()) {
    // Hands the bytes over by move, so they must not be used after this; decodeAsset further down
    // only views them.
    auto decoded = ImageDecoder::decodeOnUse(lastSegment(path), std::move(*bytes));
    if (!decoded.texture) {
      Console::warning(decoded.error);
      // Same wording as decodeAsset's warning, after the more exact reason from the image decoder.
      Console::warning("cannot decode '" + lastSegment(path) + "' as " + toString(kind));
    }
    return decoded.texture;
  }
  auto asset = decodeAsset(kind, lastSegment(path), *bytes);
  if (kind == AssetKind::AudioClip) return loadClip(path, std::move(asset));
  return asset;
}

template <class T>
std::shared_ptr<T> loadAs(std::string_view path, AssetKind kind) {
  return std::dynamic_pointer_cast<T>(Resources::load(path, kind));
}

}  // namespace

// Exact, case-sensitive match by linear scan; null when the name is not in the atlas.
std::shared_ptr<Sprite> SpriteAtlas::find(std::string_view name) const {
  for (const auto& s : m_sprites)
    if (s->name() == name) return s;
  return nullptr;
}

fs::path Resources::root() {
  return state().root;
}

// Only the cache's references are dropped: an asset from the old root lives on while a caller
// holds it.
void Resources::setRoot(fs::path root) {
  state().root = std::move(root);
  clearCache();
}

std::shared_ptr<Asset> Resources::load(std::string_view path, AssetKind kind) {
  if (!validPath(path)) {
    Console::warning("bad resource path '" + std::string(path) + "'");
    return nullptr;
  }
  auto& cache = state().cache;
  if (auto it = cache.find(std::pair { kind, path }); it != cache.end()) return it->second;
  // For a sprite this calls load again for the texture and adds to the same map, so no iterator
  // from before the call is used after it.
  auto asset = loadUncached(path, kind);
  if (asset) cache.emplace(std::pair { kind, std::string(path) }, asset);
  return asset;
}

// Says that a file is there, not that it decodes: load can still return null after a true here.
bool Resources::exists(std::string_view path, AssetKind kind) {
  if (!validPath(path)) return false;
  // What is loaded exists: asked again (an effect per skill cast), it is
  // answered without going to the disk.
  const auto& cache = state().cache;
  if (cache.find(std::pair { kind, path }) != cache.end()) return true;
  return findFile(path, kind).has_value();
}

std::shared_ptr<Texture> Resources::texture(std::string_view path) {
  return loadAs<Texture>(path, AssetKind::Texture);
}
std::shared_ptr<Sprite> Resources::sprite(std::string_view path) {
  return loadAs<Sprite>(path, AssetKind::Sprite);
}
std::shared_ptr<TextAsset> Resources::text(std::string_view path) {
  return loadAs<TextAsset>(path, AssetKind::Text);
}
std::shared_ptr<AudioClip> Resources::clip(std::string_view path) {
  return loadAs<AudioClip>(path, AssetKind::AudioClip);
}
std::shared_ptr<Material> Resources::material(std::string_view path) {
  return loadAs<Material>(path, AssetKind::Material);
}
std::shared_ptr<SpriteAtlas> Resources::atlas(std::string_view path) {
  return loadAs<SpriteAtlas>(path, AssetKind::SpriteAtlas);
}

std::vector<std::shared_ptr<Sprite>> Resources::loadAllSprites(std::string_view path) {
  if (exists(path, AssetKind::SpriteAtlas)) {
    auto found = atlas(path);
    // An atlas that is there but fails to load gives an empty list; a picture at the same path is
    // not tried instead.
    return found ? found->sprites() : std::vector<std::shared_ptr<Sprite>> {};
  }
  if (auto single = sprite(path)) return { single };
  return {};
}

// The order within each list is the order of preference in findFile. The lists are static, so the
// returned reference stays valid. Text includes ".json", so the text "x.mat" is read from
// "x.mat.json", the file that also holds the material "x".
const std::vector<std::string>& Resources::extensions(AssetKind kind) {
  static const std::vector<std::string> pictures { ".png", ".jpg", ".jpeg" };
  static const std::vector<std::string> texts { ".txt", ".xml", ".json", ".bytes" };
  static const std::vector<std::string> sounds { ".wav", ".ogg", ".mp3" };
  static const std::vector<std::string> skeleton { ".skel.json" }, material { ".mat.json" },
      atlas { ".atlas.json" }, prefab { ".prefab.json" }, font { ".font.json" },
      animator { ".anim.json" };
  switch (kind) {
    case AssetKind::Texture:
    case AssetKind::Sprite:
      return pictures;
    case AssetKind::Text:
      return texts;
    case AssetKind::AudioClip:
      return sounds;
    case AssetKind::SkeletonData:
      return skeleton;
    case AssetKind::Material:
      return material;
    case AssetKind::SpriteAtlas:
      return atlas;
    case AssetKind::Template:
      return prefab;
    case AssetKind::Font:
      return font;
    case AssetKind::Animator:
      return animator;
  }
  // A value outside the known kinds gets an empty list, so findFile finds nothing for it.
  static const std::vector<std::string> none;
  return none;
}

// Assets held elsewhere survive, but the next load of the same path makes a second, separate
// object.
void Resources::clearCache() {
  state().cache.clear();
}

std::size_t Resources::unloadUnused() {
  auto& cache = state().cache;
  std::size_t removed = 0;
  // A cached sprite keeps its cached texture alive, so repeat until nothing goes.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = cache.begin(); it != cache.end();) {
      // A count of one means the cache is the last owner. If a texture comes before its sprite in
      // the map, the first pass drops the sprite, the second the texture, and a third finds
      // nothing and ends the loop.
      if (it->second.use_count() == 1) {
        // erase returns the next entry; the old iterator is no longer valid.
        it = cache.erase(it);
        ++removed;
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return removed;
}

}  // namespace engine
