#pragma once
// The cookies the game server has set in this run, kept per host so that a
// change of server never sends one server's session to another. Within a
// host a cookie keeps the place where it was first set and takes each new
// value; cookies are never removed during the run.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"

class CookieJar {
public:
  using Cookies = engine::OrderedMap<std::string, std::string>;

  // Takes the value of an answer's "SET-COOKIE" header (several headers
  // merged with ",") for the host that sent it.
  void capture(std::string_view host, std::string_view setCookie);
  // The "COOKIE" request header for the host: name=value joined by "; " in
  // first-set order; none when the host has set no cookie.
  std::optional<std::string> cookieString(std::string_view host) const;
  // The host's cookies; null when it has set none.
  const Cookies* cookies(std::string_view host) const;
  void clear() { m_hosts = {}; }

  // The name=value pairs of a "SET-COOKIE" value: split at every ";" and
  // ","; empty pieces and pieces without "=" dropped; one leading blank
  // dropped; attribute pieces (Expires, Max-Age, Domain, Secure, HttpOnly,
  // SameSite, Version, Path, in any case) skipped.
  static std::vector<std::pair<std::string, std::string>> parse(std::string_view setCookie);
  // The lower-cased "host[:port]" of an absolute address; "" when it has
  // none.
  static std::string hostOf(std::string_view url);

private:
  engine::OrderedMap<std::string, Cookies> m_hosts;
};
