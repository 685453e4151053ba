#pragma once
// Every request of the quest area "quest2" and what its answer does: the
// quest list load, the confirmation of a "reach" quest the client found met,
// the claims (a quest, a group, an event group, a main group, the daily and
// weekly point rewards) and the weekly refresh. A claim's answer goes
// through the reward handler, which patches the stores, gathers what was
// granted, opens the popups that show it and decides when the caller's
// completion callback runs: at once when nothing was granted, else when the
// reward display ends (onAfterQuestUpdate). Static, main thread only.
//
// One completion slot per kind of request; a later request of the kind
// replaces a waiting callback. A slot is taken (and emptied) before its
// callback runs, so a callback may make a new request of the same kind.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "protocol/Bean.h"
#include "protocol/Response.h"

class Quest2;
class RewardItem;

class QuestLogic2 {
public:
  using Callback = std::function<void()>;
  using RewardList = std::vector<std::shared_ptr<RewardItem>>;
  using QuestList = std::vector<std::shared_ptr<Quest2>>;

  // Stores of later subsystems that a quest answer patches. Equipment,
  // materials, gifts and lottery points go through the take slots of
  // RewardHooks, which their owners fill once for every granting answer.
  struct Hooks {
    // lobby: FuneventData::setFunevent for the weekly refresh's "funevent".
    // Empty: the record is not decoded further.
    std::function<void(const BeanPtr&)> setFunevent;
  };
  static Hooks hooks;

  static int sendQuestGroupId;
  static int sendQuestIdx;
  static int sendQuestCode;
  static Callback ccompleteCallback;
  static Callback ccompleteCallback2;
  static Callback mainQuestCallback;
  static Callback dailyRewardCallback;
  static Callback monthlyRewardCallback;
  static std::optional<RewardList> rewardChkList;
  static bool chkUpdate;

  // Fills the quest store's confirmation sender, the battle's and the
  // reward screens' slots and registers the quest screens' components.
  static void install();
  // Empties every slot and field (tests).
  static void reset();

  // --- Requests ---
  static void doChkReachQuest2(int qcode);
  static void doCompleteQuest2(const std::shared_ptr<Quest2>& quest, Callback callback);
  static void doCompleteQuestGroup2(const std::shared_ptr<Quest2>& quest, Callback callback);
  static void doCompleteQuestGroup2Event(const std::shared_ptr<Quest2>& quest, Callback callback);
  static void doMainQuestComplete(int groupId, Callback callback);
  static void getDailyReward(int rewardId, Callback callback);
  static void getWeeklyReward(int rewardId, Callback callback);
  // onFailed runs when the answer is an error, so a caller holding a lock
  // for the reload can release it.
  static void doGetQuest2List(Callback callback, Callback onFailed = {});
  static void doGetQuest2ListOnly();
  static void doRefreshWeeklyQuest(Callback callback);

  // --- Answers ---
  static void loadedChkReachQuest2(Response& res, int qcode, std::uint64_t ticket);
  static void loadedChkComplete2(Response& res);
  static void loadedMainQuestComplete(Response& res);
  static void loadedGetDailyReward(Response& res);
  static void loadedGetMonthReward(Response& res);
  static void loadedGroupChkComplete2(Response& res);
  static void loadedGroupChkComplete2Event(Response& res);
  static void loadedQuestList2(Response& res, const Callback& onFailed);
  static void loadedQuestList2Only(Response& res);
  static void loadedRefreshWeeklyQuest(Response& res);

  // --- The end of a reward display ---
  static void onAfterQuestUpdate();
  static void onAfterItemEffect();

  // --- Order of the quest screens ---
  static int compareQuestView(const Quest2& quest);
  static void sortQuestView(QuestList& list, bool descending);

  static void procRewardManager(const ResponseData& data);
  static void procRewardManagerEvent(const ResponseData& data);

private:
  struct Grant;
  static void takePlayer(const ResponseData& data, Grant& g, bool eventFields);
  static void takeCards(const ResponseData& data, Grant& g, bool duplicates);
  static void takeOtherStores(const ResponseData& data, Grant& g, bool eventFields);
  static void takeMaterialsAndPieces(const ResponseData& data, Grant& g);
  static void display(const ResponseData& data, Grant& g);
  static void showRewardToasts(const ResponseData& data);
  static void storePlayerQuest2(const ResponseData& data);
  static void storeQuestList(const ResponseData& data, bool isFirst);
};
