/*
 * Judges an address purely as text and returns the first problem found as a message, or nullopt
 * when there is none. The checks narrow views of the caller's string step by step: scheme,
 * authority, then host and port, so each relies on the one before it.
 */
#include "ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Ascii.h"

namespace {

bool hostCharacter(char c) {
  // isalnum needs the unsigned cast, as a negative char is undefined there; bytes from 0x80 up
  // pass, which lets UTF-8 names through.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::optional<std::string> serverAddressProblem(std::string_view address) {
  const std::string quoted = "\"" + std::string(address) + "\"";
  std::optional<std::string_view> afterScheme;
  for (std::string_view scheme : { "http://", "https://" })
    if (engine::startsWithIgnoreCase(address, scheme)) afterScheme = address.substr(scheme.size());
  if (!afterScheme) return "not an http or https address: " + quoted;
  const std::string_view rest = *afterScheme;
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos)
    return "an address with a user name is not taken: " + quoted;
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {
    const auto close = host.find(']');
    if (close == std::string_view::npos || close == 1) return "not an IPv6 host: " + quoted;
    const std::string_view inside = host.substr(1, close - 1);
    if (!std::all_of(inside.begin(), inside.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        }))
      return "not an IPv6 host: " + quoted;
    const std::string_view after = host.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return "not host:port: " + quoted;
    if (!after.empty()) port = after.substr(1);
    host = host.substr(0, close + 1);
    if (after.starts_with(':') && port.empty()) return "no port after the colon: " + quoted;
  } else {
    // The first colon splits, so "a:b:80" leaves the port "b:80" for the number check to refuse,
    // and an unbracketed "::1" has an empty host.
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
      if (port.empty()) return "no port after the colon: " + quoted;
    }
    if (host.empty()) return "no host in " + quoted;
    if (!std::all_of(host.begin(), host.end(), hostCharacter))
      return "not a host name: \"" + std::string(host) + "\" in " + quoted;
  }
  if (!port.empty()) {
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is not a digit, so "80a" fails on end, "99999"
    // on the range and "99999999999" on error.
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
      return "the port " + std::string(port) + " is not a whole number from 1 to 65535 in " +
             quoted;
  }
  return std::nullopt;
}
