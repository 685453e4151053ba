#pragma once
// Form-URL escaping of request parameters and its inverse.
//
// The text is taken as its UTF-8 bytes. The unreserved characters
// A-Z a-z 0-9 "-" "_" "." "~" are kept, a blank becomes "+", and every other
// byte becomes "%" and two upper-case hex digits ("가" gives "%EA%B0%80").

#include <string>
#include <string_view>

namespace engine {

std::string urlEscape(std::string_view text);

// "+" becomes a blank and "%" with two hex digits (either case) becomes that
// byte; a "%" not followed by two hex digits is kept as it is.
std::string urlUnescape(std::string_view text);

}  // namespace engine
