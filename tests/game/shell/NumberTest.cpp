/*
 * Checks the number-to-text helpers, the hex colour parser and the running counters against fixed
 * results. The fixture loads one entry into the text table, the suffix that viewMillion appends,
 * and clears the table after each test, so a test can also drop the entry early and see the bare
 * number. The counter test resets the shared Counter itself, because the fixture leaves it alone.
 */
#include "shell/Number.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "shell/Counter.h"
#include "shell/L.h"

namespace {

class NumberTest : public ::testing::Test {
protected:
  void SetUp() override {
    L::reset();
    L::procData("ID_COMMON_CONST_MSG_RESOURCE_SUFFIX,만");
  }
  void TearDown() override { L::reset(); }
};

TEST_F(NumberTest, NumberTexts) {
  struct Case {
    std::function<std::string(int)> format;
    const char* name;
    int num;
    const char* want;
  };
  // viewMillion changes form only above 10000: 10000 stays as digits while 10001 becomes 1만. The
  // division drops the remainder, so 15000 is 1만 as well. zero and TwoDigitInt pad the digits
  // after the sign (-7 gives -007) and leave longer numbers uncut.
  const Case cases[] = {
    { Number::commaInt, "commaInt", 0, "0" },
    { Number::commaInt, "commaInt", 999, "999" },
    { Number::commaInt, "commaInt", 1000, "1,000" },
    { Number::commaInt, "commaInt", 1000007, "1,000,007" },
    { Number::commaInt, "commaInt", 1234567, "1,234,567" },
    { Number::commaInt, "commaInt", INT_MAX, "2,147,483,647" },
    { Number::commaInt, "commaInt", -1000, "-1,000" },
    { Number::viewMillion, "viewMillion", 10000, "10000" },
    { Number::viewMillion, "viewMillion", 10001, "1만" },
    { Number::viewMillion, "viewMillion", 15000, "1만" },
    { Number::viewMillion, "viewMillion", 250000, "25만" },
    { Number::zero, "zero", 0, "000" },
    { Number::zero, "zero", 5, "005" },
    { Number::zero, "zero", 42, "042" },
    { Number::zero, "zero", 100, "100" },
    { Number::zero, "zero", -7, "-007" },
    { Number::TwoDigitInt, "TwoDigitInt", 0, "00" },
    { Number::TwoDigitInt, "TwoDigitInt", 7, "07" },
    { Number::TwoDigitInt, "TwoDigitInt", 10, "10" },
    { Number::TwoDigitInt, "TwoDigitInt", 123, "123" },
    { Number::TwoDigitInt, "TwoDigitInt", -5, "-05" },
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(c.num), c.want) << c.name << "(" << c.num << ")";
}

TEST_F(NumberTest, ViewMillionWithoutSuffixTextShowsTheNumberAlone) {
  // Drops the suffix that SetUp loaded, so 30000 / 10000 leaves just 3.
  L::reset();
  EXPECT_EQ(Number::viewMillion(30000), "3");
}

TEST_F(NumberTest, HexToColorTakesPrefixesAndOptionalAlpha) {
  const engine::Color expected { 0xED / 255.0f, 0xE2 / 255.0f, 0xC3 / 255.0f, 1.0f };
  for (const char* text : { "ede2c3ff", "#ede2c3ff", "0xede2c3", "EDE2C3" })
    EXPECT_EQ(Number::hexToColor(text), expected) << text;

  // Alpha is the last pair of digits: 0x80 is 128, hence 128 / 255. With seven digits the colour
  // is still parsed but alpha falls back to 1.
  const engine::Color half = Number::hexToColor("00ff0080");
  EXPECT_FLOAT_EQ(half.g, 1.0f);
  EXPECT_FLOAT_EQ(half.a, 128 / 255.0f);
  EXPECT_FLOAT_EQ(Number::hexToColor("00ff008").a, 1.0f) << "alpha only from exactly eight digits";

  for (const char* bad : { "", "#12", "zzzzzz" })
    EXPECT_EQ(Number::hexToColor(bad), engine::Color::white()) << bad;
}

TEST_F(NumberTest, RunningNumbersCountPerKey) {
  Counter::instance.reset();
  EXPECT_EQ(Number::next("a"), 1);
  EXPECT_EQ(Number::next("a"), 2);
  EXPECT_EQ(Number::next("b"), 1);
  EXPECT_EQ(Counter::next("a"), 3) << "the shared counter";

  // The instance starts at 1 although the shared table already stands at 3 for the same key.
  Number own;
  EXPECT_EQ(own.getNext("a"), 1) << "an instance keeps its own table";
  EXPECT_EQ(own.getNext("a"), 2);
}

}  // namespace
