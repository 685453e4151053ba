#pragma once
// Number texts shown on every screen: thousands separators, units of ten
// thousand, zero padding, colours written as hex text, and running numbers
// by name.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class Number {
public:
  // "," between groups of three digits: 1000 gives "1,000"; a negative
  // number keeps its sign in front ("-1,000").
  static std::string commaInt(int num);
  // Up to 10000 the plain digits; above, the whole ten-thousands followed by
  // the text of "ID_COMMON_CONST_MSG_RESOURCE_SUFFIX" (nothing while the
  // text table lacks it).
  static std::string viewMillion(int num);
  // At least three digits (7 gives "007"); a negative number pads its
  // magnitude ("-007").
  static std::string zero(int num);
  // At least two digits (7 gives "07"); a negative number pads its
  // magnitude ("-07").
  static std::string TwoDigitInt(int num);
  // A fraction shown as a whole percentage: the value times 100 cut to a
  // whole number, after a small nudge away from zero so that a fraction
  // whose float sits just below its decimal (0.29 is 28.99999...) still
  // gives the percentage written (29). Figures are 32-bit floats.
  static int times100Truncated(float value);
  // "rrggbb" or "rrggbbaa", with any "0x" and "#" removed first; alpha 255
  // unless the text is exactly eight characters. Text without six leading
  // hex digits is logged and gives opaque white.
  static engine::Color hexToColor(std::string_view hex);
  // The next value of the shared running counter for key.
  static std::int32_t next(std::string_view key);

  // 1 the first time this instance sees key, then one more at each call.
  std::int32_t getNext(std::string_view key);

  std::map<std::string, std::int32_t, std::less<>> dict;
};
