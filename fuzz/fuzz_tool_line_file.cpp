// The test tool's one-value-per-line files (research levels, puzzles, map
// data): absent inputs stay absent, extra lines are a rejection at the first
// line too many, and nothing else changes size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/DefenceTestFiles.h"

namespace {
void check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t count = data[0] % 32;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::optional<std::string>> inputs(count, std::string("x"));
  for (std::size_t i = 0; i < count; i += 3) inputs[i] = std::nullopt;
  const ToolResult e = toolfiles::loadLines("f", text, inputs);
  check(inputs.size() == count);
  for (std::size_t i = 0; i < count; i += 3) check(!inputs[i]);
  const auto lines = toolfiles::splitLines(text);
  // A file of one empty line is an empty file.
  const bool blank = lines.empty() || (lines.size() == 1 && lines[0].empty());
  if (e)
    check(static_cast<std::size_t>(e->line) == count + 1);
  else
    check(blank || lines.size() <= count);
  return 0;
}
