/*
 * Pins down how engine::numbers turns text into numbers and numbers into text, mostly through
 * tables whose loops print the offending input when a row fails. The parse functions return an
 * optional that is empty on bad or out-of-range input, while the matching to functions return zero
 * instead, so both are run on the same rows. The format functions are compared as exact strings,
 * covering exponent thresholds, grouping commas and rounding. One test changes the process-wide C
 * locale and sets it to "C" before it ends.
 */
#include "engine/io/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace engine;

TEST(Numbers, IntegersParseWithinRangeAndFailOutside) {
  struct Case {
    const char* text;
    // An empty optional means the whole text must be refused, so a valid prefix such as the 12 in
    // "12abc" gives no value.
    std::optional<std::int32_t> expected;
  };
  // Blanks around the number are accepted but not inside it, and one sign is allowed. Both int32
  // limits parse, and one step past either is refused rather than wrapped or clamped.
  const Case cases[] = {
    { "0", 0 },
    { "-17", -17 },
    { "+42", 42 },
    { "007", 7 },
    { "  12\t\r\n", 12 },
    { "2147483647", 2147483647 },
    { "-2147483648", std::numeric_limits<std::int32_t>::min() },
    { "2147483648", std::nullopt },
    { "-2147483649", std::nullopt },
    { "", std::nullopt },
    { "   ", std::nullopt },
    { "+", std::nullopt },
    { "-", std::nullopt },
    { "+-1", std::nullopt },
    { "1 2", std::nullopt },
    { "1.0", std::nullopt },
    { "12abc", std::nullopt },
    { "0x10", std::nullopt },
    { "1,000", std::nullopt },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbers::parseInt(c.text), c.expected) << '"' << c.text << '"';
    // The fallback of 0 looks the same as a parsed "0", so a caller that must tell them apart
    // needs parseInt.
    EXPECT_EQ(numbers::toInt(c.text), c.expected.value_or(0)) << '"' << c.text << '"';
  }
}

TEST(Numbers, Int64CoversContentLengthsAndTimes) {
  EXPECT_EQ(numbers::parseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(numbers::parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(numbers::parseInt64("1735689600"), 1735689600);
  EXPECT_EQ(numbers::parseInt64(" 5000000000 "), 5000000000LL);
  EXPECT_EQ(numbers::parseInt64("9223372036854775808"), std::nullopt);
  EXPECT_EQ(numbers::toInt64("lots"), 0);
  // The value fits in 64 bits but not in 32. Truncation would give 705032704, so an empty result
  // shows that the range is checked.
  EXPECT_EQ(numbers::parseInt("5000000000"), std::nullopt);
}

TEST(Numbers, FloatsUseThePointWhateverTheLocale) {
  // A comma-decimal locale must not change anything; ignore it if absent.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  // Too large and too small are treated differently: "1e39" exceeds the float maximum and is
  // refused, but "1e-50" underflows to 0 and counts as parsed. A digit is needed on at least one
  // side of the point, and an exponent mark must be followed by digits.
  const Case cases[] = {
    { "1.5", 1.5f },
    { "-2.25", -2.25f },
    { "+0.5", 0.5f },
    { ".5", 0.5f },
    { "5.", 5.0f },
    { "  99.9 ", 99.9f },
    { "1e3", 1000.0f },
    { "2.5E-2", 0.025f },
    { "15.000001", 15.000001f },
    { "3.4028235e38", std::numeric_limits<float>::max() },
    { "1e-50", 0.0f },
    { "1e39", std::nullopt },
    { "-1e39", std::nullopt },
    { "1,5", std::nullopt },
    { "nan", std::nullopt },
    { "Infinity", std::nullopt },
    { "0x1p3", std::nullopt },
    { ".", std::nullopt },
    { "1e", std::nullopt },
    { "1e+", std::nullopt },
    { "e5", std::nullopt },
    { "1.2.3", std::nullopt },
    { "", std::nullopt },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbers::parseFloat(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(numbers::toFloat(c.text), c.expected.value_or(0.0f)) << '"' << c.text << '"';
  }
  // The locale belongs to the whole process, so it is put back for later tests. The loop uses
  // EXPECT, which does not return on failure, so a failing row still reaches this line.
  std::setlocale(LC_ALL, "C");
}

TEST(Numbers, DoubleRangeIsWiderThanFloat) {
  EXPECT_EQ(numbers::parseDouble("1e39"), 1e39);
  EXPECT_EQ(numbers::parseDouble("1e309"), std::nullopt);
  auto tiny = numbers::parseDouble("-1e-400");
  // Stops the test here if there is no value, because the next lines dereference the optional.
  ASSERT_TRUE(tiny.has_value());
  EXPECT_EQ(*tiny, 0.0);
  // Negative zero compares equal to 0.0, so only the sign bit shows that the minus survived the
  // underflow.
  EXPECT_TRUE(std::signbit(*tiny));
  // Leading zeros do not make a small value look large.
  EXPECT_EQ(numbers::parseFloat("0000000000000000000000000000000000000000001e-50"), 0.0f);
  // The 1 stands at the 42nd decimal place, so the value is 1e-42 times 1e39, or 1e-3. Judging the
  // range by the exponent alone would refuse it.
  EXPECT_EQ(numbers::parseFloat("0.000000000000000000000000000000000000000001e39"), 1e-3f);
}

TEST(Numbers, HexBytesNeedPairsOfHexDigits) {
  EXPECT_EQ(numbers::parseHexByte("ed"), 0xED);
  EXPECT_EQ(numbers::parseHexByte("C3"), 0xC3);
  EXPECT_EQ(numbers::parseHexByte("g0"), std::nullopt);
  EXPECT_EQ(numbers::parseHexByte("f"), std::nullopt);
  // Two characters are not enough: a sign is no hex digit, though a general integer parser would
  // accept "-1".
  EXPECT_EQ(numbers::parseHexByte("-1"), std::nullopt);
  EXPECT_EQ(numbers::parseHexBytes("ede2c3ff"),
            (std::vector<std::uint8_t> { 0xED, 0xE2, 0xC3, 0xFF }));
  // Empty text is a valid run of zero bytes and gives an empty vector, unlike an odd number of
  // digits, which gives no value.
  EXPECT_EQ(numbers::parseHexBytes(""), std::vector<std::uint8_t> {});
  EXPECT_EQ(numbers::parseHexBytes("ede2c"), std::nullopt);
  EXPECT_EQ(numbers::parseHexBytes("#ede2c3"), std::nullopt);
}

TEST(Numbers, DefaultFloatTextKeepsSevenSignificantDigits) {
  float percent = 0.35f;
  percent *= 100.0f;
  struct Case {
    float value;
    const char* text;
  };
  // Plain notation holds up to seven integer digits, so 9999999 is written out and 10000000
  // becomes "1E+07". On the small side 0.0001 stays plain and 0.00001 switches to an exponent of
  // at least two digits. Negative zero loses its sign, and 15.000001 rounds to "15" at seven
  // digits.
  const Case cases[] = {
    { 0.3f, "0.3" },
    { 12.5f, "12.5" },
    { 3.0f, "3" },
    { 15.000001f, "15" },
    { percent, "35" },
    { 123.5f, "123.5" },
    { 4.5f, "4.5" },
    { -0.75f, "-0.75" },
    { 0.0f, "0" },
    { -0.0f, "0" },
    { 1234567.0f, "1234567" },
    { 9999999.0f, "9999999" },
    { 12345678.0f, "1.234568E+07" },
    { 10000000.0f, "1E+07" },
    { 1e20f, "1E+20" },
    { 0.0001f, "0.0001" },
    { 0.00012345f, "0.00012345" },
    { 0.00001f, "1E-05" },
    { -1.5e-7f, "-1.5E-07" },
    { 1.0f / 3.0f, "0.3333333" },
    { 2.0f / 3.0f, "0.6666667" },
    { 99.9f, "99.9" },
    { std::numeric_limits<float>::max(), "3.402823E+38" },
    { std::numeric_limits<float>::infinity(), "Infinity" },
    { -std::numeric_limits<float>::infinity(), "-Infinity" },
    { std::numeric_limits<float>::quiet_NaN(), "NaN" },
  };
  // Comparing text also lets the NaN row work, since NaN never equals itself.
  for (const auto& c : cases) EXPECT_EQ(numbers::formatFloat(c.value), c.text) << c.text;
}

TEST(Numbers, DefaultDoubleTextKeepsFifteenDigits) {
  // The binary sum is slightly above 0.3, and the excess lies beyond the fifteenth digit, so it
  // vanishes.
  EXPECT_EQ(numbers::formatDouble(0.1 + 0.2), "0.3");
  EXPECT_EQ(numbers::formatDouble(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(numbers::formatDouble(123456789012345.0), "123456789012345");
  // Sixteen integer digits are one too many, so the text is rounded to fifteen and takes an
  // exponent.
  EXPECT_EQ(numbers::formatDouble(1234567890123456.0), "1.23456789012346E+15");
  EXPECT_EQ(numbers::formatDouble(1e-300), "1E-300");
}

TEST(Numbers, GroupedIntegersPutACommaEveryThreeDigits) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  // The minus is not counted as a digit, or -999 would gain a comma. The smallest int64 has a
  // magnitude that int64 cannot hold, so it cannot simply be negated first.
  const Case cases[] = {
    { 0, "0" },
    { 999, "999" },
    { 1000, "1,000" },
    { 1000007, "1,000,007" },
    { 1234567, "1,234,567" },
    { 2147483647, "2,147,483,647" },
    { -1000, "-1,000" },
    { -999, "-999" },
    { std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808" },
  };
  for (const auto& c : cases) EXPECT_EQ(numbers::formatGrouped(c.value), c.text) << c.text;
}

TEST(Numbers, DecimalFormatsRoundHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* grouped;  // "N<d>"
    const char* fixed;    // "F<d>"
  };
  // 2.5 giving 3 rules out rounding half to even, which would give 2. Rounding 999.95 carries into
  // a new digit and so needs a comma, -0.04 rounds to zero and drops its minus, and 1e20 is beyond
  // any 64-bit integer.
  const Case cases[] = {
    { 2.5, 0, "3", "3" },
    { 3.5, 0, "4", "4" },
    { -2.5, 0, "-3", "-3" },
    { 0.125, 2, "0.13", "0.13" },
    { 0.05, 1, "0.1", "0.1" },
    { 1234.56, 1, "1,234.6", "1234.6" },
    { 1234567.0, 0, "1,234,567", "1234567" },
    { 999.95, 1, "1,000.0", "1000.0" },
    { 9.9999, 3, "10.000", "10.000" },
    { 0.6, 3, "0.600", "0.600" },
    { 0.0, 2, "0.00", "0.00" },
    { -0.04, 1, "0.0", "0.0" },
    { 12.0, 1, "12.0", "12.0" },
    { 0.0004, 3, "0.000", "0.000" },
    { 0.0005, 3, "0.001", "0.001" },
    { 1e20, 0, "100,000,000,000,000,000,000", "100000000000000000000" },
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numbers::formatNumber(c.value, c.decimals), c.grouped) << c.value;
    EXPECT_EQ(numbers::formatFixed(c.value, c.decimals), c.fixed) << c.value;
  }
}

TEST(Numbers, FloatDecimalFormatsRoundTheSevenDigitText) {
  // 1.005f is 1.00499999523...: rounding the binary value would give 1.00.
  EXPECT_EQ(numbers::formatNumber(1.005f, 2), "1.01");
  EXPECT_EQ(numbers::formatFixed(2.345f, 2), "2.35");
  // Seven digits of the float are kept, 1.234568E+08, and the remaining places are filled with
  // zeros.
  EXPECT_EQ(numbers::formatNumber(123456789.0f, 0), "123,456,800");
  EXPECT_EQ(numbers::formatFixed(0.35f * 100.0f, 1), "35.0");
  EXPECT_EQ(numbers::formatNumber(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
}

TEST(Numbers, IntegerDecimalFormatsAreExact) {
  EXPECT_EQ(numbers::formatNumber(1234567, 1), "1,234,567.0");
  EXPECT_EQ(numbers::formatNumber(-5, 0), "-5");
  EXPECT_EQ(numbers::formatFixed(42u, 2), "42.00");
  EXPECT_EQ(numbers::formatNumber(std::numeric_limits<std::uint64_t>::max(), 0),
            "18,446,744,073,709,551,615");
  // This is 2^53 + 1, which a double cannot represent, so passing through double would change the
  // last digit.
  EXPECT_EQ(numbers::formatNumber(9007199254740993LL, 0), "9,007,199,254,740,993");
}
