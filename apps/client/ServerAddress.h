#pragma once
// The form of a server address the runner can talk to: "http://" or
// "https://", a host (a name, an IPv4 address or a bracketed IPv6 one), an
// optional port from 1 to 65535, then an optional path. The address is only
// read, never resolved: a host that does not exist is the server's failure,
// not a usage error.

#include <optional>
#include <string>
#include <string_view>

// Why the address cannot be used, in a few words ("the port 99999 is not
// from 1 to 65535"); none when it can.
std::optional<std::string> serverAddressProblem(std::string_view address);
