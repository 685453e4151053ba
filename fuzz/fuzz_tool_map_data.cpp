// The test tool's map data file: six lines into six inputs, the enemy
// castle's card id before the first "*", integers where the start parses
// them; a fault is a rejection with its line, never a crash.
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::optional<std::string>> map(toolfiles::kMapDataNum, std::string());
  if (const ToolResult e = toolfiles::loadLines("map", text, map)) {
    check(e->line == toolfiles::kMapDataNum + 1);
    return 0;
  }
  for (int line : { 1, 3, 4, 6 }) {
    std::string value = *map[static_cast<std::size_t>(line - 1)];
    if (line == 4) value = value.substr(0, value.find('*'));
    int out = 0;
    if (const ToolResult e = toolfiles::parseIntField(
            "map", line, 0, toolfiles::kMapFields[static_cast<std::size_t>(line - 1)], value, out))
      check(e->line == line && e->text == value);
  }
  return 0;
}
