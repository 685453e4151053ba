#pragma once
// The one service through which screens obtain pictures, story texts, sound
// clips and skeletal models at run time, and the page-loading watcher that
// keeps the loading overlay up until a screen's pictures have arrived.
//
// A request names an asset by a folder key (key1: a bundle name or a folder
// of the built-in resources) and a name (key2; for
// sounds key2 is the group "bgm" or "effect" and key3 the clip). It is served
// from memory, else from the built-in resources at key1 + "/" + key2, else
// from the registered asset bundles by a routine on the host object: one
// bundle load of each kind at a time, and requests for a key that is already
// loading join that load. Callbacks that can be served at once run before
// the request returns.
//
// Pictures and texts match their folder without regard to case everywhere
// (bundle, memory cache, sharing key, built-in folder): "CardGradeBG" and
// "CardGradeBg" name one folder, loaded and kept once. Names keep their case.
//
// The pending-request count belongs to the requesters: a screen raises
// `reqCount` before each request and its completion handler lowers it. The
// loader lowers it itself only for requests that end without their
// completion callback (no bundle for the folder, a refused key, a missing
// built-in clip, a picture request's failure handler run), once for every
// requester that was waiting.
//
// A picture, text or portrait request may name a failure handler: it runs, in place of the
// completion callback, when the picture cannot be delivered (a refused
// key, no host to load on, no bundle for the folder, the load stopped, or
// a bundle or cache without that picture). Without one such requests end
// as described above (no callback, or a delivery of nothing).
//
// Names from the server or from master data are asset keys, never paths: a
// key holding "..", a backslash or a NUL, or starting with "/", is refused
// with a log line. Main thread only.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/io/AssetBundle.h"
#include "title/LoadTarget.h"

class TextureLoader {
public:
  using AssetPtr = std::shared_ptr<const engine::Asset>;
  using ClipPtr = std::shared_ptr<const engine::AudioClip>;
  // key1 -> key2 -> asset.
  using AssetCache = std::unordered_map<std::string, std::unordered_map<std::string, AssetPtr>>;
  // key1 -> key2 -> key3 -> clip.
  using SoundCache =
      std::unordered_map<std::string,
                         std::unordered_map<std::string, std::unordered_map<std::string, ClipPtr>>>;

  using TextureCallback =
      std::function<void(std::shared_ptr<const engine::Texture>, const LoadTarget&)>;
  using TextureFailure = std::function<void(const LoadTarget&)>;
  using TextCallback = std::function<void(std::shared_ptr<const engine::TextAsset>)>;
  using SoundCallback = std::function<void(ClipPtr)>;
  using SpineCallback =
      std::function<void(std::shared_ptr<const engine::SkeletonData>, const LoadTarget&)>;
  using SpineMaterialCallback =
      std::function<void(std::shared_ptr<const engine::SkeletonData>,
                         std::shared_ptr<const engine::Material>, const LoadTarget&)>;

  // --- Set-up ---
  // Keeps the host for the load routines, clears the bundle cache when the
  // build asks for it (streamAssetVersion -1), empties the caches and the
  // bundle registry, sets reqCount to 0 and points `callback` at the
  // overlay removal. Gates, other counters and waiting loads stay.
  static void init(engine::Component* host);
  // Registers a downloaded bundle under its key (lower-cased); a key already
  // present keeps its first bundle.
  static void addAssetBundle(std::string_view key, std::shared_ptr<engine::AssetBundle> bundle);
  // Empties the skeleton and sound caches (a scene was unloaded).
  static void ClearCache();

  // --- Requests ---
  // `extension` is accepted for the callers' sake and not used.
  static void request(const std::string& key1, const std::string& key2, TextureCallback callback,
                      LoadTarget identifier, const std::string& extension = {},
                      TextureFailure failed = {});
  // `failed` runs in place of the callback when the text cannot be had.
  static void requestText(const std::string& key1, const std::string& key2, TextCallback callback,
                          const std::string& extension = {}, std::function<void()> failed = {});
  // The bundle asset is key3 + ".mp3".
  static void requestSound(const std::string& key1, const std::string& key2,
                           const std::string& key3, SoundCallback callback,
                           const std::string& extension = {});
  // The bundle asset is key3 + "." + extension.
  static void requestDefenceSound(const std::string& key1, const std::string& key2,
                                  const std::string& key3, SoundCallback callback,
                                  const std::string& extension);

  // --- Skeletal models ---
  // Skeleton data folder/name: memory, built-in resources, else the bundle
  // asset name + "_SkeletonData.asset". The two forms differ only in the
  // line logged when the bundle lacks the model. `failed` runs in place of
  // the callback when the skeleton cannot be had (refused key, absent
  // bundle or model).
  static void requestDSpineObject(const std::string& folder, const std::string& name,
                                  SpineCallback callback, LoadTarget identifier,
                                  TextureFailure failed = {});
  static void requestGachaSpineObject(const std::string& folder, const std::string& name,
                                      SpineCallback callback, LoadTarget identifier,
                                      TextureFailure failed = {});
  // Skeleton name + "_SkeletonData" and material name + "_Material" of the
  // folder: memory when both are there, else the bundle.
  // `failed` runs in place of the callback when the skeleton cannot be
  // had (the material is optional).
  static void requestObjectDialoge(const std::string& folder, const std::string& name,
                                   SpineMaterialCallback callback, LoadTarget identifier,
                                   bool ignoreLimit = false, TextureFailure failed = {});

  // --- Memory caches ---
  static AssetPtr loadFromMemory(const std::string& key1, const std::string& key2);
  // Adds unless (key1, key2) is present; never replaces.
  static void saveToMemory(const std::string& key1, const std::string& key2, AssetPtr asset);
  static ClipPtr loadSoundFromMemory(const std::string& key1, const std::string& key2,
                                     const std::string& key3);
  static void saveSoundToMemory(const std::string& key1, const std::string& key2,
                                const std::string& key3, ClipPtr clip, bool flag = false);
  static AssetPtr loadSpineFromMemory(const std::string& folder, const std::string& key);
  // Adds unless present. A folder holds at most spineLimit(folder) entries:
  // storing into a full one empties it, releases unreferenced assets and
  // keeps nothing, unless ignoreLimit.
  static void saveSpineToMemory(const std::string& folder, const std::string& key, AssetPtr asset,
                                bool ignoreLimit);
  // 31 for "CharLeader" and "CharMain", 15 for every other folder.
  static std::size_t spineLimit(std::string_view folder);

  // --- Page-loading watcher ---
  // Shows the overlay with its black cover, sets reqCount to 0 and
  // onLoadComplete to false, and starts a watcher: after 0.1 s it waits until
  // reqCount <= 0 and onLoadComplete (at most 41 s on the real clock, then
  // logs the time-out), waits `delay` more seconds, and calls `callback`.
  static void startLoading(float delay);
  // The same with a transparent cover and no delay (popups).
  static void startLoadingTr();
  // The screen has issued all its requests.
  static void loadComplete();

  // True for a name that may be used as an asset key.
  static bool isAssetKey(std::string_view name);
  // Checks every key of a request; logs the first refused one with `what`.
  static bool checkKeys(std::string_view what, std::initializer_list<std::string_view> keys);

  // Everything back to the start of a run, waiting loads included (tests).
  static void reset();

  // --- State ---
  static AssetCache cache;
  static AssetCache spineCache;
  static SoundCache soundCache;
  static std::unordered_map<std::string, std::shared_ptr<engine::AssetBundle>> cacheAssetBundle;
  static bool chkAssetBundleLoaded;
  static engine::Handle<engine::Component> host;
  // Clips that always come from the built-in resources.
  static const std::vector<std::string> minigameSound;

  // One gate per kind of bundle load, set while a load of that kind runs.
  static bool isLoadingTexture;
  static bool isLoadingText;
  static bool isLoadingSound;
  static bool isLoadingDefenceSound;
  static bool isLoadingSpine;
  static bool isLoadingSpineMaterial;

  static int reqCount;
  static int reqCountInRelation;
  // Skeleton loads from a bundle under way; battle preparation waits for 0.
  static int reqSpineCount;
  static bool completeLoadLord;
  static bool onLoadComplete;
  // What the watcher calls when loading is over; init sets the overlay
  // removal.
  static std::function<void()> callback;

  // --- Hook slots of the page and popup manager ---
  // Shows the page-loading overlay, with the black cover or a transparent one.
  static std::function<void(bool cover)> addPageLoadingHook;
  // Hides the overlay and tells the screens' page-loading listeners.
  static std::function<void()> removePageLoadingHook;
};
