#pragma once
// Text another player typed (a mail's sender, title and body) shown on a
// label: cut to a bounded number of characters and drawn as typed, so the
// markup it may hold ("<color=...>", "<size=...>") shows literally instead
// of restyling the screen.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

class PlayerText {
public:
  static constexpr std::size_t kNameChars = 32;
  static constexpr std::size_t kTextChars = 500;

  // The first maxChars characters (UTF-8 code points) of text; a broken
  // sequence counts one byte per character.
  static std::string cut(std::string_view text, std::size_t maxChars);
  // The label shows cut(text, maxChars) with its markup off.
  static void show(engine::Text* label, std::string_view text, std::size_t maxChars);
};
