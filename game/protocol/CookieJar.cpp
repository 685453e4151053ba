/*
 * Splits SET-COOKIE values into pairs, stores them under a host key and joins them again for a
 * request. capture feeds the result of parse into m_hosts, and cookieString reads it back through
 * cookies. Host keys are used exactly as passed, so "Example.com" and "example.com" would be two
 * jars; hostOf gives one lower-cased spelling for both sides.
 */
#include "protocol/CookieJar.h"

#include <array>
#include <cctype>

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Cookie attributes that arrive in the same header as the cookies.
bool isAttribute(std::string_view name) {
  static constexpr std::array<std::string_view, 8> attributes { "Expires", "Max-Age",  "Domain",
                                                                "Secure",  "HttpOnly", "SameSite",
                                                                "Version", "Path" };
  for (std::string_view a : attributes)
    if (equalsIgnoreCase(name, a)) return true;
  return false;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CookieJar::parse(std::string_view setCookie) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t start = 0;
  // The last piece sets start to size + 1, which ends the loop. A trailing ";" leaves start equal
  // to size, which is still a valid substr position and yields an empty piece that is dropped
  // below.
  while (start <= setCookie.size()) {
    // Splitting at "," also cuts a date in two: "Expires=Wed, 21 Oct" gives "Expires=Wed", skipped
    // as an attribute, and "21 Oct", dropped for having no "=".
    std::size_t end = setCookie.find_first_of(";,", start);
    if (end == std::string_view::npos) end = setCookie.size();
    std::string_view piece = setCookie.substr(start, end - start);
    start = end + 1;
    if (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    const std::size_t eq = piece.find('=');
    if (piece.empty() || eq == std::string_view::npos || eq == 0) continue;
    std::string_view name = piece.substr(0, eq);
    if (isAttribute(name)) continue;
    // Only the first "=" separates, so "sid=ab==" keeps the value "ab==".
    out.emplace_back(std::string(name), std::string(piece.substr(eq + 1)));
  }
  return out;
}

std::string CookieJar::hostOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos)
    rest.remove_prefix(at + 1);
  std::string host;
  for (char c : rest) host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

void CookieJar::capture(std::string_view host, std::string_view setCookie) {
  auto pairs = parse(setCookie);
  // Leaving before the jar is made keeps a host without cookies absent, so cookies() still answers
  // null for it.
  if (pairs.empty()) return;
  const std::string key(host);
  Cookies* jar = m_hosts.get(key);
  if (!jar) jar = &m_hosts.set(key, Cookies {});
  for (auto& [name, value] : pairs) jar->set(name, std::move(value));
}

const CookieJar::Cookies* CookieJar::cookies(std::string_view host) const {
  return m_hosts.get(std::string(host));
}

std::optional<std::string> CookieJar::cookieString(std::string_view host) const {
  const Cookies* jar = cookies(host);
  if (!jar || jar->size() == 0) return std::nullopt;
  std::string out;
  for (const auto& [name, value] : *jar) {
    if (!out.empty()) out += "; ";
    out += name;
    out += '=';
    out += value;
  }
  return out;
}
