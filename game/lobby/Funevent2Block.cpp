/*
 * Splits the record's block_state into pieces, compares them as text with those of the previous
 * drawing, and gives each item the number at its own position. In build the order matters: the
 * items are gathered, the change is found, the new pieces become the baseline, and only then are
 * the counts checked. The effect itself is left to the caller.
 */
#include "lobby/Funevent2Block.h"

#include <charconv>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "lobby/Funevent.h"
#include "shell/Log.h"

void Funevent2Block::registerType() {
  engine::ComponentRegistry::add<Funevent2Block>("Funevent2Block");
}

// A text without a comma, the empty one included, still gives one piece, so build never leaves
// strOrgBlocks empty and its emptiness marks the first drawing.
std::vector<std::string> Funevent2Block::split(const std::string& blockState) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = blockState.find(',', from);
    out.push_back(blockState.substr(from, comma == std::string::npos ? comma : comma - from));
    if (comma == std::string::npos) return out;
    from = comma + 1;
  }
}

int Funevent2Block::valueOf(const std::string& piece) {
  std::size_t first = piece.find_first_not_of(" \t\r\n");
  std::size_t last = piece.find_last_not_of(" \t\r\n");
  int value = 0;
  if (first != std::string::npos) {
    const char* begin = piece.data() + first;
    const char* end = piece.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The number must fill the trimmed piece: " 12 " reads 12, while "3x" or a number too large
    // for int goes on to the log and 0.
    if (ec == std::errc() && ptr == end) return value;
  }
  Log::w("lucky-bag board: block value \"" + piece + "\" is no number; read as 0");
  return 0;
}

std::optional<Funevent2Block::Reveal> Funevent2Block::build(const Funevent2& funevent2) {
  if (!m_collected) {
    m_collected = true;
    for (engine::Object* child : object()->children())
      if (auto* item = child->getComponent<Funevent2BlockItem>()) itemList.emplace_back(item);
  }
  std::vector<std::string> blocks = split(funevent2.block_state);
  std::optional<std::size_t> changed;
  if (!strOrgBlocks.empty()) {
    // There is no early exit, so the last difference wins: "0,1,0,0" followed by "1,1,0,1" gives
    // position 3.
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (i >= strOrgBlocks.size() || strOrgBlocks[i] != blocks[i]) changed = i;
  }
  strOrgBlocks = blocks;
  if (itemList.size() != blocks.size()) {
    // The values cannot be placed on this board: nothing is drawn or revealed.
    Log::w("lucky-bag board: " + std::to_string(blocks.size()) + " block values for " +
           std::to_string(itemList.size()) + " blocks; the board is left as it was");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (Funevent2BlockItem* item = itemList[i].get()) item->build(valueOf(blocks[i]));
  if (!changed) return std::nullopt;
  if (!itemList[*changed].get()) return std::nullopt;
  engine::Handle<Funevent2BlockItem> block = itemList[*changed];
  if (block->type != Funevent2BlockItem::Type::Group3) return Reveal { block, false };
  if (kGroup3Block >= itemList.size() || !itemList[kGroup3Block].get()) {
    Log::w("lucky-bag board: no block 24 for the group 3 reveal");
    return std::nullopt;
  }
  return Reveal { itemList[kGroup3Block], true };
}
