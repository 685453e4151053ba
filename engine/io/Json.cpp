/*
 * Writes and parses JSON text through nlohmann-json, turning parse exceptions into an error text.
 * parseJson() scans the nesting first, so recursive work on a parsed value meets a bounded depth.
 */
#include "engine/io/Json.h"

#include <charconv>

namespace engine {

std::string dumpJson(const JsonValue& value, bool indented) {
  return value.dump(indented ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool jsonNestingWithin(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 1, "[1]" passes and "[[1]]" stops at its second bracket.
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Guarded above zero because the unsigned depth would wrap on a stray closing bracket.
      --depth;
    }
  }
  return true;
}

std::optional<JsonValue> parseJson(std::string_view text, std::string& error) {
  if (!jsonNestingWithin(text)) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  try {
    return JsonValue::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = std::string("cannot read JSON: ") + e.what();
  }
  return std::nullopt;
}

namespace json_detail {

// The double closest to the float's shortest decimal text, so that 99.9f is
// written as 99.9 rather than 99.90000152587891.
double floatAsShortestDouble(float value) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  // Keeps the plain conversion should the text not be read back.
  double out = value;
  std::from_chars(buf, end, out);
  return out;
}

}  // namespace json_detail
}  // namespace engine
