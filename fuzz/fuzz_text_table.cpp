// Reads outside bytes as the downloaded text table, then looks up every key
// with placeholder arguments, as screens do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/L.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  L::reset();
  L::procData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!L::dict) return 0;
  for (const auto& [key, value] : *L::dict) {
    (void)value;
    (void)L::get(key, { "a", "$1", "" });
  }
  return 0;
}
