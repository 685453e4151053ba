/*
 * Checks form-style URL escaping in both directions, byte by byte.
 */
#include "engine/io/UrlEscape.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UrlEscape, KeepsUnreservedAndEscapesEveryOtherByte) {
  struct Case {
    std::string_view text;
    std::string_view escaped;
  };
  // A space becomes "+", so a real plus must become "%2B" to survive the way back. The explicit
  // length 2 keeps the zero byte, which would end a C string.
  const Case cases[] = {
    { "", "" },
    { "AZaz09-_.~", "AZaz09-_.~" },
    { "a b", "a+b" },
    { "a+b", "a%2Bb" },
    { "k=v&x=%", "k%3Dv%26x%3D%25" },
    { "{\"id\":\"1\", \"name\":\"n\"}", "%7B%22id%22%3A%221%22%2C+%22name%22%3A%22n%22%7D" },
    { "가", "%EA%B0%80" },
    { "a/b?c#d", "a%2Fb%3Fc%23d" },
    { "\n\t", "%0A%09" },
    { std::string_view("\0\xFF", 2), "%00%FF" },
    { "abc==", "abc%3D%3D" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(urlEscape(c.text), c.escaped) << c.escaped;
    EXPECT_EQ(urlUnescape(c.escaped), c.text) << c.escaped;
  }
}

TEST(UrlEscape, UnescapeLeavesBrokenPercentSequencesAlone) {
  EXPECT_EQ(urlUnescape("%"), "%");
  EXPECT_EQ(urlUnescape("100%"), "100%");
  EXPECT_EQ(urlUnescape("%4"), "%4");
  EXPECT_EQ(urlUnescape("%zz%41"), "%zzA");
  EXPECT_EQ(urlUnescape("%ea%b0%80"), "가");
  // The first percent is not followed by two hex digits and is copied; reading resumes right after
  // it and decodes "%41".
  EXPECT_EQ(urlUnescape("%%41"), "%A");
}
