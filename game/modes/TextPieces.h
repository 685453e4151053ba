#pragma once
// The pieces of a record's joined text ("3*0.05,5*12", "101,102,"), split at
// every separator: empty pieces are kept, so a piece keeps its place.

#include <string_view>
#include <vector>

inline std::vector<std::string_view> textPieces(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t at = text.find(sep);
    out.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + 1);
  }
}
