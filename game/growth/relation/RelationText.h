#pragma once
// The relation screens' texts: a key the text table lacks shows as the key
// itself, so a missing text is seen, not blank.

#include <string>
#include <string_view>
#include <vector>

namespace relation {

std::string text(std::string_view key);
std::string text(std::string_view key, const std::vector<std::string>& args);

// The army types whose relation bonus raises attack; the others raise defence.
bool raisesAttack(const std::string& armyType);

}  // namespace relation
