// The enemy spawn script: the checked parse, the per-tick decisions on what
// parsed, and the preloading pass that reads the same text by position.
// Every fault is a reported line and column inside the text; groups and
// cards stay consistent; nothing reads outside the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/DefenceMain.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceScriptControl.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  BattleRandom::seed(size);
  const bool ok = DefenceScriptControl::parse(text);
  const auto& errors = DefenceScriptControl::getErrors();
  check(ok == errors.empty());
  int lines = text.empty() ? 0 : 1;
  for (char c : text) lines += c == '\n';
  check(DefenceScriptControl::getGroupList().size() + errors.size() ==
        static_cast<std::size_t>(lines));
  int previous = 0;
  for (const ScriptError& e : errors) {
    check(e.line > previous && e.line <= lines);
    check(e.column >= 1 && static_cast<std::size_t>(e.column) <= size + 1);
    previous = e.line;
  }
  for (const auto& group : DefenceScriptControl::getGroupList()) {
    check(group->parseError() == std::nullopt);
    for (const DefenceCard& card : group->cardList) check(card.group == group.get());
  }
  DefenceScriptControl::enemyCastlePercent = [] { return 40; };
  for (int step = 1; step <= 50; ++step)
    for (const DefenceCard& card : DefenceScriptControl::check(static_cast<float>(step) * 2.5f)) {
      check(card.group != nullptr);
      ++card.group->genCount;
    }
  DefenceMain::initNpcSpine(text);
  DefenceScriptControl::reset();
  return 0;
}
