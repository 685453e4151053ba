/*
 * Checks the rules by which text is measured without a font: how wide characters are, where lines
 * break, how high a block gets and which tags take no room. Tables of texts with worked-out
 * results cover the static functions. Further tests check that a text component passes on its own
 * settings, and that escaped text shows its tags as plain characters.
 */
#include "engine/ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TEST(TextMetricsTest, PreferredWidthFollowsTheAdvanceRule) {
  struct Case {
    const char* text;
    float fontSize;
    float width;
  };
  // An ASCII character advances half the font size, a wide one all of it: "ab가" at 10 gives 5 + 5
  // + 10 = 20. An unknown tag counts letter by letter, so "<foo>x</foo>" is 12 * 5 = 60. In
  // "<color>x</color>" only the opening part is text, as the closing tag still takes no room: 8 *
  // 5 = 40.
  const Case cases[] = {
    { "abcd", 20, 40 },
    { "a b", 20, 30 },     // a blank is an ASCII glyph
    { "가나다", 20, 60 },  // wide characters advance a full size
    { "ab가", 10, 20 },
    { "<color=#ff0000>ab</color>", 20, 20 },  // tags take no room
    { "<color=#ff0000aa>a</color><size=22>b</size>", 20, 20 },
    { "<b>a</b><i>b</i>", 20, 20 },
    { "a<b", 20, 30 },               // a lone '<' is text
    { "<foo>x</foo>", 10, 60 },      // unknown tags are text
    { "<color>x</color>", 10, 40 },  // a colour tag needs a value
    { "ab\ncdef", 20, 40 },          // the widest line
    { "", 20, 0 },
    { "\xff", 20, 20 },  // a stray byte counts as wide
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(TextMetrics::preferredWidth(c.text, c.fontSize), c.width) << c.text;
  EXPECT_FLOAT_EQ(TextMetrics::preferredWidth("<b>a</b>", 20, false), 80) << "rich text off";
}

TEST(TextMetricsTest, WrapsAtBlanksAndCutsWordsWiderThanTheBox) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // Font size 20: ASCII 10 wide, Korean 20.
  const Case cases[] = {
    { "aa bb cc", 50, true, { "aa bb", "cc" } },  // exactly fits
    { "aa bb cc", 49, true, { "aa", "bb", "cc" } },
    { "aa   bb", 40, true, { "aa", "bb" } },  // blanks at the break vanish
    { "abcdefgh", 30, true, { "abc", "def", "gh" } },
    { "가나다라", 50, true, { "가나", "다라" } },
    { "aa bb cc", 10, false, { "aa bb cc" } },
    { "aa bb cc", 0, true, { "aa bb cc" } },  // no width: no wrapping
    { "ab\n\ncd", 100, true, { "ab", "", "cd" } },
    { "a\n", 100, true, { "a", "" } },
    { "", 100, true, {} },
    { "<color=#fff>aa</color> bb", 30, true, { "aa", "bb" } },
  };
  // At width 50 "aa bb" fills the line exactly, 5 * 10, and stays whole; at 49 it breaks. Empty
  // text gives no line at all, while a trailing line break gives an extra empty one.
  for (const auto& c : cases)
    EXPECT_EQ(TextMetrics::lines(c.text, 20, c.width, c.wrap), c.lines)
        << c.text << " @" << c.width;
}

TEST(TextMetricsTest, HeightIsLinesTimesLineHeight) {
  // Width 49 breaks the text into three lines. A line is 24 high at size 20, and the factor 1.5
  // raises that to 36.
  EXPECT_FLOAT_EQ(TextMetrics::preferredHeight("aa bb cc", 20, 49), 3 * 24.0f);
  EXPECT_FLOAT_EQ(TextMetrics::preferredHeight("aa bb cc", 20, 49, true, 1.5f), 3 * 36.0f);
  EXPECT_FLOAT_EQ(TextMetrics::preferredHeight("", 20, 49), 0);
}

TEST(TextMetricsTest, LengthCountsCharactersNotBytes) {
  EXPECT_EQ(TextMetrics::length("가나a"), 3u);
  EXPECT_EQ(TextMetrics::length(""), 0u);
}

using TextTest = uitest::UiFixture;

TEST_F(TextTest, KeepsTagsAndMeasuresAtItsOwnSettings) {
  Object* o = box("말풍선", {}, { 50, 10 });
  auto* text = o->addComponent<Text>();
  const std::string tagged = "<color=#ff0000>aa</color> bb cc";
  text->setText(tagged);
  text->setFontSize(20);
  EXPECT_EQ(text->text(), tagged);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 80);
  // "aa bb" fills the 50 exactly and "cc" goes below, so there are two lines. The box's own height
  // of 10 plays no part.
  EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 24.0f) << "at the box's width of 50";
  EXPECT_FLOAT_EQ(text->preferredHeightForWidth(1000), 24);
  text->setWrap(false);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
}

}  // namespace
}  // namespace engine

TEST(TextMetricsEscape, EscapedTextShowsItsTagsAsText) {
  struct Case {
    std::string text;
  };
  for (const Case& c : { Case { "plain name" }, Case { "<color=#ff0000>red</color>" },
                         Case { "a</noparse>b<b>" }, Case { "<noparse>" }, Case { "" } }) {
    const std::string escaped = engine::TextMetrics::escapeTags(c.text);
    EXPECT_EQ(engine::TextMetrics::visibleText(escaped), c.text) << c.text;
    // Escaped text must also measure like the raw text with rich text off, or a box sized for it
    // would not fit what is shown.
    EXPECT_EQ(engine::TextMetrics::preferredWidth(escaped, 20),
              engine::TextMetrics::preferredWidth(c.text, 20, false))
        << c.text;
  }
  EXPECT_EQ(engine::TextMetrics::escapeTags("name"), "name");
  // Unescaped, the tag takes no room.
  EXPECT_EQ(engine::TextMetrics::visibleText("<color=#ff0000>red</color>"), "red");
}
