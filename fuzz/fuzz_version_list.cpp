// Reads outside text as the asset-bundle version list and asks which of its
// bundles a store with some remembered versions would download.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/KeyValueStore.h"
#include "title/AssetbundlesVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto store = [] {
    auto s = engine::KeyValueStore::openInMemory();
    s->setInt(AssetbundlesVersion::storeKey("common"), 2);
    return s;
  }();
  std::string error;
  auto list = AssetbundlesVersion::fromJson(
      std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!list) return 0;
  (void)list->staleKeys(*store);
  return 0;
}
