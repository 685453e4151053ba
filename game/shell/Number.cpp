/*
 * Turns numbers into display text, hex text into colours and names into running counts. The text
 * and colour functions keep no state; next draws on the shared Counter, while getNext counts in
 * its own instance's dict, so the two sequences are independent.
 */
#include "shell/Number.h"

#include <cstdlib>

#include "engine/io/Numbers.h"
#include "shell/Counter.h"
#include "shell/L.h"
#include "shell/Log.h"

namespace {

std::string padded(int num, std::size_t width) {
  const bool negative = num < 0;
  // Widened to 64 bits before the negation, because the lowest int has no positive counterpart in
  // 32 bits.
  std::string digits = std::to_string(negative ? -static_cast<std::int64_t>(num) : num);
  // Longer numbers are not cut: 1234 at width 3 stays "1234".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string removeAll(std::string text, std::string_view what) {
  // what must not be empty, or the search would match forever.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

float channel(std::uint8_t byte) {
  return static_cast<float>(byte) / 255.0f;
}

}  // namespace

std::string Number::commaInt(int num) {
  return engine::numbers::formatGrouped(num);
}

int Number::times100Truncated(float value) {
  // Well above a float's rounding at these sizes, well below a hundredth.
  constexpr double kNudge = 1e-4;
  const double hundredfold = static_cast<double>(value) * 100.0;
  // The cast cuts toward zero, so the nudge follows the sign: -0.29 becomes about -29.0001 and
  // gives -29.
  return static_cast<int>(hundredfold < 0 ? hundredfold - kNudge : hundredfold + kNudge);
}

std::string Number::viewMillion(int num) {
  if (num <= 10000) return std::to_string(num);
  // Integer division drops the rest: 19999 gives 1 and the suffix.
  return std::to_string(num / 10000) + L::get("ID_COMMON_CONST_MSG_RESOURCE_SUFFIX").value_or("");
}

std::string Number::zero(int num) {
  return padded(num, 3);
}

std::string Number::TwoDigitInt(int num) {
  return padded(num, 2);
}

engine::Color Number::hexToColor(std::string_view hex) {
  const std::string digits = removeAll(removeAll(std::string(hex), "0x"), "#");
  const auto rgb =
      digits.size() >= 6 ? engine::numbers::parseHexBytes(digits.substr(0, 6)) : std::nullopt;
  if (!rgb) {
    Log::w("hexToColor: not a colour", hex);
    return engine::Color::white();
  }
  engine::Color c { channel((*rgb)[0]), channel((*rgb)[1]), channel((*rgb)[2]), 1.0f };
  // Other lengths above six use only the first six digits. An unreadable alpha pair leaves the 1.0
  // set above.
  if (digits.size() == 8) {
    const auto alpha = engine::numbers::parseHexByte(digits.substr(6, 2));
    if (alpha) c.a = channel(*alpha);
  }
  return c;
}

std::int32_t Number::next(std::string_view key) {
  return Counter::next(key);
}

std::int32_t Number::getNext(std::string_view key) {
  auto it = dict.find(key);
  // The lookup works on the view; a string is built only for a new key.
  if (it == dict.end()) it = dict.emplace(std::string(key), 0).first;
  return ++it->second;
}
