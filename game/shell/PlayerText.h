#pragma once
// Text a player typed (a mail's sender, title and body, the player's own
// name) shown on a label or inside rich text: cut to a bounded number of characters and drawn as
// typed, so the markup it may hold ("<color=...>", "<size=...>") shows literally instead of
// restyling the screen.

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
  static constexpr std::size_t kChatChars = 200;

  // The first maxChars characters (UTF-8 code points) of text; a broken
  // sequence counts one byte per character.
  static std::string cut(std::string_view text, std::size_t maxChars);
  // The label shows cut(text, maxChars) with its markup off.
  static void show(engine::Text* label, std::string_view text, std::size_t maxChars);
  // cut(text, maxChars) for a place inside rich text (a story line among its
  // colour tags): its markup is escaped, so it shows as typed there too.
  static std::string escape(std::string_view text, std::size_t maxChars);
  // cut(text, maxChars) for another player's text set among the game's own
  // colour tags (a rank row's name inside a formatted line): a zero-width
  // space follows each "<", so no tag in it is read as one however the
  // line around it is put together, cut or wrapped.
  static std::string defuse(std::string_view text, std::size_t maxChars);
};
