#pragma once
// Culture-free number parsing and the number texts the game shows and sends.
// Nothing here depends on the process locale: the decimal point is always
// "." and the group separator always ",".
//
// Parsing rules (every parser):
// - leading and trailing ASCII white space (blank, tab, CR, LF, VT, FF) is
//   ignored; anything else around the number is a failure;
// - one optional sign, "+" or "-", directly before the digits;
// - integers are decimal digits only; a value outside the type's range is a
//   failure, never a wrapped or clamped value;
// - floats are digits with an optional "." part and an optional exponent
//   ("e" or "E", optional sign, digits): "1", "-2.5", ".5", "5.", "1e-3".
//   No "NaN", "Infinity", hex or group separators. A value too large for the
//   type is a failure; a value too small to represent becomes zero.
//
// Text rules:
// - formatFloat is the default text of a float: the value correctly rounded
//   to 7 significant digits, trailing zeros and a trailing point dropped.
//   Fixed notation while the decimal exponent is from -5 (exclusive) to 7
//   (exclusive), otherwise exponent form "1.5E+07" / "1E-05" (sign always,
//   at least two exponent digits). -0 gives "0"; NaN gives "NaN", infinities
//   "Infinity" and "-Infinity". formatDouble is the same with 15 digits.
// - formatNumber ("N<d>") and formatFixed ("F<d>") first take the value at
//   the precision of its type (7 significant digits for a float, 15 for a
//   double, exact for an integer), then round that decimal text to d places
//   half away from zero: 2.5 gives "3", 0.125 gives "0.13", and 1.005f, whose
//   7-digit text is 1.005000, gives "1.01". A negative value that rounds to
//   zero loses its sign. formatNumber groups the integer part by "," every
//   three digits; formatFixed does not.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::numbers {

std::optional<std::int32_t> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// The same parsers, giving 0 when the text does not parse.
std::int32_t toInt(std::string_view text);
std::int64_t toInt64(std::string_view text);
float toFloat(std::string_view text);
double toDouble(std::string_view text);

// Exactly two hex digits, either case ("ed" or "ED"), no blanks.
std::optional<std::uint8_t> parseHexByte(std::string_view twoDigits);
// An even number of hex digits as bytes ("ede2c3ff" gives ED E2 C3 FF);
// the empty text gives no bytes.
std::optional<std::vector<std::uint8_t>> parseHexBytes(std::string_view digits);

std::string formatFloat(float value);
std::string formatDouble(double value);

// Decimal integer with "," every three digits ("1,234,567", "-1,000").
std::string formatGrouped(std::int64_t value);

// "N<decimals>": grouped, exactly `decimals` places (0 to 20; outside is clamped).
std::string formatNumber(float value, int decimals);
std::string formatNumber(double value, int decimals);
template <std::integral T>
std::string formatNumber(T value, int decimals);

// "F<decimals>": as formatNumber without grouping.
std::string formatFixed(float value, int decimals);
std::string formatFixed(double value, int decimals);
template <std::integral T>
std::string formatFixed(T value, int decimals);

namespace detail {
std::string formatInteger(bool negative, std::uint64_t magnitude, int decimals, bool grouped);

template <std::integral T>
std::uint64_t magnitude(T value) {
  if constexpr (std::is_signed_v<T>) {
    if (value < 0) return 0 - static_cast<std::uint64_t>(value);
  }
  return static_cast<std::uint64_t>(value);
}

template <std::integral T>
bool isNegative(T value) {
  if constexpr (std::is_signed_v<T>) return value < 0;
  return false;
}
}  // namespace detail

template <std::integral T>
std::string formatNumber(T value, int decimals) {
  return detail::formatInteger(detail::isNegative(value), detail::magnitude(value), decimals, true);
}

template <std::integral T>
std::string formatFixed(T value, int decimals) {
  return detail::formatInteger(detail::isNegative(value), detail::magnitude(value), decimals,
                               false);
}

}  // namespace engine::numbers
