// Reads outside text as a master table through the loader's own road, with
// the real record classes and table setters of every subsystem installed:
// decoding, the required-list check and the hand-out to the stores.
//
// Input: the table key on the first line, then the table's text. A first
// line that is no table key picks a table by its bytes, so every input
// reaches some table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/GameData.h"
#include "protocol/ModelLoader.h"
#include "protocol/TableDispatch.h"
#include "shell/GameModules.h"
#include "shell/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    Log::setLogOutput(0);
    installGameModules();
    GameData::init();
    return true;
  }();
  (void)installed;
  const auto& table = TableDispatch::table();
  if (table.empty()) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  const std::string_view first = input.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? "" : input.substr(cut + 1);
  const TableDispatch::Row* row = TableDispatch::find(first);
  if (!row) row = &table[std::hash<std::string_view>()(first) % table.size()];
  (void)ModelLoader::procModel(std::string(row->key), text);
  return 0;
}
