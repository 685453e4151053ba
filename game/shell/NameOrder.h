#pragma once
// The one text order of card names on every card list. There is no locale
// collation on the client, so names sort by Unicode code point (which puts
// Hangul syllables in dictionary order), ASCII letters without case.

#include <string_view>

namespace NameOrder {
// Negative when a sorts first, positive when b does, 0 when they are the
// same name up to ASCII case.
int compare(std::string_view a, std::string_view b);
}  // namespace NameOrder
