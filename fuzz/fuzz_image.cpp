// Decodes outside bytes as a downloaded picture (PNG or JPEG from the image
// server or a bundle): a texture or an error, never a crash or a huge
// allocation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/io/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto result = engine::ImageDecoder::decode("fuzz", std::span(data, size));
  if (result.texture) {
    const auto& t = *result.texture;
    if (t.width() <= 0 || t.height() <= 0 || t.width() > engine::ImageDecoder::kMaxSide ||
        t.height() > engine::ImageDecoder::kMaxSide)
      __builtin_trap();
  }
  return 0;
}
