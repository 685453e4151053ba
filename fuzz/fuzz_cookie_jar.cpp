// Reads outside text as a "Set-Cookie" answer header and as an address:
// the cookie pieces, the host of the address, and a jar that takes the
// header and writes its "COOKIE" line back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/CookieJar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)CookieJar::parse(text);
  const std::string host = CookieJar::hostOf(text);
  CookieJar jar;
  jar.capture(host, text);
  jar.capture("game.test", text);
  (void)jar.cookieString(host);
  (void)jar.cookies("game.test");
  return 0;
}
