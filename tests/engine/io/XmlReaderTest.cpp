/*
 * Holds the streaming xml::Reader to the behaviour of the document parser by turning the output of
 * both into one event string and comparing it with a fixed expectation. Malformed texts must fail
 * in both, and a few inputs that only the document parser accepts are listed separately. The
 * remaining tests drive the reader by hand, where next moves token by token while innerText and
 * skip consume a whole element, so the order of calls decides what comes next.
 */
#include "engine/io/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/io/Xml.h"
#include "testing/XmlEvents.h"

using namespace engine;
using Token = xml::Reader::Token;

namespace {

// In the event string a start tag shows its name and attributes, each piece of text stands in
// single quotes, and "</>" closes the latest open element.
struct SameCase {
  const char* what;
  std::string_view text;
  const char* events;  // what both read
};

// Texts both parsers accept: the reader must give exactly the document's
// elements, attributes and text.
const SameCase kSame[] = {
  { "indented rows", "<?xml version=\"1.0\"?>\n<r>\n  <a>1</a>\n  <b>x y</b>\n</r>\n",
    "<r><a>'1'</><b>'x y'</></>" },
  { "blank content kept, blanks between elements dropped", "<r> <a>  </a> <b> <c/> </b></r>",
    "<r><a>'  '</><b><c></></></>" },
  { "entities and references", "<r>a &amp; b &lt;&gt; &apos;&quot; &#65;&#x42;&#x3b1;&#x1F600;</r>",
    "<r>'a & b <> '\" AB\xCE\xB1\xF0\x9F\x98\x80'</>" },
  { "unknown and broken references kept", "<r>&nbsp; &amp &#; &#x; &#X41; &#12a; &</r>",
    "<r>'&nbsp; &amp &#; &#x; &#X41; &#12a; &'</>" },
  { "line ends", "<r>a\r\nb\rc\n</r>", "<r>'a\nb\nc\n'</>" },
  { "CDATA counts as text, unchanged", "<r>x<![CDATA[<b>&amp;</b>]]>y</r>",
    "<r>'x''<b>&amp;</b>''y'</>" },
  { "blanks after a CDATA section are dropped", "<r><![CDATA[x]]>  </r>", "<r>'x'</>" },
  { "comments and instructions dropped", "<!--c--><r><?pi data?>a<!-- - -->b</r><!--d-->",
    "<r>'a''b'</>" },
  { "blanks after a comment are the element's whole content", "<r>x<!--c-->  </r>",
    "<r>'x''  '</>" },
  { "attributes: quotes, blanks, references, first of a name",
    "<r a='1' b = \"x&amp;y\" c=\"t\tn\nr\r\nend\" a=\"2\"/>", "<r a=1 b=x&y c=t n r end a=1></>" },
  { "mixed content in document order", "<r>one<i>two</i>three<i/>four</r>",
    "<r>'one'<i>'two'</>'three'<i></>'four'</>" },
  { "names with digits, dots, colons and UTF-8", "<ns:r.1 x-y='1'><한글>가</한글></ns:r.1>",
    "<ns:r.1 x-y=1><한글>'가'</></>" },
  { "byte-order mark and top-level text", "\xEF\xBB\xBFjunk<r>1</r>tail", "<r>'1'</>" },
  { "a second top-level element is ignored", "<r>1</r><s>2</s>", "<r>'1'</>" },
  { "end tag with blanks", "<r>1</r  >", "<r>'1'</>" },
  { "reference to 0 ends that text", "<r>ab&#0;cd<i/>ef</r>", "<r>'ab'<i></>'ef'</>" },
};

TEST(XmlReader, ReadsWhatTheDocumentReads) {
  for (const SameCase& c : kSame) {
    SCOPED_TRACE(c.what);
    const auto doc = testing_xml::documentEvents(c.text);
    const auto reader = testing_xml::readerEvents(c.text);
    ASSERT_TRUE(doc.ok);
    ASSERT_TRUE(reader.ok);
    EXPECT_EQ(doc.line, c.events);
    // Both are compared with the written expectation, so a mistake shared by the two parsers would
    // still show.
    EXPECT_EQ(reader.line, c.events);
  }
}

TEST(XmlReader, RejectsWhatTheDocumentRejects) {
  const std::string_view bad[] = {
    "",
    "   ",
    "<r>",
    "<r></s>",
    "</r>",
    "<r><a></r></a>",
    "<r a></r>",
    "<r a=1></r>",
    "<r a='1'b='2'></r>",
    "<r a='1></r>",
    "<r/ >",
    "<r>1 < 2</r>",
    "<r><!-- open</r>",
    "<r><![CDATA[x</r>",
    "<r><?pi</r>",
    "<r><? x?></r>",
    "<r/><",
    "<r>x</r><",
    "<r><!x></r>",
  };
  for (std::string_view text : bad) {
    SCOPED_TRACE(std::string(text));
    EXPECT_FALSE(testing_xml::documentEvents(text).ok);
    xml::Reader reader(text);
    // The reader may deliver good tokens before it meets the fault, as in "<r/><", so it has to be
    // read to its end.
    Token t = reader.next();
    while (t != Token::Done && t != Token::Error) t = reader.next();
    EXPECT_EQ(t, Token::Error);
    EXPECT_FALSE(reader.error().empty());
    // An offset equal to the size is allowed, since an unclosed text fails at its very end.
    EXPECT_LE(reader.errorOffset(), text.size());
    EXPECT_EQ(reader.next(), Token::Error) << "stays failed";
  }
}

// The reader stops where an answer never goes; callers fall back to the
// document parser then.
TEST(XmlReader, RefusesDoctypeAndNulBytesTheDocumentAccepts) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero byte as part of the text; a plain C string would end before it.
  for (std::string_view text : { "<!DOCTYPE r><r>1</r>"sv, "<r>1</r>\0"sv }) {
    EXPECT_TRUE(testing_xml::documentEvents(text).ok);
    EXPECT_FALSE(testing_xml::readerEvents(text).ok);
  }
}

TEST(XmlReader, InnerTextSkipAndOffsets) {
  const std::string_view text =
      "<r><f>plain</f><g>a&amp;b</g><h>x<i>y</i><![CDATA[z]]></h><e/><s>n<t>o</t></s><k>1</k></r>";
  xml::Reader r(text);
  ASSERT_EQ(r.next(), Token::Start);
  EXPECT_EQ(r.depth(), 1u);
  ASSERT_EQ(r.next(), Token::Start);
  EXPECT_EQ(r.name(), "f");
  // innerText also consumes the end tag, so the following next call delivers the sibling "g"
  // rather than the end of "f".
  const std::string_view plain = r.innerText();
  EXPECT_EQ(plain, "plain");
  EXPECT_GE(plain.data(), text.data()) << "a plain text is not copied";
  EXPECT_LT(plain.data(), text.data() + text.size());
  ASSERT_EQ(r.next(), Token::Start);
  // The decoded "a&b" does not occur in the source, so unlike "plain" it cannot be a view into it.
  EXPECT_EQ(r.innerText(), "a&b");
  ASSERT_EQ(r.next(), Token::Start);
  // Text of nested elements and CDATA sections is joined in document order.
  EXPECT_EQ(r.innerText(), "xyz");
  ASSERT_EQ(r.next(), Token::Start);
  EXPECT_EQ(r.name(), "e");
  EXPECT_EQ(r.innerText(), "");
  ASSERT_EQ(r.next(), Token::Start);
  EXPECT_EQ(r.name(), "s");
  // Marks the first character of the start tag. After skip, offset stands just past the matching
  // end tag, so the two cut out the whole element, nested child included.
  const std::size_t begin = r.tokenOffset();
  r.skip();
  EXPECT_EQ(text.substr(begin, r.offset() - begin), "<s>n<t>o</t></s>");
  EXPECT_EQ(r.depth(), 1u);
  ASSERT_EQ(r.next(), Token::Start);
  EXPECT_EQ(r.name(), "k");
  EXPECT_EQ(r.innerText(), "1");
  ASSERT_EQ(r.next(), Token::End);
  EXPECT_EQ(r.name(), "r");
  EXPECT_EQ(r.next(), Token::Done);
  // Done repeats, so an extra call at the end is harmless.
  EXPECT_EQ(r.next(), Token::Done);
}

TEST(XmlReader, InnerTextOfABrokenElementIsAnError) {
  xml::Reader r("<r><f>abc");
  ASSERT_EQ(r.next(), Token::Start);
  ASSERT_EQ(r.next(), Token::Start);
  EXPECT_EQ(r.innerText(), "");
  // An empty string is also the answer for an empty element such as "<e/>", so only the token
  // tells that reading failed.
  EXPECT_EQ(r.token(), Token::Error);
}

}  // namespace
