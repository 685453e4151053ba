#pragma once
// The measuring rule of interface text, so that preferred sizes are the
// same on every machine without a font rasteriser:
// - rich-text tags (<color=..>, </color>, <size=..>, </size>, <b>, </b>,
//   <i>, </i>, <material=..>, </material>) take no room; any other '<' is
//   an ordinary character, and so is everything between <noparse> and
//   </noparse> (which take no room);
// - a character below U+0080 (space included) advances fontSize * 0.5,
//   every other character (Korean, CJK, symbols) fontSize; a byte that is
//   not valid UTF-8 counts as one wide character;
// - "\n" starts a new line ("\r" takes no room); a line is
//   fontSize * 1.2 * lineSpacing high; empty text has no lines;
// - with wrapping, lines break at blanks (space, tab): a word that does not
//   fit after the words before it starts the next line, the blanks at the
//   break take no room, and a word wider than the box is cut between
//   characters. A width of 0 or less measures without wrapping.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMetrics {
public:
  // Where advances come from while drawing is on: the renderer's font, in
  // units of the font size. Null (the default) keeps the fixed rule above.
  using AdvanceSource = float (*)(char32_t c);
  static void setAdvanceSource(AdvanceSource source);
  static AdvanceSource advanceSource();

  static float advance(char32_t c, float fontSize);
  static float lineHeight(float fontSize, float lineSpacing = 1);
  // The text without its rich-text tags. What stands between <noparse> and
  // </noparse> is text, tags and all, and the two take no room.
  static std::string visibleText(std::string_view text, bool richText = true);
  // Text from outside (another player's name, a server's message) wrapped so
  // that no tag in it is read as one; a text without '<' comes back as it is.
  static std::string escapeTags(std::string_view text);
  static constexpr std::string_view kNoParse { "<noparse>" };
  static constexpr std::string_view kNoParseEnd { "</noparse>" };
  // The length of the escape's opening at text[i], 0 when there is none.
  static std::size_t literalRun(std::string_view text, std::size_t i);
  // The widest line, no wrapping.
  static float preferredWidth(std::string_view text, float fontSize, bool richText = true);
  // The lines as they would be laid out in a box `width` wide.
  static std::vector<std::string> lines(std::string_view text, float fontSize, float width,
                                        bool wrap = true, bool richText = true);
  static float preferredHeight(std::string_view text, float fontSize, float width, bool wrap = true,
                               float lineSpacing = 1, bool richText = true);
  // Code points, as an input field's character limit counts them.
  static std::size_t length(std::string_view text);
};

}  // namespace engine
