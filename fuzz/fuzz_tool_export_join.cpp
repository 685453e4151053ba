// The test tool's exports: list inputs joined back into a card-per-line
// file. A list shorter than the first is a rejection naming its column;
// otherwise the file has one line per card id line.
#include <cstddef>
#include <cstdint>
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
  std::vector<std::string> lists(toolfiles::kUnitColumns);
  std::size_t c = 0;
  for (char ch : text) {
    if (ch == '\t')
      c = (c + 1) % lists.size();
    else
      lists[c] += ch;
  }
  std::string out;
  const ToolResult e = toolfiles::joinColumns("f", lists, toolfiles::kUnitFields, out);
  if (e) {
    check(e->column >= 2 && e->column <= toolfiles::kUnitColumns);
    check(out.empty());
    return 0;
  }
  std::size_t firstLines = 1, outLines = 1;
  for (char ch : lists[0]) firstLines += ch == '\n';
  for (char ch : out) outLines += ch == '\n';
  check(outLines >= firstLines);
  return 0;
}
