/*
 * Bounds text by code points, with cut as the first step of each display form: show turns markup
 * off, escape rewrites tags, and defuse breaks them up.
 */
#include "shell/PlayerText.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

std::string PlayerText::cut(std::string_view text, std::size_t maxChars) {
  std::size_t at = 0;
  for (std::size_t chars = 0; at < text.size() && chars < maxChars; ++chars) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0xEA shifted right by 4 is 0xE, so 3 bytes. A stray
    // continuation byte falls through to 1.
    std::size_t len = lead < 0x80           ? 1
                      : (lead >> 5) == 0x6  ? 2
                      : (lead >> 4) == 0xE  ? 3
                      : (lead >> 3) == 0x1E ? 4
                                            : 1;
    // Must come before the loop below, which would otherwise read past the end of the text.
    if (at + len > text.size()) len = 1;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) len = 1;
    at += len;
  }
  return std::string(text.substr(0, at));
}

void PlayerText::show(engine::Text* label, std::string_view text, std::size_t maxChars) {
  if (!label) return;
  label->setRichText(false);
  label->setText(cut(text, maxChars));
}

std::string PlayerText::escape(std::string_view text, std::size_t maxChars) {
  return engine::TextMetrics::escapeTags(cut(text, maxChars));
}

std::string PlayerText::defuse(std::string_view text, std::size_t maxChars) {
  static constexpr std::string_view kZeroWidthSpace { "\xE2\x80\x8B" };
  const std::string kept = cut(text, maxChars);
  std::string out;
  out.reserve(kept.size());
  // A byte scan is enough, since "<" never occurs inside a UTF-8 multibyte sequence. The spaces
  // are added after the cut, so they do not count towards maxChars.
  for (const char c : kept) {
    out.push_back(c);
    if (c == '<') out += kZeroWidthSpace;
  }
  return out;
}
