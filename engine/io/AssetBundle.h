#pragma once
// Asset bundles: zip archives of named, typed assets, described by an index
// file "index.json" at the top of the archive:
//
//   { "assets": [ { "name": "bg_main", "kind": "texture", "file": "textures/bg_main.png" },
//                 { "name": "click.wav", "kind": "audio", "file": "audio/click.wav" } ] }
//
// Kinds are the AssetKind names ("texture", "sprite", "text", "audio",
// "skeleton", "material", "atlas", "template", "font", "animator"); a name may
// appear once per kind. Bundles are made and inspected with ordinary zip tools
// (scripts/make-bundle). Entries decode through AssetDecoders, as built-in
// resources do. Everything read from the archive is outside input: a bad
// archive or index is an error value, never a crash. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/AsyncOperation.h"

struct zip;

namespace engine {

struct BundleEntry {
  std::string name;
  AssetKind kind{AssetKind::Text};
  std::string file;  // path inside the archive
};

class AssetBundle;

// One asynchronous load from a bundle; done on a later poll of
// AssetBundle::loadPoller(), with the asset or null.
class AssetLoadOperation : public AsyncOperation {
 public:
  bool isDone() const override { return m_done; }
  // Null when the bundle has no such name of that kind, cannot decode it, or
  // was unloaded before the load ran.
  const std::shared_ptr<Asset>& asset() const { return m_asset; }
  template <class T>
  std::shared_ptr<T> assetAs() const {
    return std::dynamic_pointer_cast<T>(m_asset);
  }
  const std::string& name() const { return m_name; }
  AssetKind kind() const { return m_kind; }

  std::function<void(const AssetLoadOperation&)> onCompleted;

 private:
  friend class AssetBundle;
  std::shared_ptr<AssetBundle> m_bundle;
  std::string m_name;
  AssetKind m_kind{AssetKind::Text};
  std::shared_ptr<Asset> m_asset;
  bool m_done{false};
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
  struct Private {};

 public:
  struct OpenResult {
    std::shared_ptr<AssetBundle> bundle;  // null on failure
    std::string error;
  };

  // `name` defaults to the file's name without extension.
  static OpenResult openFile(const std::filesystem::path& file, std::string name = {});
  static OpenResult openBytes(std::vector<std::uint8_t> bytes, std::string name = {});
  static OpenResult openBytes(std::span<const std::uint8_t> bytes, std::string name = {});

  AssetBundle(Private, std::string name);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& name() const { return m_name; }
  const std::vector<BundleEntry>& entries() const { return m_entries; }
  // Names match exactly, or else ignoring ASCII case.
  bool contains(std::string_view name, AssetKind kind) const;

  std::shared_ptr<Asset> loadAsset(std::string_view name, AssetKind kind);
  std::shared_ptr<AssetLoadOperation> loadAssetAsync(std::string_view name, AssetKind kind);

  // Closes the archive. Assets already loaded stay valid; later loads, and
  // loads still waiting for their poll, give null.
  void unload();
  bool isLoaded() const { return m_archive != nullptr; }

  // Drives every bundle's asynchronous loads; the frame loop polls it once a
  // frame. A load started during a poll completes on the next one.
  static Poller& loadPoller();

  // A bundle with an entry that unpacks to more than this, or whose entries
  // unpack to more than kMaxUnpackedBytes in all (a file counted for each
  // entry that names it), is refused as a damaged one is.
  static constexpr std::uint64_t kMaxEntryBytes = 256ull << 20;
  static constexpr std::uint64_t kMaxUnpackedBytes = 1ull << 30;

 private:
  class LoadQueue;
  static LoadQueue& queue();
  static void completeLoad(AssetLoadOperation& op);
  static OpenResult finishOpen(std::shared_ptr<AssetBundle> bundle);
  const BundleEntry* find(std::string_view name, AssetKind kind) const;
  bool read(const std::string& file, std::vector<std::uint8_t>& out, std::string& error) const;

  std::string m_name;
  std::vector<std::uint8_t> m_bytes;  // backing store of an archive opened from memory
  ::zip* m_archive{nullptr};
  std::vector<BundleEntry> m_entries;
};

}  // namespace engine
