/*
 * Parses one line of an enemy spawn script into a generation group, then paces the cards that
 * group hands out. The constructor cuts the line at "/" and gives each part to the reader chosen
 * by its first character; a reader that fails records the error and ends the parse. Afterwards the
 * battle clock drives the group: checkActiveCond tests the parsed bounds, setActive draws the
 * first due time, and getCard yields a random card once that time has passed. getCard looks at
 * neither isActive, maxNum nor entryStock, so those limits rest with the caller.
 */
#include "battle/scene/GenGroup.h"

#include <charconv>
#include <cmath>

#include "battle/BattleHooks.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceScriptControl.h"

namespace {

// The whole text must be the number: "12x" stops at "x" and fails, as does a leading "+" or space.
// `out` may be written even then, so callers read into a local first.
bool readInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The fixed format takes no exponent, so "1e3" fails at the "e". from_chars does accept "inf" and
// "nan", which the isfinite test turns away.
bool readFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string ScriptError::describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

GenGroup::GenGroup(std::string_view line) {
  if (line.empty()) {
    fail(1, "empty line");
    return;
  }
  std::size_t start = 0;
  // "<=" lets a trailing "/" produce one last empty part: "A101,5/" reports "empty part" at column
  // 8 instead of passing unnoticed.
  while (start <= line.size()) {
    std::size_t slash = line.find('/', start);
    if (slash == std::string_view::npos) slash = line.size();
    const std::string_view part = line.substr(start, slash - start);
    const int column = static_cast<int>(start) + 1;
    bool ok = true;
    if (part.empty()) {
      ok = fail(column, "empty part");
    } else {
      switch (part.front()) {
        case '@':
          ok = initGroupId(part, column);
          break;
        case 'A':
        case 'B':
        case 'S':
          ok = initGroupCard(part, column);
          break;
        case 'T':
        case 'G':
        case 'H':
          ok = initCondition(part, column);
          break;
        case '#':
          ok = initGenTerm(part, column);
          break;
        default:
          break;
      }
    }
    // Leaving here also skips the wave stamping below, which waits for the loop's end because the
    // "@" part may follow the cards.
    if (!ok) return;
    start = slash + 1;
  }
  // Each card takes its group's wave, so the units made from it are counted
  // in that wave.
  for (DefenceCard& card : cardList) card.waveId = waveId;
  curNum = 0;
  genCount = 0;
  isActive = false;
}

// Only the first error is kept. The result is false in every case, so a reader can record and
// leave with one "return fail(...)".
bool GenGroup::fail(int column, std::string message) {
  if (!m_error) m_error = ScriptError { 0, column, std::move(message) };
  return false;
}

// "@3#2" gives group 3, wave 2; "@3" gives wave -1; "@3#x" falls back to wave 1. An id that does
// not read leaves groupId as it was, and none of this counts as an error.
bool GenGroup::initGroupId(std::string_view part, int /*column*/) {
  const std::string_view body = part.substr(1);
  const std::size_t hash = body.find('#');
  int id = 0;
  if (readInt(body.substr(0, hash), id)) groupId = id;
  if (hash == std::string_view::npos) {
    waveId = -1;
  } else {
    int wave = 0;
    waveId = readInt(body.substr(hash + 1), wave) ? wave : 1;
  }
  return true;
}

// Entries are split at ":" and checked one by one, so those before a faulty entry stay in
// cardList. In "A101,5:A102,3" the second entry starts at offset 7 and is reported from column 8.
bool GenGroup::initGroupCard(std::string_view part, int column) {
  std::size_t start = 0;
  while (start <= part.size()) {
    std::size_t colon = part.find(':', start);
    if (colon == std::string_view::npos) colon = part.size();
    const std::string_view entry = part.substr(start, colon - start);
    const int at = column + static_cast<int>(start);
    // A letter, the id, "," and the level.
    const std::size_t comma = entry.find(',');
    int number = 0;
    // Refusing a leading "," also keeps `comma - 1` below from wrapping around. "A,5" passes here
    // but fails next, on its empty id.
    if (entry.size() < 2 || isDigit(entry.front()) || entry.front() == ',')
      return fail(at, "card entry without its letter and id");
    if (comma == std::string_view::npos) return fail(at, "card entry without its level");
    if (!readInt(entry.substr(1, comma - 1), number))
      return fail(at + 1, "card id is not a whole number");
    if (!readInt(entry.substr(comma + 1), number))
      return fail(at + static_cast<int>(comma) + 1, "card level is not a whole number");
    cardList.emplace_back(entry, this);
    start = colon + 1;
  }
  // The part's first letter decides for the whole group, and a later card part overwrites an
  // earlier one's answer.
  isBoss = part.front() == 'B';
  return true;
}

bool GenGroup::initCondition(std::string_view part, int column) {
  std::size_t start = 0;
  while (start <= part.size()) {
    std::size_t bar = part.find('|', start);
    if (bar == std::string_view::npos) bar = part.size();
    const std::string_view cond = part.substr(start, bar - start);
    const int at = column + static_cast<int>(start);
    const std::size_t comma = cond.find(',');
    if (comma == std::string_view::npos || comma == 0)
      return fail(at, "condition without its letter and \",\"");
    const std::string_view range = cond.substr(comma + 1);
    const std::size_t tilde = range.find('~');
    if (tilde == std::string_view::npos) return fail(at, "condition without \"~\"");
    float a = 0;
    float b = 0;
    // Columns point at the bound itself: in "T,20~x" the lower bound is at column 3 and the upper
    // at column 6.
    const int aAt = at + static_cast<int>(comma) + 1;
    if (!readFloat(range.substr(0, tilde), a)) return fail(aAt, "condition bound is not a number");
    if (!readFloat(range.substr(tilde + 1), b))
      return fail(aAt + static_cast<int>(tilde) + 1, "condition bound is not a number");
    const TriggerType type = getTriggerTypeByHeader(cond.substr(0, comma));
    // The maps hold one pair of bounds per type, so a second "T" is refused even when it comes in
    // another part of the line.
    if (firstValueDic.count(type)) return fail(at, "condition given twice");
    firstValueDic[type] = a;
    secondValueDic[type] = b;
    start = bar + 1;
  }
  return true;
}

bool GenGroup::initGenTerm(std::string_view part, int column) {
  // "#" min "~" max "," maxNum "," entryStock
  const std::string_view body = part.substr(1);
  const std::size_t tilde = body.find('~');
  // Searching for the comma from the tilde on keeps `c1 - tilde - 1` from wrapping when a comma
  // stands before the "~".
  const std::size_t c1 = body.find(',', tilde == std::string_view::npos ? 0 : tilde);
  const std::size_t c2 = c1 == std::string_view::npos ? c1 : body.find(',', c1 + 1);
  if (tilde == std::string_view::npos || c1 == std::string_view::npos ||
      c2 == std::string_view::npos)
    return fail(column, "term is not min~max,maxNum,entryStock");
  const int at = column + 1;
  float lo = 0;
  float hi = 0;
  int most = 0;
  int stock = 0;
  if (!readFloat(body.substr(0, tilde), lo)) return fail(at, "term minimum is not a number");
  if (!readFloat(body.substr(tilde + 1, c1 - tilde - 1), hi))
    return fail(at + static_cast<int>(tilde) + 1, "term maximum is not a number");
  if (!readInt(body.substr(c1 + 1, c2 - c1 - 1), most))
    return fail(at + static_cast<int>(c1) + 1, "maxNum is not a whole number");
  if (!readInt(body.substr(c2 + 1), stock))
    return fail(at + static_cast<int>(c2) + 1, "entryStock is not a whole number");
  // The fields are set only after all four numbers have read, so a faulty term leaves the earlier
  // values whole.
  genTerm1 = lo;
  genTerm2 = hi;
  maxNum = most;
  entryStock = stock;
  return true;
}

GenGroup::TriggerType GenGroup::getTriggerTypeByHeader(std::string_view letter) {
  if (letter == "T") return TriggerType::Time;
  if (letter == "H") return TriggerType::Hp;
  return TriggerType::GroupCond;
}

// For GroupCond, `value` is ignored and the bounds are a group id and a count: "G,3~10" holds once
// group 3's count reaches 10. The other types test an inclusive range in which an upper bound of
// -1 means open: "T,20~-1" holds from 20 on. A type the line did not give never holds.
bool GenGroup::checkActiveCond(TriggerType type, float value) const {
  const auto first = firstValueDic.find(type);
  if (first == firstValueDic.end()) return false;
  const float a = first->second;
  const float b = secondValueDic.at(type);
  if (type == TriggerType::GroupCond)
    return static_cast<float>(DefenceScriptControl::getGroupGenCountById(static_cast<int>(a))) >= b;
  if (value < a) return false;
  return b == -1 || value <= b;
}

float GenGroup::drawInterval() const {
  return BattleRandom::gameplay().range(genTerm1, genTerm2);
}

// Nothing here checks for a group that is already active: a second call redraws the due time and
// repeats a boss group's cut-in. The cut-in names the first card, whichever card getCard later
// picks.
void GenGroup::setActive(float now) {
  if (isBoss && !cardList.empty()) {
    const BattleUiHooks& ui = BattleUiHooks::get();
    if (ui.showBossCutScene) ui.showBossCutScene(cardList.front().targetId);
    if (ui.cameraToEnemyBase) ui.cameraToEnemyBase();
  }
  time = now + drawInterval();
  isActive = true;
}

// `time` starts at -1, so a group never activated would count as due; isActive must be checked
// first. The result is a copy, and curNum and genCount are left to the caller.
std::optional<DefenceCard> GenGroup::getCard(float now) {
  if (now <= time || cardList.empty()) return std::nullopt;
  // The next interval runs from now, not from the missed due time, so late calls do not pile up
  // cards: due at 24, asked at 24.1 with an interval of 5, next due at 29.1.
  time = now + drawInterval();
  // The index must stay below the size, so this relies on the integer range excluding its upper
  // bound.
  const int index = BattleRandom::gameplay().range(0, static_cast<int>(cardList.size()));
  return cardList[static_cast<std::size_t>(index)];
}
