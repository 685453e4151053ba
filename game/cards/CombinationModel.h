#pragma once
// The master row of one combination (table "combination", list
// "combinationModel_list"): member cards joined by "_" and the skill that
// works at the combination level once every member is summoned.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/Bean.h"

class CombinationModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string card_ids;
  std::int32_t skill_id { 0 };

  static void init();

  // The member ids; pieces that are not numbers are skipped.
  std::vector<int> getCardIds() const;
  bool hasCard(int cardId) const;
  // Every member occurs in ids.
  bool activeCombination(const std::vector<int>& ids) const;
  // The grade sum over the members (held cards' grades, or with isMax the
  // highest grade of each member's type) divided by the member count; 0
  // below a sum of 1.
  int getLevel(bool isMax) const;
  int getMinLevel() const { return 1; }
  int getTotalCardGrade(bool isMax) const;
  std::optional<std::string> getName() const;
  std::string getImageName() const { return "combination_" + std::to_string(id); }
  // The effect text of a level; empty without the skill row.
  std::string getInfo(int level) const;
};
