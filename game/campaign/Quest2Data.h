#pragma once
// The quest store: one process-wide state filled from the master data at
// login and patched by the answers of almost every action. Every change of
// the player's quests passes through it: it raises the clear notice, checks
// "reach" quests locally (asking the server to confirm them), picks the main
// quest and tells its listeners.
//
// The store holds the callback slots and flags through which the home page,
// the tutorial screens and the daily and weekly popups reach each other; it
// calls only mainPageCallback itself.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/Quest2.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"

// Where the live values of "reach" conditions come from. Sources of the
// subsystems that own them (tower, infinite dungeon, PvP, guild, shop,
// smith, research, puzzles, decks) are slots their owners fill; an empty
// slot reads as "no record".
struct QuestReachSources {
  struct Tower {
    int last_seq { 0 };
    int clear { 0 };
  };
  struct Infinite {
    int last_seq { 0 };
    int last_lvup_seq { 0 };
  };
  struct Research {
    int id { 0 };
    int level { 0 };
    int maxLevel { 0 };
  };
  std::function<std::optional<Tower>()> towerRecord;
  std::function<std::optional<Infinite>()> infiniteRecord;
  std::function<std::optional<int>()> warBestGrade;
  // None outside a guild or while the guild record is not loaded.
  std::function<std::optional<int>()> guildLevel;
  // 0 for a shop the player does not have.
  std::function<int(int shopId)> shopLevel;
  std::function<std::optional<int>(int smithId)> smithLevel;
  std::function<std::vector<Research>()> researches;
  // Puzzles whose player record has new_chk above 0.
  std::function<int()> puzzleNewCount;
  std::function<bool(int puzzleId)> puzzleNewChk;
  std::function<bool(int puzzleId)> puzzleComplete;
  // Card collections whose player record has chk_reward above 0.
  std::function<int()> collectionRewardCount;
  // The largest number of cards in any of the player's decks.
  std::function<int()> largestDeckSize;
};

namespace QuestReach {
// The live value of the quest's condition (0 for a condition not known).
int liveValue(const Quest2& quest);
// Whether the local check holds (false when its source has no record).
bool holds(const Quest2& quest);
}  // namespace QuestReach

class Quest2Data {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;

  static Map<int, Ptr<Quest2Model>> modelDict;
  static Map<int, Map<int, Ptr<Quest2Model>>> model2Dict;
  static Map<int, Ptr<Quest2>> quest2Dict;
  // Quest scripts belong to the story subsystem; filed here by id as the
  // decoded records it registers.
  static Map<int, Ptr<Bean>> scriptDic;
  static List<AchievementModel> listAchievementModel;
  static Ptr<PlayerQuest2> playerQuest2;
  static engine::CallbackList<> onQuest2Updater;
  static std::function<void()> onLevelupUpdater;
  static bool firstQuestChk;
  static int remainNormal;
  static int remainDaily;
  static int remainRepeat;
  static int remainWeekly;
  static bool doTutoIng;
  static bool stateTutoPopup;
  static std::function<void()> tutoCloseCallback;
  static std::function<void()> tutoDoChkComplete;
  static std::function<void()> attendanceOpen;
  static std::function<void()> chkCntQuestCallback;
  static bool scriptOn;
  static std::function<void()> mainPageCallback;
  static std::function<void()> mainPageShowChar;
  static int mainQuestGroupId;
  static int mainQuestQcode;
  static std::function<void()> onTutoNextAfterEffect;
  static std::function<void()> onTutoLastAfterEffect;

  // Slots other subsystems fill.
  struct Hooks {
    // The quest actions' "quest2/checkReady" sender.
    std::function<void(int qcode)> doChkReachQuest2;
    // The quest toast (GameView::showVolatileQuest by default).
    std::function<void(const std::string& title, const std::string& msg, const std::string& icon)>
        showClearNotice;
    // The script id of a decoded quest script record (story subsystem).
    std::function<std::optional<int>(const Bean&)> scriptId;
    // Prepares a script's messages (ScriptQuestModel::procMsg).
    std::function<void(Bean&)> prepareScript;
  };
  static Hooks hooks;
  static QuestReachSources reachSources;

  // Records, table setters and login takers.
  static void install();
  // Empties every field and slot (tests).
  static void reset();

  // Master data.
  static void setModel(const List<Quest2Model>& rows);
  static void setScriptQuestModel(const List<Bean>& rows);
  static void setAchievementModel(const List<AchievementModel>& rows);
  static Ptr<Quest2Model> getModel2(int groupId, int idx);
  static Ptr<Quest2Model> getModelOne(int groupId);
  static std::optional<List<Quest2Model>> getQuest2ModelList(int groupId);
  static int getMainQuestGroupCount();
  static Ptr<Bean> getScriptQuestModel(int id);
  static Ptr<AchievementModel> getAchievementModelByRatio(float ratio);

  // Player state.
  static void setPlayerQuest2(Ptr<PlayerQuest2> record);
  static void setQuest2List(const std::optional<List<Quest2>>& list, bool isFirst);
  static void setQuest2One(Ptr<Quest2> quest, bool update);
  static void delQuest2One(const Quest2& quest, bool update);
  static Ptr<Quest2> getQuest2(int qcode);
  static Ptr<Quest2> getQuest2OneById(int groupId, int idx);
  static List<Quest2> getQuestList(int kind);
  static List<Quest2> getMainQuestList();
  static List<Quest2> getWeeklyQuestList();
  static List<Quest2> getHeroQuestList();
  static List<Quest2> getEventQuestList(int groupId);
  static List<Quest2> getEventQuestList();
  static void checkReachQuest2List();
  static void chkAndSetMainQuest();
  static void chkAndSetMainQuestAndCall() { chkAndSetMainQuest(); }
  static void onQuestChangeUpdate();
  static void onLevelupUpdate();

  // A "reach" quest sent for confirmation is not sent again until its
  // answer or error clears the mark (the quest actions call this) or a full
  // list load clears every mark. Each send marks the quest with a ticket of
  // its own, and an answer clears only the mark of its own send: after a
  // list load re-sent the quest, the earlier answer leaves the new mark, so
  // two confirmations out at once cannot keep each other going.
  static bool isReachPending(int qcode) { return reachPending.contains(qcode); }
  // The ticket of the quest's confirmation now out; 0: none.
  static std::uint64_t reachTicket(int qcode);
  static void clearReachPending(int qcode, std::uint64_t ticket);

  // Tutorial tests of the first-run card screens.
  static bool IsCardLevelupTutorialQuest();
  static Ptr<Quest2> getDeployCardQuest();
  static bool IsSkillDeployTutorialQuest();
  static Ptr<Quest2> getDeploySkillQuest();
  static bool IsCardGradeupTutorialQuest();

  // The quest parameter of an action: the qcodes, in store order, of quests
  // in state 1 (any state for "achieve") whose cond is one of the names.
  static std::string makeReqQuest2(const std::string& cond1, const std::string& cond2,
                                   const std::string& cond3, const std::string& cond4,
                                   const std::string& cond5);
  static std::string makeReqQuest2New(const std::vector<std::string>& conds);

  static void chkReachQuest2(const Quest2& quest);
  static void procMainQuest(const Quest2& quest);

private:
  static std::map<int, std::uint64_t> reachPending;
  static std::uint64_t lastReachTicket;
  static void showClearNotice(const Quest2& quest);
  static bool groupTwoFinished();
  static bool finishesGroupTwo(const Quest2& quest);
  static int countGroupTwoFinished();
  static void mainQuestStep(const Quest2& quest, bool heroOpen);
  // Puts the quest in the store (with the clear notice when it turns
  // cleared); true when the quest it replaced counted as finishing group 2.
  static bool storeQuest(const Ptr<Quest2>& quest);
  // Counts changes to the store's membership, so a patch can tell whether a
  // hook changed the store under it.
  static std::uint64_t storeEdits;
  static Ptr<Quest2> tutorialQuest(const char* valueKey);
  static List<Quest2> listOfType(const std::string& type);
};
