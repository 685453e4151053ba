// Packs outside text as the "index.json" of an asset bundle, with the rest of
// the input as the contents of the files it may name, into a well-formed zip
// archive, so that mutations reach the index reader past the archive's
// checksums; then opens the bundle and loads every entry it lists.
//
// Input: index text, a NUL byte, then the bytes of every packed file.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/io/AssetBundle.h"

namespace {

// The names an index is likely to use; each holds the same payload.
constexpr const char* kFiles[] = { "a", "a.txt", "a.png", "a.json", "t/a.png" };

std::vector<std::uint8_t> pack(std::string_view index, std::string_view payload) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
  std::vector<std::uint8_t> out;
  if (!archive) {
    if (buffer) zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
  }
  zip_source_keep(buffer);
  auto add = [&](const char* name, std::string_view bytes) {
    zip_source_t* s = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (s && zip_file_add(archive, name, s, ZIP_FL_OVERWRITE) < 0) zip_source_free(s);
  };
  add("index.json", index);
  for (const char* name : kFiles) add(name, payload);
  if (zip_close(archive) != 0) {
    zip_discard(archive);
  } else if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t length = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    if (length > 0) {
      out.resize(static_cast<std::size_t>(length));
      if (zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(length)) != length)
        out.clear();
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string_view index = input.substr(0, cut);
  const std::string_view payload = cut == std::string_view::npos ? "" : input.substr(cut + 1);
  std::vector<std::uint8_t> bytes = pack(index, payload);
  if (bytes.empty()) return 0;
  auto opened = engine::AssetBundle::openBytes(std::move(bytes), "fuzz");
  if (!opened.bundle) return 0;
  for (const auto& entry : opened.bundle->entries())
    (void)opened.bundle->loadAsset(entry.name, entry.kind);
  opened.bundle->unload();
  return 0;
}
