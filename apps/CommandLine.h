#pragma once
// Checks shared by the command-line tools (the runner, battle-test): each
// tells what it expected in plain figures, so a usage error is one line.

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>
#include <system_error>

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

}  // namespace cli
