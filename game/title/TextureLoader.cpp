/*
 * Answers asset requests from memory or the built-in resources where it can, and otherwise through
 * a routine on the host that loads from a registered bundle. Requests for one key are recorded
 * together, so a single routine serves them all. A routine waits for the bundle cache, takes the
 * gate of its kind, loads, caches the result, opens the gate and calls the waiters; LoadGuard
 * cleans up when it ends early. A separate watcher polls `reqCount` and `onLoadComplete` to end
 * page loading. The state is static and unlocked, and init must supply the host before a bundle
 * load can start.
 */
#include "title/TextureLoader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/anim/AnimModule.h"
#include "engine/core/Ascii.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Resources.h"
#include "protocol/Setting.h"
#include "shell/Log.h"
#include "title/TextureLoaderCallback.h"

// Folder keys are lower-cased in this cache only; `spineCache` and `soundCache` are keyed by the
// folder exactly as the caller spelled it.
TextureLoader::AssetCache TextureLoader::cache;
TextureLoader::AssetCache TextureLoader::spineCache;
TextureLoader::SoundCache TextureLoader::soundCache;
std::unordered_map<std::string, std::shared_ptr<engine::AssetBundle>>
    TextureLoader::cacheAssetBundle;
bool TextureLoader::chkAssetBundleLoaded = false;
engine::Handle<engine::Component> TextureLoader::host;
const std::vector<std::string> TextureLoader::minigameSound { "mgAttack", "mgBomb", "mgClick" };

bool TextureLoader::isLoadingTexture = false;
bool TextureLoader::isLoadingText = false;
bool TextureLoader::isLoadingSound = false;
bool TextureLoader::isLoadingDefenceSound = false;
bool TextureLoader::isLoadingSpine = false;
bool TextureLoader::isLoadingSpineMaterial = false;

int TextureLoader::reqCount = 0;
int TextureLoader::reqCountInRelation = 0;
int TextureLoader::reqSpineCount = 0;
bool TextureLoader::completeLoadLord = false;
bool TextureLoader::onLoadComplete = false;
std::function<void()> TextureLoader::callback;

// Either slot may be empty. Both are tested before they are called, so the loader also runs
// without a page manager.
std::function<void(bool cover)> TextureLoader::addPageLoadingHook;
std::function<void()> TextureLoader::removePageLoadingHook;

namespace {

// Both in seconds. The limit is counted from the end of the first wait, so a page that never
// settles is given up about 41.1 s after the watcher starts, before any extra delay.
constexpr double kWatcherFirstWait = 0.1;
constexpr double kWatcherLimit = 41.0;

// A key as it may be shown in a log line.
std::string printable(std::string_view s) {
  // A refused key may hold a NUL, which is written out as a backslash and a zero: the three
  // characters a, NUL, b are logged as a\0b.
  std::string out;
  for (char c : s) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

// Also false while there is no current cache, so routines that poll this keep waiting instead of
// failing. The cache is looked up anew on each call.
bool bundleCacheReady() {
  const engine::BundleCache* c = engine::BundleCache::current();
  return c && c->isReady();
}

// Lower-cased in the same way as in addAssetBundle, so sound and skeleton folders, which otherwise
// keep their case, still find their bundle in any spelling.
std::shared_ptr<engine::AssetBundle> findBundle(const std::string& key1) {
  auto it = TextureLoader::cacheAssetBundle.find(engine::toLowerAscii(key1));
  return it == TextureLoader::cacheAssetBundle.end() ? nullptr : it->second;
}

// Requests that end without a callback take themselves off the count, one
// for every requester that was waiting, so the page overlay is not held up.
void releaseWaiters(std::size_t waiting) {
  // The count may drop below zero here if a requester never raised it; the watcher tests for `>
  // 0`, so a negative count reads as finished.
  TextureLoader::reqCount -= static_cast<int>(waiting);
}

// The result points into the cache itself. It survives later insertions but not a clear, so
// callers take their own shared pointer from it before running a callback that might empty the
// cache.
const TextureLoader::AssetPtr* findAsset(const TextureLoader::AssetCache& c, const std::string& k1,
                                         const std::string& k2) {
  auto folder = c.find(k1);
  if (folder == c.end()) return nullptr;
  auto entry = folder->second.find(k2);
  return entry == folder->second.end() ? nullptr : &entry->second;
}

// Folders are matched without regard to case, as the bundles always were:
// one picture asked under two spellings of its folder is loaded and kept once.
std::string folderKey(std::string_view key1) {
  return engine::toLowerAscii(key1);
}

// The built-in resources keep their folders' own spelling on disk; a folder
// asked in another case is found by walking the root one part at a time.
// Answers are kept per root, the folder missing included (as empty).
std::unordered_map<std::string, std::string>& builtInFolders() {
  static std::unordered_map<std::string, std::string> folders;
  return folders;
}
std::filesystem::path& builtInFoldersRoot() {
  static std::filesystem::path root;
  return root;
}

// Gives the folder in its spelling on disk, or an empty string when there is none. With a folder
// UI/Card on a case-sensitive disk, "ui//CARD" fails the direct test, then "ui" matches UI, the
// empty part is skipped, "CARD" matches Card, and "UI/Card" is returned and kept under "ui//card".
// An empty key1 gives an empty result, which callers read as missing.
std::string builtInFolder(const std::string& key1) {
  namespace fs = std::filesystem;
  const fs::path root = engine::Resources::root();
  std::error_code ec;
  if (fs::is_directory(root / key1, ec)) return key1;
  // Remembered spellings hold for one root only; after a change of root they could name folders
  // that do not exist there, so the table starts again.
  if (builtInFoldersRoot() != root) {
    builtInFolders().clear();
    builtInFoldersRoot() = root;
  }
  const std::string lowered = folderKey(key1);
  if (auto it = builtInFolders().find(lowered); it != builtInFolders().end()) return it->second;
  fs::path dir = root;
  std::string found;
  std::string_view rest = key1;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty()) continue;
    std::string match;
    // The error_code forms keep a missing or unreadable directory from throwing. The loop then
    // ends without a match, just as for an absent folder.
    for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
      const std::string name = d->path().filename().string();
      if (engine::equalsIgnoreCase(name, part) && d->is_directory(ec)) {
        match = name;
        break;
      }
    }
    // One missing part makes the whole folder missing. `found` is cleared so that "UI/Nope" does
    // not come back as "UI" and serve pictures from the parent folder.
    if (match.empty()) {
      found.clear();
      break;
    }
    dir /= match;
    found += (found.empty() ? "" : "/") + match;
  }
  builtInFolders()[lowered] = found;
  return found;
}

std::shared_ptr<engine::Texture> builtInTexture(const std::string& key1, const std::string& key2) {
  const std::string folder = builtInFolder(key1);
  // An empty folder has to stop here, as joining it would ask for "/" + key2, which no longer says
  // anything about key1.
  if (folder.empty()) return nullptr;
  return engine::Resources::texture(folder + "/" + key2);
}

// Null for an empty pointer and also for an asset of another kind. Pictures and texts share
// `cache`, so a key stored as a text comes out null when asked for as a picture.
template <class T>
std::shared_ptr<const T> as(const TextureLoader::AssetPtr& asset) {
  return std::dynamic_pointer_cast<const T>(asset);
}

// Owned by a load routine from its start. A routine that ends without
// delivering (no bundle for the folder, or stopped because its host went
// away) leaves through here: its gate opens again, its waiters are let go
// without a callback and taken off the count, so neither the kind's later
// loads nor the page overlay wait for it.
template <class Waiting>
class LoadGuard {
public:
  explicit LoadGuard(std::string key) : m_key(std::move(key)) {}
  // Two guards for one load would open the gate and let the waiters go twice, hence no copies.
  LoadGuard(const LoadGuard&) = delete;
  LoadGuard& operator=(const LoadGuard&) = delete;
  ~LoadGuard() {
    // Reached on an early co_return and also when a suspended routine is destroyed. A routine
    // stopped while still queueing has no `m_gate`, so it cannot open the gate that another load
    // is holding.
    if (m_delivered) return;
    openGate();
    if (m_counter) --*m_counter;
    releaseWaiters(Waiting::drop(m_key));
  }

  void takeGate(bool& gate) {
    gate = true;
    m_gate = &gate;
  }
  // A count that the routine holds one of until its load is over.
  void holdCount(int& counter) {
    ++counter;
    m_counter = &counter;
  }
  // Clearing the pointer makes a second call harmless: spineRoutine drops its count early, and
  // delivering() and the destructor then find nothing left to lower.
  void dropCount() {
    if (m_counter) --*m_counter;
    m_counter = nullptr;
  }
  // The gate opens just before the waiters are served.
  void delivering() {
    // From here on the destructor leaves the waiters alone, so the routine must call OnCompleted
    // right after this; otherwise they would be neither served nor released.
    openGate();
    dropCount();
    m_delivered = true;
  }
  const std::string& key() const { return m_key; }

private:
  void openGate() {
    if (m_gate) *m_gate = false;
    m_gate = nullptr;
  }

  // Has to equal the key of the waiting record, since the waiters are dropped and served by it.
  std::string m_key;
  bool* m_gate { nullptr };
  int* m_counter { nullptr };
  bool m_delivered { false };
};

// Routines wait for the bundle cache and then for the gate of their kind,
// looking once a frame; whichever the engine resumes first after the gate
// opens takes it.
engine::Routine textureRoutine(std::string key1, std::string key2) {
  // Built before the first wait, so that a routine stopped during the waits still releases its
  // waiters. The keys are parameters by value because the routine outlives the strings of the
  // request that started it.
  LoadGuard<TextureWaiting> guard(key1 + "/" + key2);
  while (!bundleCacheReady()) co_await engine::wait::nextFrame();
  while (TextureLoader::isLoadingTexture) co_await engine::wait::nextFrame();
  // Nothing suspends between seeing the gate open and taking it, so on the main thread two
  // routines cannot both get through. A co_await added in between would break this.
  guard.takeGate(TextureLoader::isLoadingTexture);
  // Looked up only after the waits, so a bundle registered in the meantime is found.
  auto bundle = findBundle(key1);
  if (!bundle) co_return;
  auto op = bundle->loadAssetAsync(key2, engine::AssetKind::Texture);
  co_await op;
  std::shared_ptr<const engine::Texture> texture = op->assetAs<engine::Texture>();
  // A missing picture is not cached, so a later request tries the bundle again. The present
  // waiters are still served below, with null.
  if (texture)
    TextureLoader::saveToMemory(key1, key2, texture);
  else
    Log::i("##assetbundle texture is null : key1=" + key1 + ", key2=" + key2);
  guard.delivering();
  // This record carries only the key, which is enough to reach the waiters. The number it returns
  // is taken off `reqCount`; requesters whose completion callback ran lower the count themselves.
  releaseWaiters(TextureWaiting(guard.key(), {}, nullptr).OnCompleted(texture));
}

engine::Routine textRoutine(std::string key1, std::string key2) {
  LoadGuard<TextWaiting> guard(key1 + "/" + key2);
  while (!bundleCacheReady()) co_await engine::wait::nextFrame();
  while (TextureLoader::isLoadingText) co_await engine::wait::nextFrame();
  // Texts have a gate of their own, so a text and a picture can load at the same time while two
  // texts cannot.
  guard.takeGate(TextureLoader::isLoadingText);
  auto bundle = findBundle(key1);
  if (!bundle) co_return;
  auto op = bundle->loadAssetAsync(key2, engine::AssetKind::Text);
  co_await op;
  std::shared_ptr<const engine::TextAsset> text = op->assetAs<engine::TextAsset>();
  if (text) TextureLoader::saveToMemory(key1, key2, text);
  guard.delivering();
  releaseWaiters(TextWaiting(guard.key(), nullptr).OnCompleted(text));
}

// Plain and battle sounds share one waiting table, so whichever routine was
// started for a key serves both kinds.
engine::Routine soundRoutine(std::string key1, std::string key2, std::string key3,
                             std::string assetName, bool defence) {
  LoadGuard<SoundWaiting> guard(key1 + "/" + key2 + "/" + key3);
  // The kind is that of the request that started the routine. A plain request that joins a battle
  // load is served by it and does not touch the plain gate.
  bool& gate = defence ? TextureLoader::isLoadingDefenceSound : TextureLoader::isLoadingSound;
  while (!bundleCacheReady()) co_await engine::wait::nextFrame();
  while (gate) co_await engine::wait::nextFrame();
  guard.takeGate(gate);
  auto bundle = findBundle(key1);
  if (!bundle) co_return;
  // The asset name carries the extension, while the cache and the waiters use the bare key3:
  // "hit.mp3" is loaded but stored as "hit".
  auto op = bundle->loadAssetAsync(assetName, engine::AssetKind::AudioClip);
  co_await op;
  TextureLoader::ClipPtr clip = op->assetAs<engine::AudioClip>();
  if (clip) TextureLoader::saveSoundToMemory(key1, key2, key3, clip, false);
  guard.delivering();
  SoundWaiting(guard.key(), nullptr).OnCompleted(clip);
}

engine::Routine spineRoutine(std::string folder, std::string name, bool gacha) {
  // Only the bundle knows the suffix: "hero" is loaded as "hero_SkeletonData.asset" but cached and
  // shared as "hero", the name requestSkeleton looks for.
  const std::string assetName = name + "_SkeletonData.asset";
  Log::i("TextureLoader::requestOnCoroutitneSpine Start:: key1 - " + folder + "/ key1 - " +
         assetName);
  LoadGuard<SpineWaiting> guard(folder + "/" + name);
  while (!bundleCacheReady()) co_await engine::wait::nextFrame();
  while (TextureLoader::isLoadingSpine) co_await engine::wait::nextFrame();
  guard.takeGate(TextureLoader::isLoadingSpine);
  guard.holdCount(TextureLoader::reqSpineCount);
  auto bundle = findBundle(folder);
  if (!bundle) co_return;
  auto op = bundle->loadAssetAsync(assetName, engine::AssetKind::SkeletonData);
  co_await op;
  // Lowered before the skeleton is stored and served, so callbacks that read `reqSpineCount` no
  // longer see this load in it.
  guard.dropCount();
  std::shared_ptr<const engine::SkeletonData> skeleton = op->assetAs<engine::SkeletonData>();
  if (skeleton)
    TextureLoader::saveSpineToMemory(folder, name, skeleton, false);
  else
    Log::i(std::string(gacha ? "## Request Spine To Gacha : skelAnim is null, key1="
                             : "## Request Spine : skelAnim is null, key1=") +
           folder + "/key2=" + assetName);
  guard.delivering();
  releaseWaiters(SpineWaiting(guard.key(), {}, nullptr).OnCompleted(skeleton));
}

engine::Routine spineMaterialRoutine(std::string folder, std::string name, bool ignoreLimit) {
  LoadGuard<SpineMaterialWaiting> guard(folder + "/" + name);
  while (!bundleCacheReady()) co_await engine::wait::nextFrame();
  while (TextureLoader::isLoadingSpineMaterial) co_await engine::wait::nextFrame();
  guard.takeGate(TextureLoader::isLoadingSpineMaterial);
  auto bundle = findBundle(folder);
  if (!bundle) {
    Log::i("[TextureLoader spine and material request fail]");
    co_return;
  }
  // Both parts are cached with their suffix, as requestObjectDialoge looks them up. A skeleton
  // that spineRoutine cached under the bare name is therefore a separate entry and is not found by
  // that lookup.
  const std::string skeletonKey = name + "_SkeletonData";
  const std::string materialKey = name + "_Material";
  auto skeletonOp = bundle->loadAssetAsync(skeletonKey, engine::AssetKind::SkeletonData);
  co_await skeletonOp;
  std::shared_ptr<const engine::SkeletonData> skeleton =
      skeletonOp->assetAs<engine::SkeletonData>();
  // Each pair takes two places in the folder. With a limit of 15 and 14 entries present, the
  // skeleton still fits, then the material finds the folder full and empties it, and both are
  // loaded again next time. The local pointers keep them alive for the waiters meanwhile.
  if (skeleton) TextureLoader::saveSpineToMemory(folder, skeletonKey, skeleton, ignoreLimit);
  auto materialOp = bundle->loadAssetAsync(materialKey, engine::AssetKind::Material);
  co_await materialOp;
  std::shared_ptr<const engine::Material> material = materialOp->assetAs<engine::Material>();
  if (material) TextureLoader::saveSpineToMemory(folder, materialKey, material, ignoreLimit);
  guard.delivering();
  releaseWaiters(SpineMaterialWaiting(guard.key(), {}, nullptr).OnCompleted(skeleton, material));
}

// A request whose record could not start a load (no host yet, or an
// inactive one) ends like one with no bundle.
void noLoad(std::string_view what, const std::string& key, std::size_t released) {
  engine::Console::error("##TextureLoader no host to load on : " + std::string(what) +
                         " key=" + key);
  releaseWaiters(released);
}

// Last step of a request, reached once the quicker sources have failed. The callback was moved
// into the record, so from here on it is the waiting table that serves it. `host` may be null;
// that case ends in noLoad.
template <class Waiting>
void join(const Waiting& record, std::string_view what, engine::Routine routine) {
  auto r = record.joinOrStart(TextureLoader::host.get(), std::move(routine));
  if (!r.joined) noLoad(what, record.key, r.released);
}

// Called by init and again before each built-in skeleton load, so a request made before init can
// still be decoded. The lookup keeps the decoders from being registered again.
void ensureSkeletonDecoder() {
  if (!engine::AssetDecoders::find(engine::AssetKind::SkeletonData))
    engine::AnimModule::registerDecoders();
}

engine::Routine watcherRoutine(float delay) {
  // Unscaled time, so that the watcher goes on while the game's time scale is slowed or zero.
  co_await engine::wait::unscaledSeconds(kWatcherFirstWait);
  const double begun = engine::Time::realTime();
  // A count of 0 is not enough to stop: requests answered from memory can bring it back to 0
  // before the screen issues its next one. `onLoadComplete` tells that the last one has been
  // issued.
  while (TextureLoader::reqCount > 0 || !TextureLoader::onLoadComplete) {
    if (engine::Time::realTime() - begun >= kWatcherLimit) {
      engine::Console::error(
          "Texture Load Timeout! - reqCount=" + std::to_string(TextureLoader::reqCount) +
          " / onLoadComplete=" + (TextureLoader::onLoadComplete ? "True" : "False"));
      // A time-out only leaves the loop. The delay and the callback still follow, so the overlay
      // comes down even if some pictures never arrived.
      break;
    }
    co_await engine::wait::nextFrame();
  }
  if (delay > 0) co_await engine::wait::unscaledSeconds(delay);
  if (!TextureLoader::callback) co_return;
  TextureLoader::callback();
  // After a time-out either value may still be unsettled, so both are put in their finished state.
  TextureLoader::onLoadComplete = true;
  TextureLoader::reqCount = 0;
}

void startWatcher(bool cover, float delay) {
  if (TextureLoader::addPageLoadingHook) TextureLoader::addPageLoadingHook(cover);
  // Page loading has to be started before the screen raises `reqCount` or calls loadComplete,
  // because whatever was set earlier is wiped here.
  TextureLoader::reqCount = 0;
  TextureLoader::onLoadComplete = false;
  engine::Component* h = TextureLoader::host.get();
  const engine::Object* o = h ? h->object() : nullptr;
  if (o && o->activeInHierarchy()) {
    h->startRoutine(watcherRoutine(delay));
    return;
  }
  // Nothing can wait without a host; do not leave the overlay up for good.
  engine::Console::error("##TextureLoader startLoading without a host");
  if (TextureLoader::callback) TextureLoader::callback();
}

}  // namespace

// --- Set-up ---

void TextureLoader::init(engine::Component* newHost) {
  host = newHost;
  ensureSkeletonDecoder();
  if (Setting::streamAssetVersion == -1)
    if (engine::BundleCache* c = engine::BundleCache::current()) c->clear();
  cache.clear();
  spineCache.clear();
  soundCache.clear();
  // Bundles have to be registered after init, since those added earlier are forgotten here.
  cacheAssetBundle.clear();
  reqCount = 0;
  // Forwards, so that the page manager may fill its slot after this runs.
  callback = [] {
    if (removePageLoadingHook) removePageLoadingHook();
  };
}

void TextureLoader::addAssetBundle(std::string_view key,
                                   std::shared_ptr<engine::AssetBundle> bundle) {
  cacheAssetBundle.try_emplace(engine::toLowerAscii(key), std::move(bundle));
}

// Pictures, texts and registered bundles are kept, so they are still there for the next scene.
void TextureLoader::ClearCache() {
  spineCache.clear();
  soundCache.clear();
}

// --- Keys ---

bool TextureLoader::isAssetKey(std::string_view name) {
  // The two dots are refused anywhere in the name, so "a..b" fails as well as "../a". A "/" inside
  // the name is allowed, as in "UI/Card", and an empty name passes.
  return name.find("..") == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && !name.starts_with('/');
}

bool TextureLoader::checkKeys(std::string_view what, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    if (isAssetKey(k)) continue;
    Log::w("##TextureLoader refused asset key : " + std::string(what) + " key=" + printable(k));
    return false;
  }
  return true;
}

// --- Textures, text, sounds ---

void TextureLoader::request(const std::string& key1, const std::string& key2,
                            TextureCallback onLoaded, LoadTarget identifier,
                            const std::string& /*extension*/, TextureFailure failed) {
  // The count is lowered even without a handler: the requester raised it, and the completion
  // callback that would have lowered it will not run.
  const auto fail = [&] {
    if (failed) failed(identifier);
    releaseWaiters(1);
  };
  if (!checkKeys("request", { key1, key2 })) {
    fail();
    return;
  }
  const std::string folder = folderKey(key1);
  if (const AssetPtr* cached = findAsset(cache, folder, key2)) {
    auto texture = as<engine::Texture>(*cached);
    // A hit can be null after the cast, when the key was stored as a text. With a handler that is
    // a failure and the loader lowers the count; without one the callback receives null and lowers
    // it as usual.
    if (!texture && failed)
      fail();
    else if (onLoaded)
      onLoaded(std::move(texture), identifier);
    return;
  }
  // Uses key1 as given rather than the lowered folder, so the caller's own spelling is tried on
  // disk first. A picture found here is handed out without entering `cache`.
  if (auto builtIn = builtInTexture(key1, key2)) {
    if (onLoaded) onLoaded(builtIn, identifier);
    return;
  }
  TextureWaiting record(folder + "/" + key2, identifier, std::move(onLoaded));
  // The record's handler takes no argument, so the target is bound into it by copy; the load may
  // end long after this call has returned.
  if (failed) record.failed = [failed = std::move(failed), identifier] { failed(identifier); };
  join(record, "request", textureRoutine(folder, key2));
}

void TextureLoader::requestText(const std::string& key1, const std::string& key2,
                                TextCallback onLoaded, const std::string& /*extension*/,
                                std::function<void()> failed) {
  if (!checkKeys("requestText", { key1, key2 })) {
    if (failed) failed();
    releaseWaiters(1);
    return;
  }
  // Unlike pictures, texts go from memory straight to the bundle; the built-in resources are not
  // tried.
  const std::string folder = folderKey(key1);
  if (const AssetPtr* cached = findAsset(cache, folder, key2)) {
    auto text = as<engine::TextAsset>(*cached);
    if (!text && failed)
      failed();
    else if (onLoaded)
      onLoaded(std::move(text));
    return;
  }
  TextWaiting record(folder + "/" + key2, std::move(onLoaded));
  record.failed = std::move(failed);
  join(record, "requestText", textRoutine(folder, key2));
}

namespace {

void requestAnySound(const std::string& key1, const std::string& key2, const std::string& key3,
                     TextureLoader::SoundCallback onLoaded, std::string assetName, bool defence) {
  const char* what = defence ? "requestDefenceSound" : "requestSound";
  // The asset name is checked too, because for battle sounds its extension comes from the caller.
  if (!TextureLoader::checkKeys(what, { key1, key2, key3, assetName })) {
    releaseWaiters(1);
    return;
  }
  // Sound keys are compared with their case, so two spellings of a folder are loaded and kept
  // separately even though both reach the same bundle.
  if (auto cached = TextureLoader::loadSoundFromMemory(key1, key2, key3)) {
    if (onLoaded) onLoaded(cached);
    return;
  }
  const std::string key = key1 + "/" + key2 + "/" + key3;
  const auto& mini = TextureLoader::minigameSound;
  // The title music and the minigame clips play before the bundles are there.
  if (key3 == "title" || std::find(mini.begin(), mini.end(), key3) != mini.end()) {
    // Found or not, these clips end here: a missing one is not looked for in the bundles, and its
    // request finishes without a callback.
    if (auto clip = engine::Resources::clip(key)) {
      if (onLoaded) onLoaded(clip);
    } else {
      releaseWaiters(1);
    }
    return;
  }
  join(SoundWaiting(key, std::move(onLoaded)), what,
       soundRoutine(key1, key2, key3, std::move(assetName), defence));
}

}  // namespace

void TextureLoader::requestSound(const std::string& key1, const std::string& key2,
                                 const std::string& key3, SoundCallback onLoaded,
                                 const std::string& /*extension*/) {
  requestAnySound(key1, key2, key3, std::move(onLoaded), key3 + ".mp3", false);
}

void TextureLoader::requestDefenceSound(const std::string& key1, const std::string& key2,
                                        const std::string& key3, SoundCallback onLoaded,
                                        const std::string& extension) {
  requestAnySound(key1, key2, key3, std::move(onLoaded), key3 + "." + extension, true);
}

// --- Skeletal models ---

namespace {

void requestSkeleton(const std::string& folder, const std::string& name,
                     TextureLoader::SpineCallback onLoaded, LoadTarget identifier, bool gacha,
                     TextureLoader::TextureFailure failed = {}) {
  const char* what = gacha ? "requestGachaSpineObject" : "requestDSpineObject";
  if (!TextureLoader::checkKeys(what, { folder, name })) {
    if (failed) failed(identifier);
    releaseWaiters(1);
    return;
  }
  if (const TextureLoader::AssetPtr* cached = findAsset(TextureLoader::spineCache, folder, name)) {
    if (onLoaded) onLoaded(as<engine::SkeletonData>(*cached), identifier);
    return;
  }
  const std::string key = folder + "/" + name;
  ensureSkeletonDecoder();
  auto builtIn = std::dynamic_pointer_cast<const engine::SkeletonData>(
      engine::Resources::load(key, engine::AssetKind::SkeletonData));
  // A built-in model does not enter `spineCache`, so it takes no place under the folder's limit.
  if (builtIn) {
    if (onLoaded) onLoaded(builtIn, identifier);
    return;
  }
  SpineWaiting record(key, identifier, std::move(onLoaded));
  if (failed) record.failed = [failed = std::move(failed), identifier] { failed(identifier); };
  join(record, what, spineRoutine(folder, name, gacha));
}

}  // namespace

void TextureLoader::requestDSpineObject(const std::string& folder, const std::string& name,
                                        SpineCallback onLoaded, LoadTarget identifier,
                                        TextureFailure failed) {
  requestSkeleton(folder, name, std::move(onLoaded), std::move(identifier), false,
                  std::move(failed));
}

void TextureLoader::requestGachaSpineObject(const std::string& folder, const std::string& name,
                                            SpineCallback onLoaded, LoadTarget identifier,
                                            TextureFailure failed) {
  requestSkeleton(folder, name, std::move(onLoaded), std::move(identifier), true,
                  std::move(failed));
}

void TextureLoader::requestObjectDialoge(const std::string& folder, const std::string& name,
                                         SpineMaterialCallback onLoaded, LoadTarget identifier,
                                         bool ignoreLimit, TextureFailure failed) {
  if (!checkKeys("requestObjectDialoge", { folder, name })) {
    if (failed) failed(identifier);
    releaseWaiters(1);
    return;
  }
  const AssetPtr* skeleton = findAsset(spineCache, folder, name + "_SkeletonData");
  const AssetPtr* material = findAsset(spineCache, folder, name + "_Material");
  // A skeleton without its material counts as a miss, so a model whose bundle has no material goes
  // back to the bundle on each request.
  if (skeleton && material) {
    if (onLoaded)
      onLoaded(as<engine::SkeletonData>(*skeleton), as<engine::Material>(*material), identifier);
    return;
  }
  SpineMaterialWaiting record(folder + "/" + name, identifier, std::move(onLoaded));
  if (failed) record.failed = [failed = std::move(failed), identifier] { failed(identifier); };
  join(record, "requestObjectDialoge", spineMaterialRoutine(folder, name, ignoreLimit));
}

// --- Memory caches ---

TextureLoader::AssetPtr TextureLoader::loadFromMemory(const std::string& key1,
                                                      const std::string& key2) {
  // Returns a shared pointer of its own, so the asset stays alive for the caller after the cache
  // is emptied.
  const AssetPtr* found = findAsset(cache, folderKey(key1), key2);
  return found ? *found : nullptr;
}

void TextureLoader::saveToMemory(const std::string& key1, const std::string& key2, AssetPtr asset) {
  cache[folderKey(key1)].try_emplace(key2, std::move(asset));
}

TextureLoader::ClipPtr TextureLoader::loadSoundFromMemory(const std::string& key1,
                                                          const std::string& key2,
                                                          const std::string& key3) {
  // Each level is searched with find, as operator[] would add empty groups to the cache on a mere
  // lookup.
  auto a = soundCache.find(key1);
  if (a == soundCache.end()) return nullptr;
  auto b = a->second.find(key2);
  if (b == a->second.end()) return nullptr;
  auto c = b->second.find(key3);
  return c == b->second.end() ? nullptr : c->second;
}

void TextureLoader::saveSoundToMemory(const std::string& key1, const std::string& key2,
                                      const std::string& key3, ClipPtr clip, bool /*flag*/) {
  soundCache[key1][key2].try_emplace(key3, std::move(clip));
}

TextureLoader::AssetPtr TextureLoader::loadSpineFromMemory(const std::string& folder,
                                                           const std::string& key) {
  const AssetPtr* found = findAsset(spineCache, folder, key);
  return found ? *found : nullptr;
}

std::size_t TextureLoader::spineLimit(std::string_view folder) {
  // The names are compared exactly, so "charmain" gets 15. Both comparisons are evaluated before
  // the choice, which therefore covers either folder.
  return folder == "CharLeader" || folder == "CharMain" ? 31 : 15;
}

void TextureLoader::saveSpineToMemory(const std::string& folder, const std::string& key,
                                      AssetPtr asset, bool ignoreLimit) {
  auto& entries = spineCache[folder];
  // Tested before the limit, so storing a present key again does not empty a full folder.
  if (entries.contains(key)) return;
  // With a limit of 15, the fifteenth entry still fits (14 < 15), and a sixteenth name empties the
  // folder.
  if (ignoreLimit || entries.size() < spineLimit(folder)) {
    entries.emplace(key, std::move(asset));
    return;
  }
  // A full folder starts over; the model asked for now loads again next time.
  entries.clear();
  // Has to follow the clear, since assets still held by the cache count as used. The new model
  // survives through the pointer that the caller still holds.
  engine::Resources::unloadUnused();
}

// --- Page-loading watcher ---

void TextureLoader::startLoading(float delay) {
  startWatcher(true, delay);
}

void TextureLoader::startLoadingTr() {
  startWatcher(false, 0);
}

void TextureLoader::loadComplete() {
  // Call this after startLoading, which resets the flag, and after the last `reqCount` raise; the
  // watcher may finish as soon as the count reaches 0.
  onLoadComplete = true;
}

// --- Tests ---

void TextureLoader::reset() {
  TextureWaiting::clearAll();
  TextWaiting::clearAll();
  SoundWaiting::clearAll();
  SpineWaiting::clearAll();
  SpineMaterialWaiting::clearAll();
  cache.clear();
  spineCache.clear();
  soundCache.clear();
  cacheAssetBundle.clear();
  // The remembered root can stay as it is, because an empty table is right for any root.
  builtInFolders().clear();
  chkAssetBundleLoaded = false;
  host = nullptr;
  isLoadingTexture = isLoadingText = isLoadingSound = isLoadingDefenceSound = false;
  isLoadingSpine = isLoadingSpineMaterial = false;
  reqCount = reqCountInRelation = reqSpineCount = 0;
  completeLoadLord = onLoadComplete = false;
  callback = nullptr;
  addPageLoadingHook = nullptr;
  removePageLoadingHook = nullptr;
}
