/*
 * Splits marked-up text into visible bytes and a parallel list with one colour per byte. parse()
 * walks the text once, keeps the open colours on a stack and reads their values through
 * parseColour(); TextMetrics decides what is a tag or a literal run.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Names are compared exactly, so "Red" is not found.
constexpr std::array<std::pair<std::string_view, Color>, 10> kNames { {
    { "white", { 1, 1, 1, 1 } },
    { "black", { 0, 0, 0, 1 } },
    { "red", { 1, 0, 0, 1 } },
    { "green", { 0, 0.5f, 0, 1 } },
    { "blue", { 0, 0, 1, 1 } },
    { "yellow", { 1, 0.92f, 0.016f, 1 } },
    { "cyan", { 0, 1, 1, 1 } },
    { "magenta", { 1, 0, 1, 1 } },
    { "grey", { 0.5f, 0.5f, 0.5f, 1 } },
    { "orange", { 1, 0.65f, 0, 1 } },
} };

}  // namespace

// Writes out only on success, which parse() relies on. "#ff8000" gives 1, 128/255, 0 and, with no
// alpha digits, an alpha of 1.
bool RichText::parseColour(std::string_view v, Color& out) {
  // The size test keeps a lone quote from serving as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    float ch[4] = { 1, 1, 1, 1 };
    for (std::size_t i = 0; i < v.size(); i += 2) {
      const int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    out = { ch[0], ch[1], ch[2], ch[3] };
    return true;
  }
  for (const auto& [name, colour] : kNames)
    if (name == v) {
      out = colour;
      return true;
    }
  return false;
}

RichText RichText::parse(std::string_view text, Color base, bool richText) {
  RichText out;
  out.visible.reserve(text.size());
  out.colours.reserve(text.size());
  // The base colour at the bottom is never popped, so back() is valid throughout.
  std::vector<Color> stack { base };
  for (std::size_t i = 0; i < text.size();) {
    // Tags inside a literal run are copied as text. Without an end marker the run reaches the end
    // of the text, and min() keeps i from passing it.
    if (richText && text[i] == '<' && TextMetrics::literalRun(text, i)) {
      const std::size_t from = i + TextMetrics::kNoParse.size();
      std::size_t end = text.find(TextMetrics::kNoParseEnd, from);
      if (end == std::string_view::npos) end = text.size();
      for (std::size_t k = from; k < end; ++k) {
        out.visible.push_back(text[k]);
        out.colours.push_back(stack.back());
      }
      i = std::min(text.size(), end + TextMetrics::kNoParseEnd.size());
      continue;
    }
    if (richText && text[i] == '<') {
      // Only what the measure takes for a tag is one, so that both agree on
      // every byte that is left.
      const std::string tagged(text.substr(i, text.find('>', i) == std::string_view::npos
                                                  ? std::string_view::npos
                                                  : text.find('>', i) - i + 1));
      // A '<' with no '>' after it fails the last test and is kept as an ordinary character.
      if (TextMetrics::visibleText(tagged).empty() && tagged.size() > 2 &&
          tagged.back() == '>') {
        const std::string_view body = std::string_view(tagged).substr(1, tagged.size() - 2);
        if (body.starts_with("color=")) {
          Color c = stack.back();
          // The base alpha scales the tag's own, so faded text fades throughout: 0.5 under a base
          // of 0.5 gives 0.25. An unreadable value repeats the enclosing colour and is still
          // pushed, so its closing tag pops the right level.
          if (parseColour(body.substr(6), c)) c.a *= base.a;
          stack.push_back(c);
        } else if (body == "/color" && stack.size() > 1) {
          stack.pop_back();
        }
        // Other tags are dropped without effect, as is a closing colour tag with none open.
        i += tagged.size();
        continue;
      }
    }
    // Goes byte by byte, so a three-byte UTF-8 character gets three equal colours and a byte
    // offset indexes both lists.
    out.visible.push_back(text[i++]);
    out.colours.push_back(stack.back());
  }
  return out;
}

}  // namespace engine
