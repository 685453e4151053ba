#pragma once
// The versioned cache of downloaded asset bundles, kept in the data folder as
//
//   <root>/<key>/<version>.bundle      (root: <data folder>/AssetBundleCache)
//
// where key is the bundle name: the URL's last path segment, lower-cased. A
// request for a version that is cached loads it from disk; anything else is
// downloaded, checked (size when known, SHA-256 when given, and that it opens
// as a bundle) under a temporary name and renamed into place, so a cut-off or
// failed download never leaves half a bundle under a cached name and never
// touches the version already there. Other versions of that key are removed
// only once the new one is in place.
//
// Everything happens in poll(), once a frame on the main thread; the
// transport is polled separately by the frame loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/io/AssetBundle.h"

namespace engine {

class HttpRequest;
class HttpTransport;

class BundleRequest : public AsyncOperation {
 public:
  bool isDone() const override { return m_stage == Stage::Done; }
  // 0..1: the download's progress, 1 once done (also on failure).
  float progress() const override { return isDone() ? 1.0f : m_progress; }
  // Empty on success.
  const std::string& error() const { return m_error; }
  // The opened bundle on success, else null.
  const std::shared_ptr<AssetBundle>& bundle() const { return m_bundle; }
  bool fromCache() const { return m_fromCache; }

  const std::string& url() const { return m_url; }
  const std::string& key() const { return m_key; }
  int version() const { return m_version; }

  std::function<void(const BundleRequest&)> onCompleted;

 private:
  friend class BundleCache;
  enum class Stage { Waiting, Downloading, Done };

  std::string m_url;
  std::string m_key;
  int m_version{0};
  std::optional<std::int64_t> m_expectedSize;
  std::string m_sha256;  // lower-case hex, empty when not given
  Stage m_stage{Stage::Waiting};
  float m_progress{0};
  std::shared_ptr<HttpRequest> m_http;
  std::shared_ptr<AssetBundle> m_bundle;
  std::string m_error;
  bool m_fromCache{false};
};

class BundleCache : public Poller {
 public:
  // An empty root means <data folder>/AssetBundleCache.
  explicit BundleCache(HttpTransport& transport, std::filesystem::path root = {});
  ~BundleCache() override;
  BundleCache(const BundleCache&) = delete;
  BundleCache& operator=(const BundleCache&) = delete;

  // Versions are 0 or more. `sha256` is hex, either case.
  std::shared_ptr<BundleRequest> request(std::string url, int version,
                                         std::optional<std::int64_t> expectedSize = std::nullopt,
                                         std::optional<std::string> sha256 = std::nullopt);

  // False until the first poll has made the folder and swept away what an
  // interrupted earlier run left behind; requests made before wait for it.
  bool isReady() const { return m_ready; }
  // Takes a key or a URL.
  bool isVersionCached(std::string_view keyOrUrl, int version) const;
  // Removes every cached bundle. Downloads still running land afterwards.
  bool clear();

  void poll() override;

  const std::filesystem::path& root() const { return m_root; }
  // "http://host/bundles/Equip?v=3" -> "equip"; empty when there is no path.
  static std::string keyFromUrl(std::string_view url);

  // The bundles this cache has delivered that someone still holds (and has
  // not unloaded), newest first: where scene references look after the
  // built-in resources.
  std::vector<std::shared_ptr<AssetBundle>> deliveredBundles() const;

  // The cache the game uses, set by whoever owns it (the runner).
  static BundleCache* current();
  static void setCurrent(BundleCache* cache);

 private:
  std::filesystem::path fileFor(const std::string& key, int version) const;
  void prepare();
  void start(BundleRequest& request);
  void finishDownload(BundleRequest& request);
  void loadCached(BundleRequest& request);
  void fail(BundleRequest& request, std::string error);
  void succeed(BundleRequest& request, std::shared_ptr<AssetBundle> bundle, bool fromCache);
  void removeOtherVersions(const std::string& key, int keep);

  HttpTransport& m_transport;
  std::filesystem::path m_root;
  bool m_ready{false};
  unsigned m_tempCounter{0};
  std::vector<std::shared_ptr<BundleRequest>> m_requests;
  std::vector<std::weak_ptr<AssetBundle>> m_delivered;
};

}  // namespace engine
