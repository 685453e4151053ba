#pragma once
// The asset-bundle version list: which bundles exist and the version of
// each, as the JSON text asset "assetbundlesversion" inside the bundle of
// the same name carries it:
//
//   {"bundles":[{"key":"armybase","version":3},{"key":"locale_ko","version":1}]}
//
// Also the rules the title applies to it: which keys are stale against the
// versions remembered in the local store, and how a byte count is shown in
// the download question.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

class AssetBundleOne {
public:
  AssetBundleOne(std::string key_, std::int32_t version_)
      : key(std::move(key_)), version(version_) {}
  // The bundle name, lower case, as the loader looks bundles up.
  std::string key;
  std::int32_t version { 0 };
};

class AssetbundlesVersion {
public:
  AssetbundlesVersion() = default;
  void addBundle(AssetBundleOne bundle) { bundles.push_back(std::move(bundle)); }

  // In file order; a key may appear twice.
  std::vector<AssetBundleOne> bundles;

  // Reads the JSON form. None, with the reason in `error`, when the text is
  // not an object with a "bundles" array. Entries whose key is not a usable
  // bundle name (empty, or holding "/", "\", "..", control characters) or
  // whose version is not a whole number from 0 up are skipped and logged;
  // keys are lower-cased.
  static std::optional<AssetbundlesVersion> fromJson(std::string_view text, std::string* error);

  // The local key of the version last loaded for a bundle.
  static std::string storeKey(std::string_view key) { return "assetbundle_" + std::string(key); }
  // Keys whose remembered version (absent: -1) is below the listed one, each
  // once, in first-seen order.
  std::vector<std::string> staleKeys(const engine::KeyValueStore& store) const;

  // The size shown in the download question: bytes, then whole thousands
  // ("K") above 1000, then whole millions ("M") above 1000 thousands.
  struct SizeText {
    std::int64_t amount { 0 };
    std::string unit;
  };
  static SizeText scaleSize(std::int64_t bytes);
  // The download's total so far with one more file's size (from the
  // server's answer): a sum past the largest 64-bit count stays there, and
  // is logged once by the caller's flag.
  static std::int64_t addSize(std::int64_t total, std::int64_t size, bool& overflowed);
};
