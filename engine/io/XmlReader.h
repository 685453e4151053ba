#pragma once
// A single forward pass over an XML text that reports elements and text as
// it meets them, without building a document: the record decoder's road
// through large answers, where building a document first would cost more
// than the decoding itself.
//
// It reads text the way Document::parse does (Xml.h): the same elements,
// attributes and text, with the same white-space rule (blanks between
// elements dropped, blanks that are an element's whole content kept),
// comments and processing instructions dropped, CDATA as text, the five
// entities and character references expanded (anything else kept as
// written), line ends as LF. Every text it accepts, Document::parse
// accepts too and reads the same. It is stricter in a few places a server
// answer never goes: a DOCTYPE or a NUL byte anywhere is an error here, so
// a caller that must accept everything the document parser accepts falls
// back to it when this reader fails.
//
//   xml::Reader r(text);
//   for (auto t = r.next(); t != xml::Reader::Token::Done; t = r.next()) {
//     if (t == xml::Reader::Token::Error) { ...r.error()...; break; }
//     if (t == xml::Reader::Token::Start && r.name() == "card") use(r.innerText());
//   }

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::xml {

class Reader {
public:
  enum class Token {
    None,   // before the first next()
    Start,  // an element opens: name() and the attributes are readable
    End,    // an element closes (right after its Start when it is empty: <a/>)
    Text,   // text inside an element: text()
    Done,   // the whole text was read and is well-formed
    Error,  // the text is not well-formed: error(), errorOffset()
  };

  explicit Reader(std::string_view text);

  // Moves to the next token. After Done or Error it stays there.
  Token next();
  Token token() const { return m_token; }

  // Start and End: the element's name.
  std::string_view name() const { return m_name; }
  // Start: the first attribute of that name, its entities expanded; the
  // empty text when there is none.
  std::string attribute(std::string_view name) const;

  // Text: the text, valid until the next call on this reader.
  std::string_view text() const { return m_textView; }

  // Start: reads on through the element's end and gives all text inside
  // it in document order (the text of nested elements included), as
  // engine::xml::innerText does. Valid until the next call on this reader.
  // Empty, with token() Error, when the text breaks off inside.
  std::string_view innerText();
  // Start: reads on through the element's end, ignoring what is inside.
  void skip();
  // Inside an element, when its next child is a plain text element
  // ("<name>text</name>" or "<name/>": no attributes, references or markup
  // inside), reads that child whole and gives true with its name and
  // text, as next() then innerText() would (token() is then End). Any
  // other next child: gives false and moves nothing, for next() to read.
  // The common shape of a record's field, read in one step.
  bool nextPlainChild(std::string_view& name, std::string_view& text);

  // Open elements around the current position (1 inside the root).
  std::size_t depth() const { return m_open.size(); }
  // Byte offset where the current token begins (its '<' for Start and End).
  std::size_t tokenOffset() const { return m_tokenBegin; }
  // Byte offset where reading goes on: after a Start's skip() or
  // innerText(), just past the element's end.
  std::size_t offset() const { return std::size_t(m_pos - m_begin); }

  const std::string& error() const { return m_error; }
  std::size_t errorOffset() const { return m_errorOffset; }

private:
  struct Open {
    std::string_view name;
    bool hasChild { false };  // a child element, CDATA or second text seen
    bool hasValue { false };  // the opening text seen
  };
  struct Attr {
    std::string_view name;
    std::string_view raw;  // as written, between the quotes
  };

  Token fail(const char* why, const char* at);
  Token readStart(const char* p);
  Token readEnd(const char* p);
  const char* scanText(const char* p, bool& blank, bool& plain) const;
  const char* matchEnd(const char* p) const;
  Token readText();
  Token emitText(std::string_view value);
  // Passes over "<!..." and "<?..."; sets m_token to Text for CDATA inside
  // an element, to Error on failure, and leaves it alone otherwise.
  bool readMarkup(const char* p);

  const char* m_begin;
  const char* m_pos;
  const char* m_end;
  Token m_token { Token::None };
  std::string_view m_name;
  std::vector<Attr> m_attrs;
  std::vector<Open> m_open;
  bool m_selfClosing { false };  // the current Start is empty: End follows
  bool m_sawTopNode { false };   // an element at the top level
  std::string_view m_textView;
  std::string m_textBuf;
  std::string m_inner;
  std::size_t m_tokenBegin { 0 };
  std::string m_error;
  std::size_t m_errorOffset { 0 };
};

}  // namespace engine::xml
