/*
 * Builds one story step: actions are appended in call order, and placeholders in a line are
 * replaced before it is stored.
 */
#include "story/DScript.h"

#include "shell/PlayerText.h"

namespace {

// One pass that resumes behind each hit, so inserted text is not searched again. `from` must not
// be empty, or the loop would never advance.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text, pos, std::string::npos);
  text = std::move(out);
}

}  // namespace

void DScript::addAction(DAction::DActionType type, std::string c, int port,
                        std::optional<std::vector<std::string>> data) {
  // Created on the first action; a step without actions keeps nullopt.
  if (!actionList) actionList.emplace();
  actionList->emplace_back(type, std::move(c), port, std::move(data));
}

void DScript::setText(std::string name, const std::string& line, const std::string& playerName) {
  textName = std::move(name);
  std::string t = line;
  // Line breaks first, so that a "$n" typed in the name stays as typed.
  replaceAll(t, "$n", "\n");
  replaceAll(t, "$0", PlayerText::escape(playerName, PlayerText::kNameChars));
  text = std::move(t);
}
