/*
 * Measures and breaks interface text by arithmetic on character advances. visibleText first strips
 * the tags, paragraphs splits the result at newlines, and wrapParagraph fills lines from the word
 * and blank runs that tokens makes; preferredHeight just counts those lines. A size tag is
 * dropped, not applied, so the whole text measures at one font size. The pieces are views into the
 * stripped string, which the caller must keep alive while using them. A new advance source changes
 * the results everywhere, hence the global layout mark.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <array>

#include "engine/core/Object.h"

namespace engine {

namespace {

// Absorbs rounding in summed widths, so a word that fits exactly is not pushed to the next line.
constexpr float kFitSlack = 1e-4f;

TextMetrics::AdvanceSource s_advanceSource = nullptr;

struct Decoded {
  char32_t c { 0 };
  std::size_t bytes { 1 };
};

// Reads one character at s[i]; i must be inside s. Malformed input yields U+FFFD with a length of
// 1, so callers resume at the very next byte: a three-byte character cut off after two bytes
// counts as two.
Decoded decode(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return { b0, 1 };
  std::size_t n = 0;
  char32_t c = 0;
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2)
    n = 2, c = b0 & 0x1F;
  else if ((b0 & 0xF0) == 0xE0)
    n = 3, c = b0 & 0x0F;
  else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4)
    n = 4, c = b0 & 0x07;
  else
    return { 0xFFFD, 1 };
  if (i + n > s.size()) return { 0xFFFD, 1 };
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return { 0xFFFD, 1 };
    c = (c << 6) | (b & 0x3F);
  }
  // Refuses a code point spelled with more bytes than it needs, such as E0 80 AF for '/', as well
  // as surrogates and values past U+10FFFF. Overlong two-byte forms were already refused by the
  // 0xC2 bound.
  const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return { 0xFFFD, 1 };
  return { c, n };
}

constexpr std::array<std::string_view, 5> kTags { "color", "size", "b", "i", "material" };

// The length of a rich-text tag starting at s[i] ('<'), or 0 when there is
// none there.
std::size_t tagLength(std::string_view s, std::size_t i) {
  const std::size_t close = s.find('>', i);
  if (close == std::string_view::npos) return 0;
  std::string_view body = s.substr(i + 1, close - i - 1);
  const bool closing = !body.empty() && body.front() == '/';
  if (closing) body.remove_prefix(1);
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  if (std::find(kTags.begin(), kTags.end(), name) == kTags.end()) return 0;
  // Closing tags and the bold and italic switches take no value; the others need one.
  const bool hasValue = eq != std::string_view::npos;
  const bool needsValue = name == "color" || name == "size" || name == "material";
  // So "</color>" and "<b>" pass, while "<color>", "<b=1>" and "</size=3>" stay ordinary text.
  if (closing ? hasValue : hasValue != needsValue) return 0;
  return close - i + 1;
}

bool isBlank(char32_t c) {
  return c == ' ' || c == '\t';
}

float width(std::string_view s, float fontSize) {
  float w = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    if (d.c != '\r') w += TextMetrics::advance(d.c, fontSize);
    i += d.bytes;
  }
  return w;
}

// Empty text gives no paragraph, but a newline opens one even at the end: "a\n" gives "a" and an
// empty one.
std::vector<std::string_view> paragraphs(std::string_view visible) {
  std::vector<std::string_view> out;
  if (visible.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = visible.find('\n', start);
    out.push_back(visible.substr(start, nl == std::string_view::npos ? nl : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

struct Token {
  std::string_view text;
  float width { 0 };
  bool blank { false };
};

std::vector<Token> tokens(std::string_view p, float fontSize) {
  std::vector<Token> out;
  for (std::size_t i = 0; i < p.size();) {
    const Decoded d = decode(p, i);
    const bool blank = isBlank(d.c);
    const float w = d.c == '\r' ? 0 : TextMetrics::advance(d.c, fontSize);
    if (!out.empty() && out.back().blank == blank) {
      Token& t = out.back();
      // The run grows in place: characters are visited without gaps, so the new bytes directly
      // follow the view.
      t.text = std::string_view(t.text.data(), t.text.size() + d.bytes);
      t.width += w;
    } else {
      out.push_back({ p.substr(i, d.bytes), w, blank });
    }
    i += d.bytes;
  }
  return out;
}

// Fills lines greedily, holding blanks back until the next word shows whether they sit inside a
// line or at a break. With the fixed advances, font size 10 and a box of 25, "ab cd ef" gives "ab
// cd" (10 + 5 + 10) and "ef".
void wrapParagraph(std::string_view p, float fontSize, float boxWidth,
                   std::vector<std::string>& out) {
  std::string line;
  float lineWidth = 0;
  bool lineHasWord = false;
  std::string_view blanks;
  float blanksWidth = 0;
  auto breakLine = [&] {
    out.push_back(std::move(line));
    line.clear();
    lineWidth = 0;
    lineHasWord = false;
  };
  for (const Token& t : tokens(p, fontSize)) {
    if (t.blank) {
      blanks = t.text;
      blanksWidth = t.width;
      continue;
    }
    // Leading blanks do not count as a word, so they stay in front of the first word instead of
    // leaving a blank line behind.
    if (lineHasWord && lineWidth + blanksWidth + t.width > boxWidth + kFitSlack) {
      breakLine();
    } else {
      line += blanks;
      lineWidth += blanksWidth;
    }
    blanks = {};
    blanksWidth = 0;
    if (lineWidth + t.width <= boxWidth + kFitSlack) {
      line += t.text;
      lineWidth += t.width;
      lineHasWord = true;
      continue;
    }
    // Too wide for any line: cut between characters.
    for (std::size_t i = 0; i < t.text.size();) {
      const Decoded d = decode(t.text, i);
      const float w = d.c == '\r' ? 0 : TextMetrics::advance(d.c, fontSize);
      // An empty line takes a character whatever its width, so a box narrower than one character
      // gets one per line, with no empty lines between.
      if (!line.empty() && lineWidth + w > boxWidth + kFitSlack) breakLine();
      line.append(t.text.substr(i, d.bytes));
      lineWidth += w;
      lineHasWord = true;
      i += d.bytes;
    }
  }
  // Blanks after the last word are kept, even past the box. An empty paragraph still adds its one
  // empty line here.
  line += blanks;
  out.push_back(std::move(line));
}

}  // namespace

void TextMetrics::setAdvanceSource(AdvanceSource source) {
  if (s_advanceSource == source) return;
  s_advanceSource = source;
  // Every text measures anew.
  Object::layoutChanged();
}

TextMetrics::AdvanceSource TextMetrics::advanceSource() {
  return s_advanceSource;
}

float TextMetrics::advance(char32_t c, float fontSize) {
  if (s_advanceSource) return s_advanceSource(c) * fontSize;
  return c < 0x80 ? fontSize * 0.5f : fontSize;
}

float TextMetrics::lineHeight(float fontSize, float lineSpacing) {
  return fontSize * 1.2f * lineSpacing;
}

std::string TextMetrics::escapeTags(std::string_view text) {
  // A text without a '<' reads the same either way and is kept as it is.
  if (text.find('<') == std::string_view::npos) return std::string(text);
  std::string out(kNoParse);
  for (std::size_t i = 0; i < text.size();) {
    // An end of the escape inside the text is itself kept as text: the
    // escape ends after its "</" and starts again before its "noparse>".
    if (text.substr(i).starts_with(kNoParseEnd)) {
      // Read back by visibleText, the first escaped run ends in "</" and the second opens with
      // "noparse>", which join into the original end tag.
      out += "</";
      out += kNoParseEnd;
      out += kNoParse;
      out += "noparse>";
      i += kNoParseEnd.size();
      continue;
    }
    out.push_back(text[i++]);
  }
  out += kNoParseEnd;
  return out;
}

std::size_t TextMetrics::literalRun(std::string_view text, std::size_t i) {
  if (!text.substr(i).starts_with(kNoParse)) return 0;
  return kNoParse.size();
}

std::string TextMetrics::visibleText(std::string_view text, bool richText) {
  if (!richText) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<' && literalRun(text, i)) {
      // Everything up to the escape's end is text as it stands.
      const std::size_t from = i + kNoParse.size();
      // An escape left open runs to the end of the text.
      const std::size_t end = text.find(kNoParseEnd, from);
      out.append(text.substr(from, end == std::string_view::npos ? end : end - from));
      i = end == std::string_view::npos ? text.size() : end + kNoParseEnd.size();
      continue;
    }
    if (text[i] == '<') {
      if (const std::size_t n = tagLength(text, i)) {
        i += n;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

float TextMetrics::preferredWidth(std::string_view text, float fontSize, bool richText) {
  const std::string visible = visibleText(text, richText);
  float widest = 0;
  for (std::string_view p : paragraphs(visible)) widest = std::max(widest, width(p, fontSize));
  return widest;
}

std::vector<std::string> TextMetrics::lines(std::string_view text, float fontSize, float boxWidth,
                                            bool wrap, bool richText) {
  const std::string visible = visibleText(text, richText);
  std::vector<std::string> out;
  for (std::string_view p : paragraphs(visible)) {
    if (!wrap || boxWidth <= 0)
      out.emplace_back(p);
    else
      wrapParagraph(p, fontSize, boxWidth, out);
  }
  return out;
}

float TextMetrics::preferredHeight(std::string_view text, float fontSize, float boxWidth, bool wrap,
                                   float lineSpacing, bool richText) {
  const auto n = lines(text, fontSize, boxWidth, wrap, richText).size();
  return static_cast<float>(n) * lineHeight(fontSize, lineSpacing);
}

// Tags count as well, since nothing is stripped here; a malformed byte counts as one.
std::size_t TextMetrics::length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += decode(text, i).bytes) ++n;
  return n;
}

}  // namespace engine
