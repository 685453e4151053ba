// The test tool's unit file: a rejection names a line and column inside the
// text; an accepted file gives twelve equal columns that export and read
// back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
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
  const ToolResult e = toolfiles::parseUnitFile("f", text, cols);
  const auto lines = toolfiles::splitLines(text);
  if (e) {
    check(e->line >= 1 && static_cast<std::size_t>(e->line) <= lines.size());
    check(e->column >= 1 && e->column <= toolfiles::kUnitColumns);
    return 0;
  }
  check(cols.size() == toolfiles::kUnitColumns);
  for (const auto& c : cols) check(c.size() == lines.size());
  std::string out;
  const auto texts = toolfiles::columnTexts(cols);
  if (lines.empty()) return 0;
  check(!toolfiles::joinColumns("f", texts, toolfiles::kUnitFields, out));
  toolfiles::Columns back;
  check(!toolfiles::parseUnitFile("f", out, back));
  check(back == cols);
  return 0;
}
