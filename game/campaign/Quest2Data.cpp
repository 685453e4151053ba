/*
 * Keeps the quest master rows and the player's quests, and derives from them the claimable counts,
 * the current main quest and the requests to have "reach" quests checked. Incoming quests are
 * stored first, then tested against live game values, then considered as main quest, and last the
 * listeners are told. QuestReach supplies the live values from the player, the card store and the
 * functions in reachSources. All state is static and shared, and hooks called on the way may
 * change it, so the edit counter and the request tickets exist to notice that.
 */
#include "campaign/Quest2Data.h"

#include <algorithm>
#include <set>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Console.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "title/GameServer.h"

// One row per group, the first that arrived, for callers that need only the group's own data.
Quest2Data::Map<int, Quest2Data::Ptr<Quest2Model>> Quest2Data::modelDict;
// Group id, then quest idx, to the master row.
Quest2Data::Map<int, Quest2Data::Map<int, Quest2Data::Ptr<Quest2Model>>> Quest2Data::model2Dict;
// The player's quests by qcode. Code that changes this map also raises storeEdits, which
// setQuest2List depends on.
Quest2Data::Map<int, Quest2Data::Ptr<Quest2>> Quest2Data::quest2Dict;
Quest2Data::Map<int, Quest2Data::Ptr<Bean>> Quest2Data::scriptDic;
Quest2Data::List<AchievementModel> Quest2Data::listAchievementModel;
Quest2Data::Ptr<PlayerQuest2> Quest2Data::playerQuest2;
engine::CallbackList<> Quest2Data::onQuest2Updater;
std::function<void()> Quest2Data::onLevelupUpdater;
bool Quest2Data::firstQuestChk = false;
int Quest2Data::remainNormal = 0;
int Quest2Data::remainDaily = 0;
int Quest2Data::remainRepeat = 0;
int Quest2Data::remainWeekly = 0;
bool Quest2Data::doTutoIng = false;
bool Quest2Data::stateTutoPopup = false;
std::function<void()> Quest2Data::tutoCloseCallback;
std::function<void()> Quest2Data::tutoDoChkComplete;
std::function<void()> Quest2Data::attendanceOpen;
std::function<void()> Quest2Data::chkCntQuestCallback;
bool Quest2Data::scriptOn = false;
std::function<void()> Quest2Data::mainPageCallback;
std::function<void()> Quest2Data::mainPageShowChar;
int Quest2Data::mainQuestGroupId = 0;
// Raised at each change of quest2Dict. Only differences between two readings matter, so it is
// never set back.
std::uint64_t Quest2Data::storeEdits = 0;
int Quest2Data::mainQuestQcode = 0;
std::function<void()> Quest2Data::onTutoNextAfterEffect;
std::function<void()> Quest2Data::onTutoLastAfterEffect;
Quest2Data::Hooks Quest2Data::hooks;
QuestReachSources Quest2Data::reachSources;
// Quests whose check has been requested and not yet settled, by qcode, with the ticket of that
// request. A quest listed here is not requested again.
std::map<int, std::uint64_t> Quest2Data::reachPending;
// Not cleared by reset, so a ticket from before a reset cannot equal one given out after it. The
// first ticket is 1, which leaves 0 free to mean none.
std::uint64_t Quest2Data::lastReachTicket = 0;

namespace {

// Without a player this reads 0, the same as a player still in the tutorial, so clear notices stay
// silent.
int playerTutorial() {
  auto p = PlayerData::get();
  return p ? p->tutorial : 0;
}

// Live values whose source may have no record: none means "no record".
std::optional<int> sourcedValue(const Quest2& q) {
  const QuestReachSources& s = Quest2Data::reachSources;
  const std::string& c = q.cond;
  if (c == "reach_quest2_count" || c == "reach_weekly_quest2_count") {
    if (!Quest2Data::playerQuest2) return std::nullopt;
    return c == "reach_quest2_count" ? Quest2Data::playerQuest2->daily_count
                                     : Quest2Data::playerQuest2->weekly_count;
  }
  if (c == "reach_tower_level" || c == "reach_tower_clear") {
    // A source that is not connected is treated like one without a record.
    auto t = s.towerRecord ? s.towerRecord() : std::nullopt;
    if (!t) return std::nullopt;
    return c == "reach_tower_level" ? t->last_seq : t->clear;
  }
  if (c == "reach_infinite_floor" || c == "reach_minecave_win" || c == "reach_lvupcave_win") {
    auto i = s.infiniteRecord ? s.infiniteRecord() : std::nullopt;
    if (!i) return std::nullopt;
    // Only the last three digits of the level-up sequence count: 3012 gives 12. The other two
    // conditions use last_seq whole.
    return c == "reach_lvupcave_win" ? i->last_lvup_seq % 1000 : i->last_seq;
  }
  if (c == "reach_war_bestgrade") return s.warBestGrade ? s.warBestGrade() : std::nullopt;
  if (c == "reach_guild_level") return s.guildLevel ? s.guildLevel() : std::nullopt;
  if (c == "reach_smith_lv") {
    if (!s.smithLevel) return std::nullopt;
    return s.smithLevel(Value::getValueInt("ValueBasicSmith"));
  }
  // Reached only by a name that isSourced lists and no branch above handles. The two lists have to
  // be kept in step, or a new condition would read as a real value of 0.
  return 0;
}

// Separates the conditions that can lack a record from the rest. Both liveValue and holds ask this
// first, and they treat a missing record differently.
bool isSourced(const std::string& c) {
  static const std::set<std::string, std::less<>> names {
    "reach_quest2_count", "reach_weekly_quest2_count", "reach_tower_level",
    "reach_tower_clear",  "reach_infinite_floor",      "reach_minecave_win",
    "reach_lvupcave_win", "reach_war_bestgrade",       "reach_guild_level",
    "reach_smith_lv"
  };
  return names.contains(c);
}

bool puzzleComplete(int id) {
  const auto& s = Quest2Data::reachSources;
  return s.puzzleComplete && s.puzzleComplete(id);
}

}  // namespace

namespace QuestReach {

// Gives the progress number for a quest's condition, without capping it. Sources that are not
// connected and conditions it does not know give 0, so a 0 alone does not tell whether the
// condition is supported; holds makes that distinction itself.
int liveValue(const Quest2& q) {
  const QuestReachSources& s = Quest2Data::reachSources;
  const std::string& c = q.cond;
  if (isSourced(c)) return sourcedValue(q).value_or(0);
  if (c == "reach_player_level") {
    auto p = PlayerData::get();
    return p ? p->level : 0;
  }
  if (c == "reach_puzzle_count") {
    // With a puzzle id in value1 the answer is 1 or 0 for that puzzle; without one it is a count
    // over puzzles.
    if (q.value1 >= 1) return s.puzzleNewChk && s.puzzleNewChk(q.value1) ? 1 : 0;
    return s.puzzleNewCount ? s.puzzleNewCount() : 0;
  }
  if (c == "reach_puzzle_complete") return puzzleComplete(q.value1) ? 1 : 0;
  if (c == "reach_shop_level") return s.shopLevel ? s.shopLevel(q.value1) : 0;
  // Card conditions count owned cards only (the card store's counters).
  if (c == "reach_card_level") return CardData::getSelectGradeLevel(q.value1, q.value2);
  if (c == "reach_card_level_max") return CardData::getSelectGradeMaxLevel(q.value1);
  if (c == "reach_card_relation") return CardData::getSelectRelationLevel(q.value2);
  if (c == "reach_relation_count") return CardData::getTotalRelationLevelUp();
  if (c == "reach_card_relation_max") return CardData::getSelectRelationLevelMax();
  if (c == "reach_card_reinforce") return CardData::getSelectGradeReinforce(q.value1, q.value2);
  if (c == "reach_card_reinforce_max") return CardData::getSelectGradeMaxReinforce(q.value1);
  if (c == "reach_collection_count") return s.collectionRewardCount ? s.collectionRewardCount() : 0;
  if (c == "reach_deploy") return s.largestDeckSize ? s.largestDeckSize() : 0;
  if (c == "reach_research_level" || c == "reach_research" || c == "reach_research_level_max" ||
      c == "reach_research_level_by_id") {
    const auto list = s.researches ? s.researches() : std::vector<QuestReachSources::Research> {};
    int n = 0;
    // One loop serves four conditions. For levels 3, 5 and 5 with value1 at 5,
    // "reach_research_level" gives 2 and "reach_research" gives the sum, 13. The last branch looks
    // for a single id and leaves at the match with 1 or 0; an id not in the list ends with n still
    // 0.
    for (const auto& r : list) {
      if (c == "reach_research_level")
        n += r.level >= q.value1 ? 1 : 0;
      else if (c == "reach_research")
        n += r.level;
      else if (c == "reach_research_level_max")
        n += r.level >= r.maxLevel ? 1 : 0;
      else if (r.id == q.value1)
        return r.level >= q.value2 ? 1 : 0;
    }
    return n;
  }
  return 0;
}

// Decides whether a quest's condition is met, as the gate before chkReachQuest2 sends a request.
// Most conditions compare the live value with max_count; the early returns are those where that
// comparison would not fit.
bool holds(const Quest2& q) {
  const std::string& c = q.cond;
  if (c == "reach_playtime") return true;
  if (c == "reach_war_bestsweep") return false;
  if (isSourced(c)) {
    auto v = sourcedValue(q);
    // A missing record never holds, even for a max_count of 0. Going through liveValue would turn
    // it into 0 and let such a quest pass.
    return v && *v >= q.max_count;
  }
  // For a named puzzle the test is completion, whereas liveValue asks puzzleNewChk for the same
  // quest, so shown progress and this result can differ.
  if (c == "reach_puzzle_count" && q.value1 > 0) return puzzleComplete(q.value1);
  if (c == "reach_puzzle_complete") return puzzleComplete(q.value1);
  // The live value is already the verdict here, 1 or 0, and value2 held the level wanted, so
  // max_count plays no part.
  if (c == "reach_research_level_by_id") return liveValue(q) > 0;
  static const std::set<std::string, std::less<>> known {
    "reach_player_level",       "reach_puzzle_count",      "reach_shop_level",
    "reach_card_level",         "reach_card_level_max",    "reach_card_relation",
    "reach_relation_count",     "reach_card_relation_max", "reach_card_reinforce",
    "reach_card_reinforce_max", "reach_collection_count",  "reach_deploy",
    "reach_research_level",     "reach_research",          "reach_research_level_max"
  };
  // An unknown condition has a live value of 0, which would meet a max_count of 0. A condition
  // added to liveValue has to be listed above too, or it never holds.
  if (!known.contains(c)) return false;
  return liveValue(q) >= q.max_count;
}

}  // namespace QuestReach

// --- Wiring ---

void Quest2Data::install() {
  // The field bindings are handed over as a callback, so they are made when GameData runs its
  // registrations and not during install.
  GameData::addRegistration("quests", [] {
    Quest2::init();
    Quest2Model::init();
    PlayerQuest2::init();
    AchievementModel::init();
  });
  TableDispatch::addSetter<Quest2Model>("quest2", "quest2Model_list", &Quest2Data::setModel);
  // Script rows have no type of their own here and stay plain Beans; their ids are read through a
  // hook.
  TableDispatch::setSetter("quest2", "scriptQuestModel_list",
                           [](const BeanList& rows) { setScriptQuestModel(rows); });
  TableDispatch::addSetter<AchievementModel>("quest2", "achievementModel_list",
                                             &Quest2Data::setAchievementModel);
  // A part that is no bean, or a bean of another type, is ignored and leaves the current record in
  // place.
  GameServer::setUserDataTaker("player_quest2", [](const ResponseData::Value& part) {
    if (auto* b = std::get_if<BeanPtr>(&part))
      if (auto rec = std::dynamic_pointer_cast<PlayerQuest2>(*b)) setPlayerQuest2(rec);
  });
  // The back key keeps the player on a feature page while its tutorial runs.
  GameView::backKeyHooks.relationTutorialStep = []() -> std::optional<int> {
    // No record gives an empty result, which the back key code can tell apart from step 0.
    return playerQuest2 ? std::optional<int>(playerQuest2->do_relation) : std::nullopt;
  };
  GameView::backKeyHooks.synthesisTutorialStep = []() -> std::optional<int> {
    return playerQuest2 ? std::optional<int>(playerQuest2->do_synthesis) : std::nullopt;
  };
}

// Returns the store to its starting state, including the hooks and reach sources, which have to be
// connected again afterwards. Registrations made by install are not undone here.
void Quest2Data::reset() {
  modelDict.clear();
  model2Dict.clear();
  quest2Dict.clear();
  // Raised rather than zeroed, so a setQuest2List that is still running notices that the store was
  // emptied under it.
  ++storeEdits;
  scriptDic.clear();
  listAchievementModel.clear();
  playerQuest2.reset();
  onQuest2Updater.clear();
  onLevelupUpdater = nullptr;
  firstQuestChk = false;
  remainNormal = remainDaily = remainRepeat = remainWeekly = 0;
  doTutoIng = stateTutoPopup = scriptOn = false;
  tutoCloseCallback = tutoDoChkComplete = attendanceOpen = chkCntQuestCallback = nullptr;
  mainPageCallback = mainPageShowChar = nullptr;
  mainQuestGroupId = mainQuestQcode = 0;
  onTutoNextAfterEffect = onTutoLastAfterEffect = nullptr;
  hooks = {};
  reachSources = {};
  reachPending.clear();
}

// --- Master data ---

void Quest2Data::setModel(const List<Quest2Model>& rows) {
  // A second login in one process must not keep the first one's rows.
  model2Dict.clear();
  modelDict.clear();
  firstQuestChk = false;
  for (const auto& row : rows) {
    if (!row) continue;
    // Groups are created on first use, so rows of one group need not arrive together.
    model2Dict[row->group_id].set(row->idx, row);
    // The first row to arrive represents the group, whatever its idx.
    if (!modelDict.contains(row->group_id)) modelDict.set(row->group_id, row);
  }
}

void Quest2Data::setScriptQuestModel(const List<Bean>& rows) {
  scriptDic.clear();
  // Without the reader no row can be given an id, and the rows are not kept for later, so the hook
  // has to be in place before the table arrives.
  if (!hooks.scriptId) {
    if (!rows.empty()) engine::Console::warning("quest scripts arrived with no script reader");
    return;
  }
  for (const auto& row : rows) {
    if (!row) continue;
    auto id = hooks.scriptId(*row);
    if (!id) continue;
    // Runs before the row is stored, so a lookup by id finds only prepared rows.
    if (hooks.prepareScript) hooks.prepareScript(*row);
    scriptDic.set(*id, row);
  }
}

void Quest2Data::setAchievementModel(const List<AchievementModel>& rows) {
  listAchievementModel.clear();
  // Null rows are dropped here, which lets getAchievementModelByRatio read each entry without a
  // test.
  for (const auto& row : rows)
    if (row) listAchievementModel.push_back(row);
}

Quest2Data::Ptr<Quest2Model> Quest2Data::getModel2(int groupId, int idx) {
  auto* group = model2Dict.get(groupId);
  if (!group) return nullptr;
  auto* row = group->get(idx);
  return row ? *row : nullptr;
}

Quest2Data::Ptr<Quest2Model> Quest2Data::getModelOne(int groupId) {
  auto* row = modelDict.get(groupId);
  return row ? *row : nullptr;
}

// An unknown group gives no list at all, not an empty one.
std::optional<Quest2Data::List<Quest2Model>> Quest2Data::getQuest2ModelList(int groupId) {
  auto* group = model2Dict.get(groupId);
  if (!group) return std::nullopt;
  return group->values();
}

int Quest2Data::getMainQuestGroupCount() {
  int n = 0;
  for (const auto& [groupId, group] : model2Dict) {
    // The group's type is read from its quest with idx 1; a group without that row is not counted.
    auto* first = group.get(1);
    if (first && *first && (*first)->group_type == "main") ++n;
  }
  return n;
}

Quest2Data::Ptr<Bean> Quest2Data::getScriptQuestModel(int id) {
  auto* row = scriptDic.get(id);
  return row ? *row : nullptr;
}

Quest2Data::Ptr<AchievementModel> Quest2Data::getAchievementModelByRatio(float ratio) {
  for (const auto& row : listAchievementModel)
    if (row->ratio >= ratio) return row;
  return nullptr;
}

// --- Player state ---

void Quest2Data::setPlayerQuest2(Ptr<PlayerQuest2> record) {
  // Stored before the update, so listeners that read playerQuest2 see the new record.
  playerQuest2 = std::move(record);
  onQuestChangeUpdate();
}

// Takes a batch of quests. isFirst replaces the whole store and forgets open requests; otherwise
// the quests are merged by qcode. The main quest is cleared in both cases, and without a list the
// function ends there and tells no listener.
void Quest2Data::setQuest2List(const std::optional<List<Quest2>>& list, bool isFirst) {
  mainQuestGroupId = 0;
  mainQuestQcode = 0;
  if (isFirst) {
    quest2Dict.clear();
    ++storeEdits;
    reachPending.clear();
  }
  if (!list) return;
  // Whether group 2 is finished is judged against the store as it stands at
  // each quest, so it is counted once and kept up to date quest by quest; a
  // hook that changes the store on the way makes it counted again.
  int groupTwo = countGroupTwoFinished();
  for (const auto& quest : *list) {
    if (!quest) continue;
    const std::uint64_t edits = storeEdits;
    const bool replacedFinished = storeQuest(quest);
    chkReachQuest2(*quest);
    // storeQuest raises the counter exactly once. A larger step means a notice or check hook
    // changed the store meanwhile, and the running count can no longer be trusted.
    if (storeEdits == edits + 1)
      groupTwo += (finishesGroupTwo(*quest) ? 1 : 0) - (replacedFinished ? 1 : 0);
    else
      groupTwo = countGroupTwoFinished();
    // Comes after the count is updated, so the quest that finishes group 2 already opens hero
    // quests for those after it. Later quests that qualify replace earlier ones.
    mainQuestStep(*quest, groupTwo > 0);
  }
  onQuestChangeUpdate();
}

// Same steps as the batch for a single quest, but the current main quest is kept unless this one
// takes its place. With update false the counts and listeners stay behind until the caller runs
// onQuestChangeUpdate.
void Quest2Data::setQuest2One(Ptr<Quest2> quest, bool update) {
  if (!quest) return;
  storeQuest(quest);
  chkReachQuest2(*quest);
  procMainQuest(*quest);
  if (update) onQuestChangeUpdate();
}

// Puts the quest under its qcode and tells whether it replaced a finished quest of group 2, which
// setQuest2List needs for its running count.
bool Quest2Data::storeQuest(const Ptr<Quest2>& quest) {
  bool replacedFinished = false;
  if (auto* held = quest2Dict.get(quest->qcode)) {
    // State and finish mark are read before the old quest is overwritten below; afterwards they
    // are gone.
    const int before = *held ? (*held)->state : 0;
    replacedFinished = *held && finishesGroupTwo(**held);
    *held = quest;
    ++storeEdits;
    // The notice is for the step from in progress to claimable, and only once the tutorial is
    // past. A quest that first arrives as claimable, as after a login, gives none.
    if (before == 1 && quest->state == 2 && playerTutorial() >= 1) showClearNotice(*quest);
  } else {
    quest2Dict.set(quest->qcode, quest);
    ++storeEdits;
  }
  return replacedFinished;
}

// Only the qcode of the argument is used. The current main quest and an open request for this
// qcode are left as they are.
void Quest2Data::delQuest2One(const Quest2& quest, bool update) {
  quest2Dict.erase(quest.qcode);
  ++storeEdits;
  if (update) onQuestChangeUpdate();
}

Quest2Data::Ptr<Quest2> Quest2Data::getQuest2(int qcode) {
  auto* q = quest2Dict.get(qcode);
  return q ? *q : nullptr;
}

// Searches the whole store, since the key is the qcode and not the group and idx.
Quest2Data::Ptr<Quest2> Quest2Data::getQuest2OneById(int groupId, int idx) {
  for (const auto& [code, q] : quest2Dict)
    if (q && q->group_id == groupId && q->idx == idx) return q;
  return nullptr;
}

// The result holds no null entries, which the callers below rely on.
Quest2Data::List<Quest2> Quest2Data::listOfType(const std::string& type) {
  List<Quest2> out;
  for (const auto& [code, q] : quest2Dict)
    if (q && q->type == type) out.push_back(q);
  return out;
}

Quest2Data::List<Quest2> Quest2Data::getQuestList(int kind) {
  switch (kind) {
    case 1:
      return listOfType("daily");
    case 2:
      return listOfType("repeat");
    case 3:
      return listOfType("normal");
    default:
      return {};
  }
}

Quest2Data::List<Quest2> Quest2Data::getMainQuestList() {
  return listOfType("main");
}
Quest2Data::List<Quest2> Quest2Data::getWeeklyQuestList() {
  return listOfType("weekly");
}
Quest2Data::List<Quest2> Quest2Data::getHeroQuestList() {
  return listOfType("hero");
}
Quest2Data::List<Quest2> Quest2Data::getEventQuestList() {
  return listOfType("event");
}

Quest2Data::List<Quest2> Quest2Data::getEventQuestList(int groupId) {
  List<Quest2> out;
  for (const auto& q : listOfType("event"))
    if (q->group_id == groupId) out.push_back(q);
  return out;
}

void Quest2Data::checkReachQuest2List() {
  // A snapshot: a sender may answer at once and patch the store.
  for (const auto& q : quest2Dict.values())
    if (q) chkReachQuest2(*q);
  chkAndSetMainQuestAndCall();
}

// The one definition of a finished group 2 quest, shared by the count and the yes or no test so
// that they cannot drift apart.
bool Quest2Data::finishesGroupTwo(const Quest2& quest) {
  return quest.group_id == 2 && quest.state == 4;
}

int Quest2Data::countGroupTwoFinished() {
  int n = 0;
  for (const auto& [code, q] : quest2Dict)
    if (q && finishesGroupTwo(*q)) ++n;
  return n;
}

// Stops at the first match; the count above exists for the batch, which has to subtract as well as
// add.
bool Quest2Data::groupTwoFinished() {
  for (const auto& [code, q] : quest2Dict)
    if (q && finishesGroupTwo(*q)) return true;
  return false;
}

// Goes through the whole store without stopping, so the last open quest that qualifies becomes the
// main quest. If none does, the earlier choice stays.
void Quest2Data::chkAndSetMainQuest() {
  if (quest2Dict.empty()) return;
  const bool heroOpen = groupTwoFinished();
  for (const auto& [code, q] : quest2Dict) {
    if (!q || q->state == 4) continue;
    if (q->type == "tutorial" || (q->type == "hero" && heroOpen)) {
      mainQuestGroupId = q->group_id;
      mainQuestQcode = q->qcode;
    }
  }
}

void Quest2Data::procMainQuest(const Quest2& quest) {
  mainQuestStep(quest, groupTwoFinished());
}

// Applies the rule for one quest: tutorial quests qualify while unfinished, hero quests only once
// heroOpen is set. A quest that fails the test changes nothing, so this never clears the main
// quest.
void Quest2Data::mainQuestStep(const Quest2& quest, bool heroOpen) {
  if (quest.state == 4) return;
  if (quest.type != "tutorial" && quest.type != "hero") return;
  if (quest.type == "hero" && !heroOpen) return;
  mainQuestGroupId = quest.group_id;
  mainQuestQcode = quest.qcode;
}

// Requests a check for a "reach" quest still in progress whose condition holds. The tests before
// the hook keep repeated calls harmless: a quest already waiting is passed over until
// clearReachPending removes its mark.
void Quest2Data::chkReachQuest2(const Quest2& quest) {
  if (quest.state > 1 || quest.cond_type != "reach") return;
  if (reachPending.contains(quest.qcode)) return;
  if (!QuestReach::holds(quest)) return;
  if (!hooks.doChkReachQuest2) return;
  // Marked before the hook runs, because the hook may get its answer at once and clear the mark.
  // Marking afterwards would leave an entry that blocks further requests for this quest.
  reachPending[quest.qcode] = ++lastReachTicket;
  hooks.doChkReachQuest2(quest.qcode);
}

// The ticket of the open request, or 0 when there is none. A sender can keep it and pass it back
// to clearReachPending.
std::uint64_t Quest2Data::reachTicket(int qcode) {
  const auto mark = reachPending.find(qcode);
  return mark == reachPending.end() ? 0 : mark->second;
}

// Clears only the request the ticket belongs to. If request 7 was dropped and the quest sent again
// as 9, a late answer carrying 7 leaves the mark of 9 standing.
void Quest2Data::clearReachPending(int qcode, std::uint64_t ticket) {
  const auto mark = reachPending.find(qcode);
  if (mark != reachPending.end() && mark->second == ticket) reachPending.erase(mark);
}

void Quest2Data::showClearNotice(const Quest2& quest) {
  std::string title;
  std::string icon;
  // The wording follows the master row's group type, not the quest's own type. A type without a
  // branch, such as "tutorial", shows nothing.
  if (auto row = getModel2(quest.group_id, quest.idx)) {
    const std::string& t = row->group_type;
    if (t == "normal")
      title = "ID_POPUP_VOLATILE_QUEST_MSG_ACHIEVEMENT_CLEAR", icon = "quest_01";
    else if (t == "daily")
      title = "ID_POPUP_VOLATILE_QUEST_MSG_DAILY_CLEAR", icon = "quest_02";
    else if (t == "main")
      title = "ID_POPUP_VOLATILE_QUEST_MSG_MAIN_CLEAR", icon = "school";
    else if (t == "weekly")
      title = "ID_POPUP_VOLATILE_QUEST_MSG_WEEKLY_CLEAR", icon = "quest_02";
    else
      return;
  } else {
    // For quests the table lacks, group 4 stays silent and the others get the general title.
    if (quest.group_id == 4) return;
    title = "ID_POPUP_VOLATILE_QUEST_MSG_ETC_CLEAR";
    icon = "theother";
  }
  const std::string titleText = questText::localised(title);
  const std::string msg =
      quest.GetName() + " " + questText::localised("ID_POPUP_VOLATILE_QUEST_MSG_CLEAR_TEXT");
  // The hook replaces the standard notice; the two are not shown together.
  if (hooks.showClearNotice)
    hooks.showClearNotice(titleText, msg, icon);
  else
    GameView::showVolatileQuest(titleText, msg, icon);
}

// Recounts the claimable quests from the store instead of adjusting the old numbers, so it can be
// called after any change. Claimable quests of other types, such as "main", are not counted.
void Quest2Data::onQuestChangeUpdate() {
  remainNormal = remainDaily = remainRepeat = remainWeekly = 0;
  for (const auto& [code, q] : quest2Dict) {
    if (!q || q->state != 2) continue;
    if (q->type == "normal")
      ++remainNormal;
    else if (q->type == "daily")
      ++remainDaily;
    else if (q->type == "repeat")
      ++remainRepeat;
    else if (q->type == "weekly")
      ++remainWeekly;
  }
  // Runs after the counts are complete, so listeners read finished numbers.
  onQuest2Updater.invoke();
  if (mainPageCallback && mainQuestGroupId > 0) mainPageCallback();
}

void Quest2Data::onLevelupUpdate() {
  if (onLevelupUpdater) onLevelupUpdater();
}

// --- Tutorial tests ---

Quest2Data::Ptr<Quest2> Quest2Data::tutorialQuest(const char* valueKey) {
  // The tutorial tests apply only before the tutorial is past and while a main quest is chosen, so
  // they answer null until one of the main quest functions has run.
  if (playerTutorial() >= 1 || mainQuestQcode <= 0) return nullptr;
  auto q = getQuest2(mainQuestQcode);
  // Only the idx is compared with the configured value, not the group.
  if (!q || q->idx != Value::getValueInt(valueKey)) return nullptr;
  return q;
}

bool Quest2Data::IsCardLevelupTutorialQuest() {
  return tutorialQuest("ValueLevelupTutorialQuest2Index") != nullptr;
}
// Uses the same index as IsCardLevelupTutorialQuest, so the two agree; this one hands back the
// quest itself.
Quest2Data::Ptr<Quest2> Quest2Data::getDeployCardQuest() {
  return tutorialQuest("ValueLevelupTutorialQuest2Index");
}
bool Quest2Data::IsSkillDeployTutorialQuest() {
  return tutorialQuest("ValueSkillDeployTutorialQuest2Index") != nullptr;
}
Quest2Data::Ptr<Quest2> Quest2Data::getDeploySkillQuest() {
  return tutorialQuest("ValueSkillDeployTutorialQuest2Index");
}
bool Quest2Data::IsCardGradeupTutorialQuest() {
  return tutorialQuest("ValueGradeupTutorialQuest2Index") != nullptr;
}

// --- Quest parameter ---

std::string Quest2Data::makeReqQuest2(const std::string& cond1, const std::string& cond2,
                                      const std::string& cond3, const std::string& cond4,
                                      const std::string& cond5) {
  return makeReqQuest2New({ cond1, cond2, cond3, cond4, cond5 });
}

// Builds the comma-separated qcodes of the quests matching one of the conditions, such as "12,31",
// or an empty text if none does. A quest appears once even if conds repeats a name.
std::string Quest2Data::makeReqQuest2New(const std::vector<std::string>& conds) {
  std::string out;
  for (const auto& [code, q] : quest2Dict) {
    // Quests have to be in progress, except "achieve" ones, which are included in any state.
    if (!q || (q->state != 1 && q->cond_type != "achieve")) continue;
    if (std::find(conds.begin(), conds.end(), q->cond) == conds.end()) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(q->qcode);
  }
  return out;
}
