// The test tool's player file: eleven fields a line or a rejection inside
// the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/DefenceTestFiles.h"

namespace {
void check(bool condition) {
  if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  toolfiles::Columns cols;
  const ToolResult e = toolfiles::parsePlayerFile("f", text, cols);
  const auto lines = toolfiles::splitLines(text);
  if (e) {
    // Lines count from 1, so a fault on the last line equals lines.size(), and text that splits
    // into no lines must not be rejected.
    check(e->line >= 1 && static_cast<std::size_t>(e->line) <= lines.size());
    check(e->column >= 1 && e->column <= toolfiles::kPlayerColumns);
    check(!e->describe().empty());
    return 0;
  }
  check(cols.size() == toolfiles::kPlayerColumns);
  // Values are stored by column, then by line: a file of three lines gives columns of three
  // entries each.
  for (const auto& c : cols) check(c.size() == lines.size());
  return 0;
}
