/*
 * Looks relation texts up through L, with or without arguments, and tests an army type against
 * five fixed names by exact, case-sensitive match.
 */
#include "growth/relation/RelationText.h"

#include "shell/L.h"

namespace relation {

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string(key));
}

std::string text(std::string_view key, const std::vector<std::string>& args) {
  return L::get(key, args).value_or(std::string(key));
}

bool raisesAttack(const std::string& armyType) {
  for (const char* t : { "sword", "bow", "spear", "magic", "car" })
    if (armyType == t) return true;
  return false;
}

}  // namespace relation
