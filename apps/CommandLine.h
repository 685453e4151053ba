#pragma once
// Checks shared by the command-line tools (the runner, battle-test): each
// tells what it expected in plain figures, so a usage error is one line.

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "engine/io/Numbers.h"

namespace cli {

// A whole number within [low, high], told in plain figures when it is not.
template <class T>
CLI::Validator wholeNumber(T low, T high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        T value {};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
          return "expected a whole number from " + range + ", not \"" + text + "\"";
        return {};
      },
      "whole number, " + range);
}

// A frame step: "A/B" or "A" seconds, above 0 and at most 1.
inline std::optional<double> parseStep(const std::string& text) {
  const std::size_t slash = text.find('/');
  const auto a = engine::numbers::parseDouble(text.substr(0, slash));
  const auto b = slash == std::string::npos ? std::optional<double>(1)
                                            : engine::numbers::parseDouble(text.substr(slash + 1));
  if (!a || !b || !(*a > 0) || !(*b > 0)) return std::nullopt;
  const double step = *a / *b;
  if (!(step > 0) || step > 1) return std::nullopt;
  return step;
}

inline CLI::Validator frameStep() {
  return CLI::Validator(
      [](std::string& text) {
        return parseStep(text) ? std::string()
                               : "expected seconds above 0 and at most 1, or a fraction such as "
                                 "1/60, not \"" +
                                     text + "\"";
      },
      "seconds");
}

}  // namespace cli
