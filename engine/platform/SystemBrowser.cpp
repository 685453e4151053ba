/*
 * Splits an address into scheme and host, accepts or refuses it on those two, and keeps the full
 * text in one of two lists. No browser is started here; callers read the lists to see what was
 * asked for.
 */
#include "engine/platform/SystemBrowser.h"


#include "engine/core/Ascii.h"
#include "engine/core/Console.h"

namespace engine {
namespace {

// "https://host:port/path?q" gives "host:port"; empty when there is none.
std::string_view hostOf(std::string_view rest) {
  // "mailto:x" has no "//" after its colon, so it yields no host and is refused.
  if (rest.substr(0, 2) != "//") return {};
  rest.remove_prefix(2);
  return rest.substr(0, rest.find_first_of("/?#"));
}

}  // namespace

bool LocalSystemBrowser::openUrl(std::string_view url) {
  auto colon = url.find(':');
  std::string scheme =
      colon == std::string_view::npos ? std::string() : toLowerAscii(url.substr(0, colon));
  std::string_view host =
      colon == std::string_view::npos ? std::string_view() : hostOf(url.substr(colon + 1));
  bool web = (scheme == "http" || scheme == "https") && !host.empty() &&
             host.find_first_of(" \t\r\n") == std::string_view::npos;
  if (!web) {
    m_refused.emplace_back(url);
    std::string shown = scheme.empty() ? std::string("no scheme") : "scheme '" + scheme + "'";
    // Whatever precedes the first colon counts as the scheme, so long text there is kept out of
    // the log.
    if (scheme.size() > 32) shown = "an unreadable scheme";
    Console::warning("[browser] refused an address with " + shown);
    return false;
  }
  m_opened.emplace_back(url);
  Console::info("[browser] opened " + scheme + "://" + std::string(host));
  return true;
}

}  // namespace engine
