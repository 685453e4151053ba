/*
 * Cuts the host out of an address as a view, without copying, and judges by its text alone whether
 * it is loopback; no name is looked up.
 */
#include "engine/io/UrlHost.h"

#include <charconv>

#include "engine/core/Ascii.h"

namespace engine {

std::string_view urlHost(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  // The path is cut off before the search for "@", so one in the path or query cannot be taken for
  // the end of the user name.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (rest.starts_with('[')) {
    const auto close = rest.find(']');
    return close == std::string_view::npos ? std::string_view() : rest.substr(1, close - 1);
  }
  return rest.substr(0, rest.find(':'));
}

bool isLoopbackHost(std::string_view host) {
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);
  if (equalsIgnoreCase(host, "localhost") || host == "::1") return true;
  // Four whole numbers from 0 to 255, the first 127.
  int parts = 0;
  int first = -1;
  std::size_t from = 0;
  for (;;) {
    const auto dot = host.find('.', from);
    const std::string_view part = host.substr(from, dot == std::string_view::npos ? dot : dot - from);
    int value = -1;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character that is no digit, so the end is checked too: "1x" is
    // refused.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 ||
        value > 255)
      return false;
    if (parts++ == 0) first = value;
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  // Shortened forms such as "127.1" have too few parts and do not count.
  return parts == 4 && first == 127;
}

bool isPlainRemoteHttp(std::string_view url) {
  // An address without a host counts as remote, since an empty host is not loopback.
  return startsWithIgnoreCase(url, "http://") && !isLoopbackHost(urlHost(url));
}

}  // namespace engine
