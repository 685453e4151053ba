#pragma once
// The lucky-bag board: its blocks (the block components of its direct
// children, in child order) drawn from the record's block_state, and the
// block a new value has changed since the last drawing, on which the popup
// plays its reveal. A group 3 reward is revealed on the board's block 24.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "lobby/Funevent2BlockItem.h"

class Funevent2;

class Funevent2Block : public engine::Component {
public:
  static constexpr std::size_t kGroup3Block = 24;

  static void registerType();

  struct Reveal {
    engine::Handle<Funevent2BlockItem> block;
    // A group 3 reward: shown larger.
    bool group3 { false };
  };

  // Draws every block and gives the block to reveal: the one at the last
  // position whose value changed since the last drawing (block 24 for a
  // group 3 block). None on the first drawing or when nothing changed; none
  // either, with nothing drawn (logged), when the values do not fit the
  // board: another count than its blocks, or a group 3 change on a board
  // without block 24.
  std::optional<Reveal> build(const Funevent2& funevent2);

  // block_state split at ","; a piece that is no whole number reads 0
  // (logged).
  static std::vector<std::string> split(const std::string& blockState);
  static int valueOf(const std::string& piece);

  std::vector<engine::Handle<Funevent2BlockItem>> itemList;
  // The values seen at the last drawing; empty before the first.
  std::vector<std::string> strOrgBlocks;

private:
  bool m_collected { false };
};
