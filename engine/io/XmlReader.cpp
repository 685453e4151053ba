/*
 * Reads XML as a stream of tokens. next() looks at the byte at m_pos and hands over to readText,
 * readStart, readEnd or readMarkup, which move m_pos and set m_token; the stack m_open decides
 * which end tag fits and which blanks count as text. Names and text that needs no decoding are
 * views into the caller's text, which must therefore outlive the reader; other text sits in
 * m_textBuf or m_inner, which later calls overwrite. innerText, skip and nextPlainChild take a
 * whole element in one call and end on its End token. The first failure is final.
 */
#include "engine/io/XmlReader.h"

#include <cstdint>
#include <cstring>

namespace engine::xml {
namespace {

// Separate bits, so one byte can be in several classes and a single table lookup tests for it:
// '\r' is both kSpace and kTextStop, 4 | 8 = 12.
enum : unsigned char { kSymbol = 1, kStartSymbol = 2, kSpace = 4, kTextStop = 8 };

// Name characters as the document parser takes them: a letter, '_', ':'
// or any byte above 127 to start, digits, '-' and '.' as well after.
constexpr auto kClass = [] {
  struct Table {
    unsigned char c[256] {};
  } t;
  // The counter is an int because an unsigned char would wrap after 255 and the loop would not
  // end.
  for (int i = 0; i < 256; ++i) {
    const bool letter =
        (i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z') || i == '_' || i == ':' || i >= 128;
    const bool more = letter || (i >= '0' && i <= '9') || i == '-' || i == '.';
    const bool space = i == ' ' || i == '\t' || i == '\r' || i == '\n';
    // Where plain text stops: a tag, a reference or a line end to convert.
    const bool stop = i == '<' || i == '&' || i == '\r';
    t.c[i] = static_cast<unsigned char>((letter ? kStartSymbol : 0) | (more ? kSymbol : 0) |
                                        (space ? kSpace : 0) | (stop ? kTextStop : 0));
  }
  return t;
}();

inline bool is(char c, unsigned char what) {
  // Plain char may be signed: without the cast a byte such as 0xC3 would index the table at -61.
  return (kClass.c[static_cast<unsigned char>(c)] & what) != 0;
}

// The first character at or after p without the property (end when none);
// four at a time while they last, since runs of blanks and plain text make
// up most of a large answer.
inline const char* scanWhile(const char* p, const char* end, unsigned char what) {
  // Comparing the distance left keeps p[0] to p[3] inside the text without ever forming a pointer
  // beyond its end; the last three bytes or fewer go through the plain loop below.
  while (end - p >= 4) {
    if (!is(p[0], what)) return p;
    if (!is(p[1], what)) return p + 1;
    if (!is(p[2], what)) return p + 2;
    if (!is(p[3], what)) return p + 3;
    p += 4;
  }
  while (p != end && is(*p, what)) ++p;
  return p;
}

// The same for characters that do not have the property.
inline const char* scanUntil(const char* p, const char* end, unsigned char what) {
  while (end - p >= 4) {
    if (is(p[0], what)) return p;
    if (is(p[1], what)) return p + 1;
    if (is(p[2], what)) return p + 2;
    if (is(p[3], what)) return p + 3;
    p += 4;
  }
  while (p != end && !is(*p, what)) ++p;
  return p;
}

const char* skipSpace(const char* p, const char* end) {
  return scanWhile(p, end, kSpace);
}

const char* skipSymbols(const char* p, const char* end) {
  return scanWhile(p, end, kSymbol);
}

// The rest of an end tag for `name` at p (just past "</"): the name,
// blanks, '>'; the position after it, or null when it is not that.
[[gnu::always_inline]] inline const char* matchEndTag(const char* p, const char* end,
                                                      std::string_view name) {
  // Strictly more bytes than the name must be left, since a '>' has to follow. This also makes *p
  // readable after the loop without another end check.
  if (std::size_t(end - p) <= name.size()) return nullptr;
  for (char c : name)
    if (*p++ != c) return nullptr;
  // The name must stop here: for "card", the tag "</cards>" matches four letters and is then
  // turned down by the 's'.
  if (is(*p, kSymbol)) return nullptr;
  p = skipSpace(p, end);
  if (p == end || *p != '>') return nullptr;
  return p + 1;
}

const char* find(const char* p, const char* end, std::string_view what) {
  const std::string_view rest(p, std::size_t(end - p));
  const std::size_t at = rest.find(what);
  return at == std::string_view::npos ? nullptr : p + at;
}

// A code point in UTF-8, as the document parser writes it (no range check:
// it writes what the reference says).
void appendCodePoint(std::string& out, std::uint32_t ch) {
  // The lead byte carries the top bits and each further byte six more. "&#233;" is 0xE9 and takes
  // two bytes: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Reads a reference at p (which points at '&'). On success appends its
// text and returns the position after ';'; otherwise appends nothing and
// returns p, so the '&' is kept as written.
const char* readReference(const char* p, const char* end, std::string& out) {
  const std::string_view rest(p, std::size_t(end - p));
  static constexpr struct {
    std::string_view name;
    char value;
  } kNamed[] = {
    { "&lt;", '<' }, { "&gt;", '>' }, { "&amp;", '&' }, { "&apos;", '\'' }, { "&quot;", '"' }
  };
  // The names include the ';', so "&lt" without one matches nothing here and stays as written.
  for (const auto& n : kNamed) {
    if (rest.starts_with(n.name)) {
      out += n.value;
      return p + n.name.size();
    }
  }
  // Three bytes are needed before rest[1] and rest[2] can be read. Only a small 'x' marks hex;
  // "&#X41;" finds no decimal digit and is kept as written.
  if (rest.size() < 3 || rest[1] != '#') return p;
  const bool hex = rest[2] == 'x';
  std::size_t i = hex ? 3 : 2;
  std::uint32_t code = 0;
  const std::size_t first = i;
  for (; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c >= '0' && c <= '9') {
      code = code * (hex ? 16 : 10) + std::uint32_t(c - '0');
    } else if (hex && ((c | ' ') >= 'a' && (c | ' ') <= 'f')) {
      // Or-ing in the blank's bit turns a capital into its small letter, so 'F' counts 15. For
      // "&#x1F;" the code is 1 after the first digit, then 1 * 16 + 15 = 31.
      code = code * 16 + std::uint32_t((c | ' ') - 'a' + 10);
    } else {
      break;
    }
  }
  // No digits ("&#;"), a text that ends too early ("&#65") and a foreign character before the ';'
  // ("&#6z;") are all refused, before anything was appended.
  if (i == first || i == rest.size() || rest[i] != ';') return p;
  appendCodePoint(out, code);
  return p + i + 1;
}

// The document parser keeps text as C strings: a reference to code point 0
// ends the text there.
void cutAtNul(std::string& s) {
  const std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
}

// Text with references expanded and line ends as LF; in an attribute value
// (`attribute`) every tab and line end becomes a blank instead.
void decodeText(std::string_view raw, std::string& out, bool attribute) {
  out.clear();
  const char* p = raw.data();
  const char* end = p + raw.size();
  const char lineEnd = attribute ? ' ' : '\n';
  while (p != end) {
    const char c = *p;
    if (c == '&') {
      const char* after = readReference(p, end, out);
      // An unmoved pointer is the sign of failure. On success reading goes on after the ';', so
      // the result is not expanded twice: "&amp;lt;" gives "&lt;".
      if (after != p) {
        p = after;
        continue;
      }
      // Only the '&' is used up here; the rest of the reference follows as ordinary characters, so
      // "&foo;" comes out unchanged.
      out += '&';
    } else if (c == '\r') {
      out += lineEnd;
      // CR LF is one line end: the LF is stepped over here and the CR by the increment below, so
      // the pair yields a single character.
      if (p + 1 != end && p[1] == '\n') ++p;
    } else if (attribute && (c == '\t' || c == '\n')) {
      out += ' ';
    } else {
      out += c;
    }
    ++p;
  }
  // The constructor refuses raw NUL bytes, so one found here came from a reference: "ab&#0;cd"
  // gives "ab".
  cutAtNul(out);
}

}  // namespace

Reader::Reader(std::string_view text)
    : m_begin(text.data()), m_pos(text.data()), m_end(text.data() + text.size()) {
  // Steps over a UTF-8 byte order mark. m_begin stays in front of it, so the reported offsets
  // count its three bytes.
  if (text.starts_with("\xEF\xBB\xBF")) m_pos += 3;
  m_open.reserve(16);
  m_attrs.reserve(8);
  // The whole text is searched before the first token, so a NUL near the end makes even the first
  // next() return Error.
  if (const void* nul = std::memchr(text.data(), '\0', text.size()))
    fail("a NUL byte in the text", static_cast<const char*>(nul));
}

// Only the first error's reason and offset are kept. Moving m_pos to the end leaves nothing more
// to read, and next() returns at once from then on.
Reader::Token Reader::fail(const char* why, const char* at) {
  if (m_token != Token::Error) {
    m_error = why;
    m_errorOffset = std::size_t(at - m_begin);
  }
  m_token = Token::Error;
  m_pos = m_end;
  return m_token;
}

std::string Reader::attribute(std::string_view name) const {
  for (const Attr& a : m_attrs)
    if (a.name == name) {
      std::string value;
      // Values are decoded on request rather than in readStart, so attributes nobody asks for cost
      // only their two views.
      decodeText(a.raw, value, true);
      return value;
    }
  return {};
}

Reader::Token Reader::next() {
  if (m_token == Token::Error || m_token == Token::Done) return m_token;
  // "<a/>" was pushed on m_open like any other start tag; its End is made up here without reading
  // a byte, so m_pos and the token offset stay as the Start left them.
  if (m_selfClosing) {
    m_selfClosing = false;
    m_name = m_open.back().name;
    m_open.pop_back();
    return m_token = Token::End;
  }
  while (true) {
    // Cleared in every round, because the check after readMarkup takes Text to mean a CDATA
    // section was just read. A Text left from the previous call would make a dropped comment look
    // like one.
    m_token = Token::None;
    if (m_pos == m_end) {
      if (!m_open.empty()) return fail("an element is not closed", m_end);
      if (!m_sawTopNode) return fail("no document element", m_end);
      return m_token = Token::Done;
    }
    if (*m_pos != '<') {
      // Indentation between elements, the most common text of all, is
      // passed over here.
      const char* p = scanWhile(m_pos, m_end, kSpace);
      // Blanks directly before an end tag may be the element's whole content, so unless the
      // element already has a child they go to readText, which decides. In "<a> <b/> </a>" both
      // blanks are passed over here; in "<a> </a>" the blank is not.
      if (p != m_end && *p == '<' && p + 1 != m_end &&
          (p[1] != '/' || m_open.empty() || m_open.back().hasChild)) {
        m_pos = p;
      } else {
        const Token t = readText();
        if (t != Token::None) return t;
        continue;
      }
    }
    m_tokenBegin = std::size_t(m_pos - m_begin);
    const char* p = m_pos + 1;
    if (p == m_end) return fail("a tag breaks off", m_pos);
    if (is(*p, kStartSymbol)) return readStart(p);
    if (*p == '/') return readEnd(p + 1);
    if (!readMarkup(p)) return m_token;
    if (m_token == Token::Text) return m_token;
  }
}

// Finds the end of the text run at p, which is the next '<' or the end of the input. `plain` means
// the run can be used as it stands; `blank` means it holds white space only, which is also true of
// an empty run.
const char* Reader::scanText(const char* p, bool& blank, bool& plain) const {
  const char* start = p;
  p = scanUntil(p, m_end, kTextStop);
  plain = p == m_end || *p == '<';
  if (!plain) {
    // The scan stopped at a '&' or '\r', so the run needs decoding and goes on to the next '<'. A
    // run such as "\r\n  " is therefore blank but not plain.
    const void* lt = std::memchr(p, '<', std::size_t(m_end - p));
    p = lt ? static_cast<const char*>(lt) : m_end;
  }
  blank = true;
  for (const char* q = start; q != p && blank; ++q) blank = is(*q, kSpace);
  return p;
}

Reader::Token Reader::readText() {
  const char* start = m_pos;
  bool blank = false;
  bool plain = false;
  const char* runEnd = scanText(start, blank, plain);
  // Moved before any of the returns below: next() loops again after None, and would meet the same
  // dropped text forever if the position stayed.
  m_pos = runEnd;
  // Top-level text is not part of the document.
  if (m_open.empty()) return Token::None;
  if (blank) {
    // Blanks only: kept when they are the element's whole content so far
    // and its end follows.
    const bool endFollows = runEnd + 1 < m_end && runEnd[1] == '/';
    if (!endFollows || m_open.back().hasChild) return Token::None;
  }
  const std::string_view raw(start, std::size_t(runEnd - start));
  m_tokenBegin = std::size_t(start - m_begin);
  // A plain run is handed out as a view of the input, without a copy.
  if (plain) return emitText(raw);
  decodeText(raw, m_textBuf, false);
  return emitText(m_textBuf);
}

Reader::Token Reader::emitText(std::string_view value) {
  Open& top = m_open.back();
  // The first text of a childless element is its value; a later one counts as a child, as it would
  // be a node of its own in the document parser. After "<a>x<!-- -->y" hasChild is set, so blanks
  // before the end tag are then dropped.
  if (!top.hasChild && !top.hasValue)
    top.hasValue = true;
  else
    top.hasChild = true;
  m_textView = value;
  return m_token = Token::Text;
}

Reader::Token Reader::readStart(const char* p) {
  const char* nameBegin = p;
  p = skipSymbols(p, m_end);
  m_name = std::string_view(nameBegin, std::size_t(p - nameBegin));
  m_attrs.clear();
  m_selfClosing = false;
  if (p == m_end) return fail("a start tag breaks off", p);
  if (is(*p, kSpace)) {
    while (true) {
      p = skipSpace(p, m_end);
      if (p == m_end) return fail("a start tag breaks off", p);
      if (*p == '>' || *p == '/') break;
      if (!is(*p, kStartSymbol)) return fail("a bad attribute", p);
      const char* an = p;
      p = skipSymbols(p, m_end);
      const std::string_view attrName(an, std::size_t(p - an));
      p = skipSpace(p, m_end);
      if (p == m_end || *p != '=') return fail("an attribute without '='", p);
      p = skipSpace(p + 1, m_end);
      if (p == m_end || (*p != '"' && *p != '\'')) return fail("an attribute without quotes", p);
      // Looks for the same quote that opened the value, so the other kind may stand inside it, as
      // may '<' and '>'.
      const void* close = std::memchr(p + 1, *p, std::size_t(m_end - p - 1));
      if (!close) return fail("an attribute value is not closed", p);
      const char* closeAt = static_cast<const char*>(close);
      m_attrs.push_back({ attrName, std::string_view(p + 1, std::size_t(closeAt - p - 1)) });
      p = closeAt + 1;
      // Turns down a="1"b="2", while a '>' or '/' may follow the quote directly.
      if (p != m_end && is(*p, kStartSymbol)) return fail("attributes without a blank between", p);
    }
  }
  if (*p == '/') {
    ++p;
    if (p == m_end || *p != '>') return fail("a bad start tag", p);
    m_selfClosing = true;
  } else if (*p != '>') {
    return fail("a bad start tag", p);
  }
  m_pos = p + 1;
  // Marks the parent while it is still on top of the stack; after the push below, back() would be
  // the new element.
  if (!m_open.empty()) m_open.back().hasChild = true;
  if (m_open.empty()) m_sawTopNode = true;
  m_open.push_back({ m_name, false, false });
  return m_token = Token::Start;
}

// The end tag of the innermost open element at p (just past "</"): its
// name, blanks, '>'. Null when it is not that.
const char* Reader::matchEnd(const char* p) const {
  return m_open.empty() ? nullptr : matchEndTag(p, m_end, m_open.back().name);
}

Reader::Token Reader::readEnd(const char* p) {
  const char* after = matchEnd(p);
  if (!after) {
    const char* nameEnd = skipSymbols(p, m_end);
    // Only chooses the message: "</a x>" closing "a" has the right name and a bad rest, whereas
    // "</b>" does not match at all.
    const bool sameName =
        !m_open.empty() && m_open.back().name == std::string_view(p, std::size_t(nameEnd - p));
    return fail(sameName ? "a bad end tag" : "an end tag that does not match", p);
  }
  m_pos = after;
  m_name = m_open.back().name;
  m_open.pop_back();
  return m_token = Token::End;
}

bool Reader::readMarkup(const char* p) {
  const std::string_view rest(p, std::size_t(m_end - p));
  if (rest.starts_with('?')) {
    // A processing instruction or the declaration: dropped.
    const char* target = p + 1;
    if (target == m_end || !is(*target, kStartSymbol)) {
      fail("a bad processing instruction", target);
      return false;
    }
    const char* afterTarget = skipSymbols(target, m_end);
    const char* close = afterTarget == m_end ? nullptr : find(afterTarget, m_end, "?>");
    if (!close) {
      fail("a processing instruction is not closed", afterTarget);
      return false;
    }
    m_pos = close + 2;
    return true;
  }
  if (rest.starts_with("!--")) {
    // The search starts behind the opening dashes, so "<!-->" is not taken for a complete comment.
    const char* close = find(p + 3, m_end, "-->");
    if (!close) {
      fail("a comment is not closed", p + 3);
      return false;
    }
    m_pos = close + 3;
    return true;
  }
  if (rest.starts_with("![CDATA[")) {
    const char* body = p + 8;
    const char* close = find(body, m_end, "]]>");
    if (!close) {
      fail("a CDATA section is not closed", body);
      return false;
    }
    m_pos = close + 3;
    if (m_open.empty()) return true;
    const std::string_view raw(body, std::size_t(close - body));
    m_tokenBegin = std::size_t(body - m_begin);
    // CDATA counts as a child, so blanks between it and the end tag are dropped.
    m_open.back().hasChild = true;
    if (raw.find('\r') == std::string_view::npos) {
      m_textView = raw;
    } else {
      m_textBuf.clear();
      // decodeText cannot be used here, because references inside CDATA are literal text; only the
      // line ends are converted.
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
          m_textBuf += raw[i];
          continue;
        }
        m_textBuf += '\n';
        if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      }
      m_textView = m_textBuf;
    }
    m_token = Token::Text;
    return true;
  }
  fail(rest.starts_with("!DOCTYPE") ? "a DOCTYPE is not read here" : "an unknown tag", p - 1);
  return false;
}

std::string_view Reader::innerText() {
  if (m_token != Token::Start) return {};
  if (!m_selfClosing) {
    // The common field: plain text (or none) and the element's own end.
    bool blank = false;
    bool plain = false;
    const char* runEnd = scanText(m_pos, blank, plain);
    // Any '&', '\r' or nested markup before the element's own end tag leaves `after` null. Nothing
    // has moved by then, so the general loop below starts from the same place.
    const char* after =
        plain && runEnd + 1 < m_end && runEnd[1] == '/' ? matchEnd(runEnd + 2) : nullptr;
    if (after) {
      const std::string_view text(m_pos, std::size_t(runEnd - m_pos));
      m_tokenBegin = std::size_t(runEnd - m_begin);
      m_pos = after;
      m_name = m_open.back().name;
      m_open.pop_back();
      m_token = Token::End;
      return text;
    }
  }
  // The level includes the element itself, so only its own End brings the depth below it. At level
  // 2 a nested element's End leaves 2 open, the element's own leaves 1.
  const std::size_t level = m_open.size();
  std::string_view acc;
  bool owned = false;
  while (true) {
    const Token t = next();
    if (t == Token::End && m_open.size() < level) break;
    if (t == Token::Error || t == Token::Done) return {};
    if (t != Token::Text) continue;
    if (acc.empty() && !owned) {
      // The common case, one plain text: no copy.
      if (m_textView.data() >= m_begin && m_textView.data() < m_end) {
        acc = m_textView;
        continue;
      }
      m_inner.assign(m_textView);
      owned = true;
      continue;
    }
    if (!owned) {
      // A second piece of text has come: the first, so far only a view, must go into the buffer
      // before it is appended to.
      m_inner.assign(acc);
      owned = true;
    }
    m_inner.append(m_textView);
  }
  return owned ? std::string_view(m_inner) : acc;
}

bool Reader::nextPlainChild(std::string_view& name, std::string_view& text) {
  // After "<a/>" m_pos already stands behind the element, so its next sibling would be taken for a
  // child.
  if (m_selfClosing || m_open.empty() || m_token == Token::Error || m_token == Token::Done)
    return false;
  // Blanks before a start tag are never text.
  const char* lt = scanWhile(m_pos, m_end, kSpace);
  // The shortest child, "<b/>", takes four bytes.
  if (m_end - lt < 4 || lt[0] != '<' || !is(lt[1], kStartSymbol)) return false;
  const char* nameEnd = skipSymbols(lt + 2, m_end);
  if (m_end - nameEnd < 2) return false;
  const std::string_view childName(lt + 1, std::size_t(nameEnd - lt - 1));
  const char* after = nullptr;
  std::string_view childText;
  if (nameEnd[0] == '/' && nameEnd[1] == '>') {
    after = nameEnd + 2;
  } else if (nameEnd[0] == '>') {
    const char* body = nameEnd + 1;
    const char* stop = scanUntil(body, m_end, kTextStop);
    if (m_end - stop < 3 || stop[0] != '<' || stop[1] != '/') return false;
    // The child is never pushed on m_open, so its end tag is compared with the name just read
    // rather than through matchEnd.
    after = matchEndTag(stop + 2, m_end, childName);
    if (!after) return false;
    childText = std::string_view(body, std::size_t(stop - body));
  } else {
    return false;
  }
  // All checks have passed and the reader's state changes only from here on, which is what lets a
  // false result move nothing. The flag makes blanks before the parent's end tag count as
  // indentation.
  m_open.back().hasChild = true;
  m_tokenBegin = std::size_t(lt - m_begin);
  m_pos = after;
  m_name = childName;
  m_token = Token::End;
  name = childName;
  text = childText;
  return true;
}

void Reader::skip() {
  if (m_token != Token::Start) return;
  // Counts the element itself, so the Ends of nested elements do not stop the loop. An empty
  // element needs no special case, as next() supplies its End.
  const std::size_t level = m_open.size();
  while (true) {
    const Token t = next();
    if (t == Token::End && m_open.size() < level) return;
    if (t == Token::Error || t == Token::Done) return;
  }
}

}  // namespace engine::xml
