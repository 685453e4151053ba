/*
 * Exercises the document parser and the small helper functions that walk its nodes. Most checks
 * share one indented answer containing a comment, stray text, entities and CDATA, so that walking
 * elements and collecting text are tested against the same noise. Lookups that find nothing return
 * empty nodes or empty text, which lets callers chain them without checking each step. Failed
 * parses must report an error, an offset within the text and no root.
 */
#include "engine/io/Xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Copies each name into a string, so the result does not depend on the document's lifetime.
std::vector<std::string> elementNames(xml::Node parent) {
  std::vector<std::string> names;
  for (xml::Node child : xml::elements(parent)) names.emplace_back(child.name());
  return names;
}

// An indented answer with a comment, text between rows and a nested list.
constexpr std::string_view kAnswer = R"(<?xml version="1.0" encoding="utf-8"?>
<result event="ev7">
  <!-- rows follow -->
  <card_list>
    <card>
      <card_id>101</card_id>
      <name>기사 &amp; 궁수</name>
      <memo></memo>
      <blank>  </blank>
    </card>
    stray text
    <card><card_id>102</card_id><name><![CDATA[<b>bold</b>]]></name></card>
  </card_list>
  <message type="1">ok</message>
</result>
)";

}  // namespace

TEST(Xml, WalksElementsInDocumentOrderSkippingTextAndComments) {
  auto doc = xml::Document::parse(kAnswer);
  ASSERT_TRUE(doc.ok()) << doc.error();
  xml::Node root = doc.root();
  EXPECT_STREQ(root.name(), "result");
  EXPECT_EQ(xml::attribute(root, "event"), "ev7");
  EXPECT_EQ(elementNames(root), (std::vector<std::string> { "card_list", "message" }));

  xml::Node list = xml::firstChild(root, "card_list");
  EXPECT_EQ(elementNames(list), (std::vector<std::string> { "card", "card" }));
  // Walks the range from begin to end, so the iterators must work with standard algorithms as well
  // as in a range-based for.
  EXPECT_EQ(std::distance(xml::elements(list).begin(), xml::elements(list).end()), 2);
  EXPECT_EQ(xml::attribute(xml::firstChild(root, "message"), "type"), "1");
}

TEST(Xml, ElementTextCoversEntitiesCdataEmptyAndBlankElements) {
  auto doc = xml::Document::parse(kAnswer);
  ASSERT_TRUE(doc.ok());
  xml::Node list = xml::firstChild(doc.root(), "card_list");
  // Dereferencing begin requires at least one child, which the sample list provides.
  xml::Node first = *xml::elements(list).begin();
  xml::Node second = *std::next(xml::elements(list).begin());
  EXPECT_EQ(xml::innerText(xml::firstChild(first, "card_id")), "101");
  EXPECT_EQ(xml::innerText(xml::firstChild(first, "name")), "기사 & 궁수");
  EXPECT_EQ(xml::innerText(xml::firstChild(first, "memo")), "");
  EXPECT_EQ(xml::innerText(xml::firstChild(first, "blank")), "  ");
  EXPECT_EQ(xml::innerText(xml::firstChild(second, "name")), "<b>bold</b>");
  // The "<b>" here is CDATA content and therefore text; a real child tag would contribute only
  // what it encloses.
  EXPECT_EQ(xml::innerText(second), "102<b>bold</b>");

  auto unknown = xml::Document::parse("<v>&bogus; &#65;</v>");
  ASSERT_TRUE(unknown.ok());
  EXPECT_EQ(xml::innerText(unknown.root()), "&bogus; A");

  // Text before, between and after child elements, in document order.
  auto mixed = xml::Document::parse("<v>a<b>x<i>y</i>z</b>c<d/>e</v>");
  ASSERT_TRUE(mixed.ok());
  // Child text is inserted where the child stands: "a", then "x", "y", "z" from inside b, then
  // "c", nothing from the empty d, and "e".
  EXPECT_EQ(xml::innerText(mixed.root()), "axyzce");
  EXPECT_EQ(elementNames(mixed.root()), (std::vector<std::string> { "b", "d" }));
}

TEST(Xml, AbsentThingsGiveEmptyAnswers) {
  auto doc = xml::Document::parse("<r a=\"\"><x/>\n</r>");
  ASSERT_TRUE(doc.ok());
  xml::Node root = doc.root();
  EXPECT_TRUE(xml::elements(xml::firstChild(root, "x")).empty());
  EXPECT_FALSE(xml::firstChild(root, "missing"));
  // Names are case-sensitive, so "X" does not find "x".
  EXPECT_FALSE(xml::firstChild(root, "X"));
  EXPECT_EQ(xml::attribute(root, "event"), "");
  EXPECT_FALSE(xml::hasAttribute(root, "event"));
  // attribute returns "" for both an empty and an absent attribute, so hasAttribute is the way to
  // tell them apart.
  EXPECT_TRUE(xml::hasAttribute(root, "a"));
  // The empty node answers everything with nothing.
  xml::Node none;
  EXPECT_TRUE(xml::elements(none).empty());
  EXPECT_FALSE(xml::firstChild(none, "x"));
  EXPECT_EQ(xml::attribute(none, "a"), "");
  EXPECT_EQ(xml::innerText(none), "");
}

TEST(Xml, MalformedTextIsAnErrorWithOffset) {
  struct Case {
    std::string_view text;
    std::size_t minOffset;
  };
  // A minimum of 0 leaves the position open. In "<a><b></a>" the wrong end tag starts at 6, in "<a
  // x=1/>" the unquoted value is at 5, and "<a b" is four characters long, so only its end is
  // accepted.
  const Case cases[] = {
    { "", 0 },    { "just text", 0 }, { "<a><b></a>", 6 },
    { "<a>", 0 }, { "<a x=1/>", 5 },  { "<a b", 4 },
  };
  for (const auto& c : cases) {
    auto doc = xml::Document::parse(c.text);
    EXPECT_FALSE(doc.ok()) << c.text;
    EXPECT_FALSE(doc.error().empty()) << c.text;
    EXPECT_GE(doc.errorOffset(), c.minOffset) << c.text;
    EXPECT_LE(doc.errorOffset(), c.text.size()) << c.text;
    EXPECT_FALSE(doc.root()) << c.text;
  }
}

TEST(Xml, ByteOrderMarkAndCrLfAreAccepted) {
  auto doc = xml::Document::parse("\xEF\xBB\xBF<r>\r\n<v>a\r\nb</v></r>");
  ASSERT_TRUE(doc.ok()) << doc.error();
  // The line end inside the element is normalized to a single "\n", while the one before "<v>"
  // does not get in the way of finding the child.
  EXPECT_EQ(xml::innerText(xml::firstChild(doc.root(), "v")), "a\nb");
}
