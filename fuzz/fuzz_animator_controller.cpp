// Decodes outside bytes as an animator controller from a bundle would be,
// and checks that every index the decoder kept points inside its tables.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimatorController.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = AnimatorController::decode("fuzz", text);
  if (!r.controller) {
    if (r.error.empty()) __builtin_trap();
    return 0;
  }
  const auto& c = *r.controller;
  const int states = static_cast<int>(c.states().size());
  const int parameters = static_cast<int>(c.parameters().size());
  if (c.defaultState() >= states) __builtin_trap();
  for (const auto& t : c.transitions()) {
    if (t.from < -1 || t.from >= states || t.to < 0 || t.to >= states) __builtin_trap();
    for (const auto& cond : t.conditions)
      if (cond.parameter < 0 || cond.parameter >= parameters) __builtin_trap();
  }
  return 0;
}
