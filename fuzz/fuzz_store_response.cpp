// Reads outside text as an answer of the older OneStore payment interface,
// and writes the debugging text of what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "purchase/IapResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto response = IapResponse::Response::parse(text)) (void)response->toString();
  return 0;
}
