/*
 * Turns text into numbers and numbers into text through std::from_chars and std::to_chars, so no
 * locale takes part. Parsing trims blanks, lets the library convert, and accepts the result only
 * if the whole text was consumed; floats first pass a grammar check whose decimal exponent later
 * separates underflow from overflow. Floating output starts from digits rounded to the precision
 * of the type, which are then laid out either in general form or with a fixed number of places.
 * The fixed-place path and the integer formatters meet in one function that decides sign and
 * grouping. The functions share no mutable state, so calls need no order.
 */
#include "engine/io/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace engine::numbers {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes "-" but not "+"; a "+" must be followed by a digit (or a
// point, for floats) so that "+-1" stays a failure.
std::string_view dropPlus(std::string_view text) {
  // A lone "+" is left in place and fails later, as does the second sign of "++1", since
  // from_chars accepts no plus.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> parseInteger(std::string_view text) {
  // Blanks go first so that the sign is at the front; a blank between sign and digits still fails.
  text = dropPlus(trimBlanks(text));
  if (text.empty()) return std::nullopt;
  T value {};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so "12x" would give 12 without
  // the test on end. A value outside T arrives here as an error code.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The shape of a decimal float text, checked before from_chars sees it so
// that only the documented grammar gets through. `magnitude` is the decimal
// exponent of the first significant digit (saturated), used to tell an
// underflow from an overflow when from_chars reports the value out of range.
struct FloatShape {
  bool valid { false };
  bool negative { false };
  long magnitude { 0 };
};

FloatShape inspectFloat(std::string_view s) {
  FloatShape shape;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) shape.negative = s[i++] == '-';
  long integerDigits = 0;  // significant digits before the point
  long leadingFractionZeros = 0;
  bool seenSignificant = false;
  bool anyDigit = false;
  for (; i < s.size() && isDigit(s[i]); ++i) {
    anyDigit = true;
    if (s[i] != '0') seenSignificant = true;
    // Counting starts at the first non-zero digit, so "00120" counts 3. The cap keeps a very long
    // text from overflowing the counter.
    if (seenSignificant && integerDigits < 100000) ++integerDigits;
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i) {
      anyDigit = true;
      // Only zeros ahead of the first significant digit move the magnitude; in "0.0102" one zero
      // is counted, not two.
      if (!seenSignificant) {
        if (s[i] != '0') {
          seenSignificant = true;
        } else if (leadingFractionZeros < 100000) {
          ++leadingFractionZeros;
        }
      }
    }
  }
  // Refuses "", "-" and "."; a digit on either side of the point is enough, so "5." and ".5" go
  // on.
  if (!anyDigit) return shape;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativeExponent = s[i++] == '-';
    // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
    if (i == s.size() || !isDigit(s[i])) return shape;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      // Further digits are still consumed but no longer added, so the exponent stays below ten
      // million and fits a long.
      if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return shape;
  shape.valid = true;
  // "123.4e2" has 3 integer digits, giving 2 + 2 = 4 (1.234e4); "0.0012" has 2 leading zeros,
  // giving -3. For an all-zero text the number has no meaning.
  shape.magnitude =
      (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
  return shape;
}

template <class T>
std::optional<T> parseFloating(std::string_view text) {
  text = trimBlanks(text);
  FloatShape shape = inspectFloat(text);
  if (!shape.valid) return std::nullopt;
  // The plus is dropped only after the shape check, which has to see the sign as it was written.
  text = dropPlus(text);
  T value {};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports too large and too small with the same code and leaves value unset. As a
    // double, "1e400" has magnitude 400 and fails, while "-1e-400" has -400 and becomes -0.
    if (shape.magnitude >= 0) return std::nullopt;
    return shape.negative ? -T(0) : T(0);
  }
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A finite non-negative value as up to `precision` (at most 17) significant
// decimal digits, trailing zeros removed, and the decimal exponent of the
// first. Made in place: a balance log asks for thousands a battle.
struct Digits {
  char digits[32] {};
  int count { 0 };
  int exponent { 0 };

  std::string_view view() const { return { digits, static_cast<std::size_t>(count) }; }
  // Relies on trailing zeros having been removed, which leaves a zero value as the single digit
  // "0".
  bool zero() const { return count == 1 && digits[0] == '0'; }
};

template <class T>
Digits significantDigits(T value, int precision) {
  char scientific[48];
  // Scientific form puts one digit before the point, so precision - 1 places make precision digits
  // in all. 0.00125f at 7 is written "1.250000e-03" and ends as digits "125", exponent -3.
  const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                     std::chars_format::scientific, precision - 1);
  Digits out;
  const char* at = scientific;
  for (; at < written.ptr && *at != 'e'; ++at)
    if (isDigit(*at) && out.count < static_cast<int>(sizeof out.digits))
      out.digits[out.count++] = *at;
  if (at < written.ptr) {
    ++at;
    // from_chars reads a minus but not a plus, so the plus is skipped by hand.
    if (at < written.ptr && *at == '+') ++at;
    std::from_chars(at, written.ptr, out.exponent);
  }
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  if (out.zero()) out.exponent = 0;
  return out;
}

template <class T>
std::optional<std::string> nonFiniteText(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

// Shortest text of a finite value to `precision` significant digits, as
// the general format writes it: fixed from 1E-05 up to 10^precision, else
// with an exponent ("1.5E+07"), made in place and copied out once.
template <class T>
std::string generalText(T value, int precision) {
  if (auto special = nonFiniteText(value)) return *special;
  // A whole number under 10^precision is exact in its type and shows as its
  // integer digits (0 and -0 as "0"), as many of a log's stats are.
  constexpr double kPowers[] = { 1,   1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17 };
  const double below = kPowers[std::clamp(precision, 0, 17)];
  // The limit is exclusive: 10000000.0f falls through and becomes "1E+07". Being below 1e17 at
  // most also keeps the cast to int64 in range.
  if (std::fabs(static_cast<double>(value)) < below && value == std::trunc(value)) {
    char whole[24];
    const auto end =
        std::to_chars(whole, whole + sizeof whole, static_cast<std::int64_t>(value)).ptr;
    return std::string(whole, end);
  }
  const Digits d = significantDigits(std::fabs(value), precision);
  const char* digits = d.digits;
  const int count = d.count;
  const int e = d.exponent;
  const bool zero = d.zero();

  // Writes to this buffer are not bounds-checked by put. At the 15 digits formatDouble asks for,
  // the longest text is 22 characters: sign, digits, point and a three-digit exponent.
  char out[64];
  std::size_t n = 0;
  const auto put = [&](char c) { out[n++] = c; };
  const auto putDigits = [&](int from, int to) {
    for (int i = from; i < to; ++i) put(digits[i]);
  };
  if (std::signbit(value) && !zero) put('-');
  // Tests the exponent after rounding, so 999999999999999.875 at 15 digits has become 1 with
  // exponent 15 and is written "1E+15".
  if (e > -5 && e < precision) {
    if (e >= 0) {
      const int integerCount = e + 1;
      putDigits(0, std::min(integerCount, count));
      // Puts back integer zeros that were trimmed as trailing: a double just above 120 can round
      // to digits "12" with exponent 2, and needs one zero to read "120".
      for (int i = count; i < integerCount; ++i) put('0');
      if (count > integerCount) {
        put('.');
        putDigits(integerCount, count);
      }
    } else {
      put('0');
      put('.');
      // With digits "125" and exponent -3 this adds two zeros, giving "0.00125".
      for (int i = 0; i < -e - 1; ++i) put('0');
      putDigits(0, count);
    }
    return std::string(out, n);
  }
  put(digits[0]);
  if (count > 1) {
    put('.');
    putDigits(1, count);
  }
  put('E');
  put(e < 0 ? '-' : '+');
  const int magnitude = e < 0 ? -e : e;
  // to_chars writes no leading zero, so 7 is padded to "07"; three-digit exponents are left as
  // they are.
  if (magnitude < 10) put('0');
  n = static_cast<std::size_t>(std::to_chars(out + n, out + sizeof out, magnitude).ptr - out);
  return std::string(out, n);
}

std::string groupThousands(const std::string& integerDigits) {
  std::string out;
  out.reserve(integerDigits.size() + integerDigits.size() / 3);
  for (std::size_t i = 0; i < integerDigits.size(); ++i) {
    // Places are counted from the right end: in "1234567" commas go in where 6 and 3 digits
    // remain.
    if (i != 0 && (integerDigits.size() - i) % 3 == 0) out += ',';
    out += integerDigits[i];
  }
  return out;
}

int clampDecimals(int decimals) {
  // The lower bound matters because callers convert the result to size_t, where a negative count
  // would become huge.
  return std::clamp(decimals, 0, 20);
}

// Joins sign, integer and fraction digits; a value that became all zeros
// is shown without a sign.
std::string assemble(bool negative, std::string integerPart, const std::string& fraction,
                     bool grouped) {
  // Judged on the rounded digits rather than the value, so -0.004 at two places is "0.00". An
  // empty fraction counts as zeros.
  bool zero =
      std::all_of(integerPart.begin(), integerPart.end(), [](char c) { return c == '0'; }) &&
      std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
  std::string out = (negative && !zero) ? "-" : "";
  out += grouped ? groupThousands(integerPart) : integerPart;
  if (!fraction.empty()) {
    out += '.';
    out += fraction;
  }
  return out;
}

// Adds one to the last digit of integer and fraction read as one number.
void incrementDecimal(std::string& integerPart, std::string& fraction) {
  for (auto it = fraction.rbegin(); it != fraction.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  for (auto it = integerPart.rbegin(); it != integerPart.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when all digits were 9 and are now 0: "9" and "99" become "10" and "00".
  integerPart.insert(integerPart.begin(), '1');
}

// Rounds twice, both times in decimal: to precision digits, then to the requested places by
// editing the digit strings. Binary arithmetic on the value would lose the half-way cases the
// first step makes visible.
template <class T>
std::string decimalText(T value, int precision, int decimals, bool grouped) {
  if (auto special = nonFiniteText(value)) return *special;
  decimals = clampDecimals(decimals);
  const Digits d = significantDigits(std::fabs(value), precision);
  const std::string_view digits = d.view();
  std::string integerPart;
  std::string fraction;
  if (d.exponent >= 0) {
    std::size_t integerCount = std::size_t(d.exponent) + 1;
    integerPart = std::string(digits.substr(0, std::min(integerCount, digits.size())));
    // Restores trimmed zeros: 1500000.0f has digits "15" and exponent 6, so five zeros are added
    // to reach 7 integer digits.
    integerPart.append(integerCount - integerPart.size(), '0');
    if (digits.size() > integerCount) fraction = std::string(digits.substr(integerCount));
  } else {
    integerPart = "0";
    fraction.assign(std::size_t(-d.exponent - 1), '0');
    fraction += digits;
  }
  bool roundUp = false;
  if (fraction.size() > std::size_t(decimals)) {
    // The first dropped digit alone decides, and has to be read before resize cuts it off. 0.125
    // at two places sees '5' and becomes "0.13".
    roundUp = fraction[std::size_t(decimals)] >= '5';
    fraction.resize(std::size_t(decimals));
  }
  fraction.append(std::size_t(decimals) - fraction.size(), '0');
  // The fraction is already at its final length, so the carry lands on the last place shown. With
  // no places it goes straight into the integer part: 2.5 gives "3".
  if (roundUp) incrementDecimal(integerPart, fraction);
  return assemble(std::signbit(value), integerPart, fraction, grouped);
}

}  // namespace

std::optional<std::int32_t> parseInt(std::string_view text) {
  return parseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> parseInt64(std::string_view text) {
  return parseInteger<std::int64_t>(text);
}
std::optional<float> parseFloat(std::string_view text) {
  return parseFloating<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
  return parseFloating<double>(text);
}

std::int32_t toInt(std::string_view text) {
  // A result of 0 may be a parsed zero or a failure; callers that must tell them apart need
  // parseInt.
  return parseInt(text).value_or(0);
}
std::int64_t toInt64(std::string_view text) {
  return parseInt64(text).value_or(0);
}
float toFloat(std::string_view text) {
  return parseFloat(text).value_or(0.0f);
}
double toDouble(std::string_view text) {
  return parseDouble(text).value_or(0.0);
}

std::optional<std::uint8_t> parseHexByte(std::string_view twoDigits) {
  if (twoDigits.size() != 2) return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(twoDigits.data(), twoDigits.data() + 2, value, 16);
  // For an unsigned target from_chars takes no sign, and base 16 takes no "0x" prefix, so "-1"
  // fails at once and "1g" fails on end.
  if (ec != std::errc() || end != twoDigits.data() + 2) return std::nullopt;
  return std::uint8_t(value);
}

std::optional<std::vector<std::uint8_t>> parseHexBytes(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    auto byte = parseHexByte(digits.substr(i, 2));
    // One bad pair discards the bytes already read; there is no partial result.
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

std::string formatFloat(float value) {
  // Seven digits do not tell all floats apart, so parsing this text can give a neighbouring value.
  return generalText(value, 7);
}
std::string formatDouble(double value) {
  return generalText(value, 15);
}

std::string formatGrouped(std::int64_t value) {
  // The magnitude is unsigned, so the lowest int64, whose positive counterpart does not fit the
  // signed type, is still written correctly.
  return detail::formatInteger(value < 0, detail::magnitude(value), 0, true);
}

std::string formatNumber(float value, int decimals) {
  return decimalText(value, 7, decimals, true);
}
std::string formatNumber(double value, int decimals) {
  return decimalText(value, 15, decimals, true);
}
std::string formatFixed(float value, int decimals) {
  return decimalText(value, 7, decimals, false);
}
std::string formatFixed(double value, int decimals) {
  return decimalText(value, 15, decimals, false);
}

namespace detail {
std::string formatInteger(bool negative, std::uint64_t magnitude, int decimals, bool grouped) {
  // An integer has nothing to round, so its fraction is just zeros: 1234 with two places, grouped,
  // gives "1,234.00".
  return assemble(negative, std::to_string(magnitude),
                  std::string(std::size_t(clampDecimals(decimals)), '0'), grouped);
}
}  // namespace detail

}  // namespace engine::numbers
