// The story parser: any text gives a queue that ends with the closing
// fade-out, every action names what the parser recorded (slots 1 to 3 for
// entries, ids of the cast), and taking the steps off the queue by both
// ways never reads past its end.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "story/Dialogue.h"
#include "story/DialogueMain.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Type = DScript::DAction::DActionType;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DialogueMain::makeDData("player", DialogueMain::splitLines(text));
  check(!DialogueMain::dq.empty());
  const DScript& closing = DialogueMain::dq.back();
  check(closing.waitType == DScript::DWaitType::fout && !closing.actionList && !closing.text);
  for (const DScript& step : DialogueMain::dq) {
    if (!step.actionList) continue;
    for (const auto& a : *step.actionList) {
      if (a.type == Type::show) check(a.port >= 1 && a.port <= 3);
      if (a.type == Type::show || a.type == Type::hide || a.type == Type::mid_in)
        check(DialogueMain::charImageDict.contains(a.c));
      if (a.type == Type::side_in) check(a.data && a.data->size() == 2);
    }
  }
  const bool odd = size % 2 == 1;
  while (auto step = odd ? DialogueMain::nextImgScript() : DialogueMain::nextScript()) {
  }
  check(DialogueMain::dq.empty());
  DialogueMain::reset();
  return 0;
}
