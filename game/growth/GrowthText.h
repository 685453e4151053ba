#pragma once
// The texts of the lord, research and buff screens: a key the text table
// lacks shows as the key itself, so a missing text is seen, not blank.

#include <string>
#include <string_view>
#include <vector>

#include "shell/L.h"

namespace growthtext {

inline std::string get(std::string_view key) {
  return L::get(key).value_or(std::string(key));
}

inline std::string get(std::string_view key, const std::vector<std::string>& args) {
  return L::get(key, args).value_or(std::string(key));
}

}  // namespace growthtext
