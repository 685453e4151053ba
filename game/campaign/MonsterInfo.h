#pragma once
// One enemy entry (card id, level, count and the card's master row), parsed
// from "*"-joined triples. Campaign stages, tower floors and infinite floors
// build their enemy lists from it; the tower's floor record names it
// TowerInfoModel::MonsterInfo through an alias.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CardModel;

struct MonsterInfo {
  std::int32_t cardId { 0 };
  std::int32_t level { 0 };
  std::int32_t count { 0 };
  // Looked up in the card store when the entry is made; null when the card
  // table has no such card.
  std::shared_ptr<CardModel> model;

  MonsterInfo() = default;
  MonsterInfo(std::int32_t cardId, std::int32_t level, std::int32_t count);

  // Entries separated by single blanks, each card*level*count; an entry
  // with fewer than three parts, a card id of 0 or a part that is not an
  // integer is skipped (the last one logged).
  static std::vector<MonsterInfo> parseList(std::string_view text);
};
