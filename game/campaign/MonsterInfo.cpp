/*
 * Turns enemy text into entries in two passes of the same splitter, first on blanks and then on
 * "*", and looks up each card as its entry is built.
 */
#include "campaign/MonsterInfo.h"

#include <charconv>
#include <string>

#include "cards/CardData.h"
#include "engine/core/Console.h"

namespace {

// The pieces are views into text, which must outlive them. Empty pieces are kept, so the result
// holds at least one.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    out.push_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// The whole piece must be consumed: "12x" and an overflowing number both give nullopt.
std::optional<std::int32_t> whole(std::string_view t) {
  std::int32_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size() || t.empty()) return std::nullopt;
  return v;
}

}  // namespace

MonsterInfo::MonsterInfo(std::int32_t cardIdIn, std::int32_t levelIn, std::int32_t countIn)
    : cardId(cardIdIn), level(levelIn), count(countIn), model(CardData::getModel(cardIdIn)) {}

std::vector<MonsterInfo> MonsterInfo::parseList(std::string_view text) {
  std::vector<MonsterInfo> out;
  if (text.empty()) return out;
  // For "101*5*3 0*1*1" only card 101 is kept. A doubled blank gives a one-part entry, dropped
  // silently.
  for (std::string_view entry : split(text, ' ')) {
    const auto parts = split(entry, '*');
    if (parts.size() < 3) continue;
    auto id = whole(parts[0]);
    auto lv = whole(parts[1]);
    auto n = whole(parts[2]);
    if (!id || !lv || !n) {
      engine::Console::warning("monster entry skipped: " + std::string(entry));
      continue;
    }
    if (*id == 0) continue;
    out.emplace_back(*id, *lv, *n);
  }
  return out;
}
