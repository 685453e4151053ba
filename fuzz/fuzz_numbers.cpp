// Every number parser on outside text, and the number texts on what parsed:
// a value must survive its own text (integers exactly, floats within the
// seven digits the default text keeps).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/Numbers.h"

using namespace engine;

namespace {

void check(bool condition) {
  // The trap stops the process in every build, where an assert would vanish under NDEBUG.
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto v = numbers::parseInt(text)) {
    check(numbers::toInt(text) == *v);
    check(numbers::parseInt(std::to_string(*v)) == *v);
    check(numbers::parseInt64(text) == std::int64_t(*v));
    (void)numbers::formatGrouped(*v);
  } else {
    // Rejected text must read as 0 through toInt, so a caller of toInt alone cannot tell it from a
    // real "0".
    check(numbers::toInt(text) == 0);
  }
  if (auto v = numbers::parseInt64(text)) {
    check(numbers::parseInt64(std::to_string(*v)) == *v);
    (void)numbers::formatNumber(*v, int(size % 4));
  }
  if (auto v = numbers::parseFloat(text)) {
    check(std::isfinite(*v));
    auto again = numbers::parseFloat(numbers::formatFloat(*v));
    check(again.has_value());
    // The bound is relative: a value of 1000 may come back off by about 0.001. For 0 the bound is
    // 0 too, so zero must return exactly, and "<=" is what lets it pass.
    check(std::fabs(*again - *v) <= std::fabs(*v) * 1e-6f);
    (void)numbers::formatNumber(*v, int(size % 4));
    (void)numbers::formatFixed(*v, int(size % 4));
  }
  if (auto v = numbers::parseDouble(text)) {
    check(std::isfinite(*v));
    auto again = numbers::parseDouble(numbers::formatDouble(*v));
    check(again.has_value());
    check(std::fabs(*again - *v) <= std::fabs(*v) * 1e-14);
    (void)numbers::formatNumber(*v, int(size % 4));
  }
  (void)numbers::toFloat(text);
  (void)numbers::toDouble(text);
  (void)numbers::toInt64(text);
  // Two digits make one byte, so four characters must give two bytes and text of odd length must
  // be refused.
  if (auto bytes = numbers::parseHexBytes(text)) check(bytes->size() * 2 == size);
  // Without the size guard, substr would hand over a view shorter than two characters.
  if (size >= 2) (void)numbers::parseHexByte(text.substr(0, 2));
  return 0;
}
