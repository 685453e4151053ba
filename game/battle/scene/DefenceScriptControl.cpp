/*
 * Turns a battle's spawn script into groups, one per line that reads, and asks those groups during
 * play which cards are due. The prepare calls choose the text and hand it to parse, which first
 * empties the lists of the last battle. After that, check opens and closes groups by their
 * conditions and collects cards in one reused list. All state is static, so only one script is
 * loaded at a time.
 */
#include "battle/scene/DefenceScriptControl.h"

#include "battle/BattleHooks.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "shell/Log.h"

// unitGroup holds bare pointers to groups that groupList owns, so the two must be emptied
// together.
void DefenceScriptControl::init() {
  groupList.clear();
  unitGroup.clear();
  errors.clear();
  dueCards.clear();
}

bool DefenceScriptControl::parse(std::string_view script) {
  init();
  if (script.empty()) return true;
  int lineNo = 0;
  std::size_t start = 0;
  // The text after the last line break counts as a line even when empty: with one letter and a
  // break, size 2, start 2 still runs once.
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    ++lineNo;
    auto group = std::make_unique<GenGroup>(script.substr(start, end - start));
    if (const auto& fault = group->parseError()) {
      ScriptError e = *fault;
      e.line = lineNo;
      Log::e("DefenceScriptControl: spawn script " + e.describe());
      errors.push_back(std::move(e));
    } else {
      groupList.push_back(std::move(group));
    }
    start = end + 1;
  }
  // A group hands out at most one card a check.
  dueCards.reserve(groupList.size());
  return errors.empty();
}

bool DefenceScriptControl::prepare(const std::function<void()>& done) {
  const bool ok = parse(InterDefence::map ? std::string_view(InterDefence::map->genScript)
                                          : std::string_view());
  // When done is not called, the caller must release its own lock, as leaveOnBadScript does.
  if (ok && done) done();
  return ok;
}

bool DefenceScriptControl::prepareInfinite(const std::function<void()>& done) {
  // A test map with a script of its own (card ids) plays it; the infinite
  // tables (scripts by id) are the server's.
  if (InterDefence::isTestMode && InterDefence::map && InterDefence::map->isTest &&
      !InterDefence::map->genScript.empty())
    return prepare(done);
  const auto& source = BattleHooks::get().infiniteGenScript;
  const int id = InterDefence::map ? InterDefence::map->infGenScriptId : 0;
  std::optional<std::string> script = source ? source(id) : std::nullopt;
  if (!script) {
    init();
    Log::e("DefenceScriptControl: no infinite spawn script " + std::to_string(id));
    return false;
  }
  const bool ok = parse(*script);
  if (ok && done) done();
  return ok;
}

int DefenceScriptControl::getGroupGenCountById(int groupId) {
  for (auto it = groupList.rbegin(); it != groupList.rend(); ++it)
    if ((*it)->groupId == groupId) return (*it)->genCount;
  return -1;
}

const std::vector<DefenceCard>& DefenceScriptControl::check(float now) {
  using Trigger = GenGroup::TriggerType;
  std::vector<DefenceCard>& cards = dueCards;
  cards.clear();
  for (const auto& owned : groupList) {
    GenGroup& g = *owned;
    float hpPercent = 100;
    if (g.firstValueDic.count(Trigger::Hp))
      hpPercent = static_cast<float>(enemyCastlePercent ? enemyCastlePercent() : 100);
    const bool holds = g.checkActiveCond(Trigger::Time, now) ||
                       g.checkActiveCond(Trigger::Hp, hpPercent) ||
                       g.checkActiveCond(Trigger::GroupCond, 0);
    if (g.isActive) {
      // A group closed here stays shut until the next check, while one opened below can hand out a
      // card at once. An entryStock of -1 never blocks a group; 0 does.
      if (g.curNum >= g.maxNum || g.entryStock == 0 || !holds) g.setDeactive();
    } else if (holds && (g.entryStock == -1 || g.entryStock >= 1) && g.curNum < g.maxNum) {
      g.setActive(now);
    }
    if (!g.isActive) continue;
    if (auto card = g.getCard(now)) cards.push_back(std::move(*card));
  }
  return cards;
}

void DefenceScriptControl::reset() {
  init();
}
