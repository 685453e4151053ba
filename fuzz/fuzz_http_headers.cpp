// Feeds outside bytes to the answer-header collector line by line, as the
// transport hands it what a server sent, and checks what the game relies on:
// upper-case names, a status code that matches "STATUS", nothing but a final
// answer counted as complete.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/HttpHeaderCollector.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  HttpHeaderCollector collector;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    collector.addLine(text.substr(0, length));
    text.remove_prefix(length);
  }
  for (const auto& [name, value] : collector.headers())
    for (char c : name)
      if (c >= 'a' && c <= 'z') __builtin_trap();
  auto status = collector.headers().find("STATUS");
  if (status == collector.headers().end()) {
    if (collector.statusCode() != 0 || collector.complete()) __builtin_trap();
  } else if (statusCodeOfLine(status->second) != collector.statusCode()) {
    __builtin_trap();
  }
  if (collector.complete() && collector.statusCode() >= 100 && collector.statusCode() < 200)
    __builtin_trap();
  return 0;
}
