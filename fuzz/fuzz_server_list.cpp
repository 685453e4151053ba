// Reads outside text as the login-server list, line by line and whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "title/Server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Server::parseLine(text.substr(0, text.find('\n')));
  for (const auto& [id, server] : Server::parseList(text)) {
    (void)id;
    (void)server.State();
  }
  return 0;
}
