// Opens outside bytes as a downloaded asset bundle (zip archive with an
// index) and loads every entry it lists.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/io/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto opened = engine::AssetBundle::openBytes(std::span(data, size), "fuzz");
  if (!opened.bundle) return 0;
  for (const auto& entry : opened.bundle->entries())
    (void)opened.bundle->loadAsset(entry.name, entry.kind);
  opened.bundle->unload();
  return 0;
}
