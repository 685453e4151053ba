/*
 * Turns the words of the master tables into the card enumerations and looks up localised text. The
 * lookups match whole words with exact case, so "All" is found and "all" is not.
 */
#include "cards/CardType.h"

#include <array>
#include <utility>

#include "shell/L.h"

namespace card_words {

CardType cardType(std::string_view word) {
  if (word == "army") return CardType::army;
  if (word == "skill") return CardType::skill;
  return CardType::none;
}

// An empty optional means an unknown word, which callers can tell apart from the valid word
// "none".
std::optional<ArmyType> armyType(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, ArmyType>, 9> kWords { {
      { "none", ArmyType::none },
      { "sword", ArmyType::sword },
      { "horse", ArmyType::horse },
      { "spear", ArmyType::spear },
      { "bow", ArmyType::bow },
      { "magic", ArmyType::magic },
      { "shield", ArmyType::shield },
      { "car", ArmyType::car },
      { "All", ArmyType::All },
  } };
  for (const auto& [name, value] : kWords)
    if (name == word) return value;
  return std::nullopt;
}

std::optional<ARMY_SUB_TYPE> armySubType(std::string_view word) {
  // The position in this list becomes the enum value, so the order must match ARMY_SUB_TYPE:
  // "fire" at index 10 gives fire, 10.
  static constexpr std::array<std::string_view, 17> kWords {
    "none",         "one_hand",  "two_hand",     "dual",      "long_bow", "crossbow",
    "pierce_spear", "axe_spear", "pierce_horse", "axe_horse", "fire",     "ice",
    "storm",        "shield",    "bomb",         "lance",     "All",
  };
  for (std::size_t i = 0; i < kWords.size(); ++i)
    if (kWords[i] == word) return static_cast<ARMY_SUB_TYPE>(i);
  return std::nullopt;
}

std::string localised(const std::string& key) {
  return L::get(key).value_or(key);
}

}  // namespace card_words
