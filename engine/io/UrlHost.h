#pragma once
// The host of a web address, and whether plain http to it stays on this
// machine. Plain http to any other host carries cookies, ids and receipts
// in the clear, so callers take it only where it is meant.

#include <string_view>

namespace engine {

// The host of "scheme://host[:port][/...]", without the port and the
// brackets of an IPv6 address ("[::1]:80" gives "::1"); empty without one.
std::string_view urlHost(std::string_view url);

// "localhost" (any case, with or without a trailing dot), an IPv4 address
// of 127.0.0.0/8, or "::1".
bool isLoopbackHost(std::string_view host);

// An "http://" address (any case) whose host is not a loopback one.
bool isPlainRemoteHttp(std::string_view url);

}  // namespace engine
