// Reads outside text through the one-pass reader and through the document
// parser: whatever the reader accepts, the parser must accept too and read
// the same elements, attributes and text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "testing/XmlEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto reader = testing_xml::readerEvents(text);
  if (!reader.ok) return 0;
  const auto document = testing_xml::documentEvents(text);
  if (!document.ok || document.line != reader.line) __builtin_trap();
  return 0;
}
