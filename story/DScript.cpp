/*
 * Collects a script line's actions and expands the marks in its text.
 */
#include "story/DScript.h"

namespace {

// Replaced text goes straight to out and is never searched again. from must not be empty, or pos
// would stop advancing.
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
  if (!actionList) actionList.emplace();
  actionList->emplace_back(type, std::move(c), port, std::move(data));
}

void DScript::setText(std::string name, const std::string& line, const std::string& playerName) {
  textName = std::move(name);
  std::string t = line;
  // Runs before "$n", so a "$n" inside the name becomes a line break too.
  replaceAll(t, "$0", playerName);
  replaceAll(t, "$n", "\n");
  text = std::move(t);
}
