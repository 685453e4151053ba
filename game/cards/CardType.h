#pragma once
// The small enumerations shared by the card master rows and their rules.

#include <optional>
#include <string>
#include <string_view>

enum class CardType : int { none = 0, army = 1, skill = 2 };

enum class ArmyType : int {
  none = 0,
  sword = 1,
  horse = 2,
  spear = 3,
  bow = 4,
  magic = 5,
  shield = 6,
  car = 7,
  All = 8,
};

enum class ARMY_SUB_TYPE : int {
  none = 0,
  one_hand,
  two_hand,
  dual,
  long_bow,
  crossbow,
  pierce_spear,
  axe_spear,
  pierce_horse,
  axe_horse,
  fire,
  ice,
  storm,
  shield,
  bomb,
  lance,
  All,
};

enum class SKILL_TYPE : int { none = 0, attack = 1, defence = 2, support = 3, recall = 4, num = 5 };

namespace card_words {

// "army" 1, "skill" 2, anything else 0.
CardType cardType(std::string_view word);
// The member of that exact name (including "All"); none for any other word.
std::optional<ArmyType> armyType(std::string_view word);
std::optional<ARMY_SUB_TYPE> armySubType(std::string_view word);

}  // namespace card_words

namespace card_words {

// The localised text of a key, or the key itself when it has none.
std::string localised(const std::string& key);

}  // namespace card_words
