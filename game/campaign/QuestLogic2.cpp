/*
 * Sends quest claims and list loads, then turns their answers into store changes, reward lists and
 * popups. A request parks its callback in a static slot; its answer handler checks for errors,
 * updates the stores and passes any rewards to a reward handler. When rewards are on screen or a
 * level-up effect plays, the quest-change notice and the claim's callback wait until
 * onAfterQuestUpdate or onAfterItemEffect reports the end. Claims, list loads and the weekly
 * refresh share ccompleteCallback, so a later request replaces a callback still waiting there.
 */
#include "campaign/QuestLogic2.h"

#include <algorithm>
#include <any>
#include <climits>
#include <string>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle/requests/InterDefence.h"
#include "campaign/AchievementPopup.h"
#include "campaign/AchievementSlot.h"
#include "campaign/DailyQuestPopup.h"
#include "campaign/DailyQuestSlot.h"
#include "campaign/MainQuestPopup.h"
#include "campaign/MainQuestSlot.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestListItem.h"
#include "campaign/QuestPopup.h"
#include "campaign/QuestRewardItem.h"
#include "campaign/WeeklyQuestPopup.h"
#include "campaign/WeeklyQuestSlot.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "cards/GradeModel.h"
#include "growth/ResearchData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardGrants.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

QuestLogic2::Hooks QuestLogic2::hooks;
int QuestLogic2::sendQuestGroupId = 0;
int QuestLogic2::sendQuestIdx = 0;
// The claimed quest's code, kept from the request so that the reward handler can find the quest in
// the store; 0 when no claim is noted.
int QuestLogic2::sendQuestCode = 0;
QuestLogic2::Callback QuestLogic2::ccompleteCallback;
QuestLogic2::Callback QuestLogic2::ccompleteCallback2;
QuestLogic2::Callback QuestLogic2::mainQuestCallback;
QuestLogic2::Callback QuestLogic2::dailyRewardCallback;
QuestLogic2::Callback QuestLogic2::monthlyRewardCallback;
// The rewards of the last claim. After a level-up they wait here until onAfterItemEffect shows
// them.
std::optional<QuestLogic2::RewardList> QuestLogic2::rewardChkList;
// True while a reward display still owes the quest-change notice and the callback;
// onAfterQuestUpdate settles the debt once.
bool QuestLogic2::chkUpdate = false;

// The working values of one reward handler call.
struct QuestLogic2::Grant {
  // The items gather in the order the take methods run, which is the order the popups receive
  // them. hadCards tells that the answer had a card list, even an empty one; lastCard is the last
  // non-null card in it.
  RewardList items;
  std::shared_ptr<Card> lastCard;
  bool hadCards { false };
};

namespace {

using Callback = QuestLogic2::Callback;

// Empties the slot first, so what the callback requests keeps its own slot.
void runOnce(Callback& slot) {
  Callback callback = std::exchange(slot, nullptr);
  if (callback) callback();
}

// A claim's callback may be handed to the "reward" popup and also wait in
// ccompleteCallback; both copies share one cell, so whichever ends first
// runs it and the other finds it spent.
Callback once(Callback callback) {
  // An empty callback stays empty instead of being wrapped, so later tests for a callback still
  // work.
  if (!callback) return nullptr;
  auto cell = std::make_shared<Callback>(std::move(callback));
  return [cell] { runOnce(*cell); };
}

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

using RewardGrants::add;

int playerLevel() {
  auto p = PlayerData::get();
  return p ? p->level : 0;
}

// With the loading overlay, lowered first thing in the answer.
void sendWithOverlay(const char* action, std::string param, Response::Callback handler) {
  // A handler passed here has to begin with failedWithPopup, which lowers the overlay; otherwise
  // the overlay stays up.
  Comm::request(action, std::move(param), std::move(handler));
  GameView::addLoading();
}

bool failedWithPopup(Response& res) {
  // Runs before the error test, so the overlay goes down on success and on failure alike.
  GameView::removeLoading();
  return GameData::chkErrorMsg(res);
}

// For requests sent without the loading overlay, so there is none to lower.
bool failedSilently(Response& res) {
  return GameData::chkErrorMsg(res, std::nullopt, false);
}

void openRewardList(const QuestLogic2::RewardList& list, const Callback& callback) {
  // Without a callback the second argument is an empty any, not an any that holds an empty
  // function.
  GameView::loadPopupSimple("reward",
                            GameView::Args { list, callback ? std::any(callback) : std::any() });
}

bool isArmyCard(const Card& card) {
  auto model = card.model();
  return model && model->getType() == static_cast<int>(CardType::army);
}

}  // namespace

void QuestLogic2::install() {
  // Joins both ends: the store sends its "reach" confirmations through this hook, and the reward
  // screens report their end through the next one, which lets a claim finish its notice and
  // callback.
  Quest2Data::hooks.doChkReachQuest2 = &QuestLogic2::doChkReachQuest2;
  RewardScreenHooks::get().onAfterQuestUpdate = &QuestLogic2::onAfterQuestUpdate;
  QuestRewardItem::registerType();
  QuestListItem::registerType();
  QuestPopup::registerType();
  MainQuestSlot::registerType();
  MainQuestPopup::registerType();
  DailyQuestSlot::registerType();
  DailyQuestPopup::registerType();
  WeeklyQuestSlot::registerType();
  WeeklyQuestPopup::registerType();
  AchievementSlot::registerType();
  AchievementPopup::registerType();
}

void QuestLogic2::reset() {
  // Clears what this class and its widgets hold. The hooks that install put into Quest2Data and
  // RewardScreenHooks stay in place.
  hooks = {};
  QuestRewardItem::hooks = {};
  AchievementSlot::onRewardCallBack.clear();
  sendQuestGroupId = sendQuestIdx = sendQuestCode = 0;
  ccompleteCallback = ccompleteCallback2 = nullptr;
  mainQuestCallback = dailyRewardCallback = monthlyRewardCallback = nullptr;
  rewardChkList.reset();
  chkUpdate = false;
}

// --- Requests ---

void QuestLogic2::doChkReachQuest2(int qcode) {
  // The store marked the quest just before calling; the answer clears that
  // mark and no later one.
  Comm::request("quest2/checkReady", makeParam({ "qcode", qcode }),
                [qcode, ticket = Quest2Data::reachTicket(qcode)](Response& res) {
                  loadedChkReachQuest2(res, qcode, ticket);
                });
}

void QuestLogic2::doCompleteQuest2(const std::shared_ptr<Quest2>& quest, Callback callback) {
  // A quest that is not claimable returns before the slot is touched, so a callback waiting from
  // an earlier claim is kept and the new one is dropped.
  if (!quest || quest->state != 2) return;
  ccompleteCallback = once(std::move(callback));
  sendQuestGroupId = quest->group_id;
  sendQuestIdx = quest->idx;
  sendQuestCode = quest->qcode;
  // Besides the claimed qcode, the request names the stored quests whose conditions count
  // completed quests.
  const std::string param =
      makeParam({ "qcode", quest->qcode, "quest",
                  Quest2Data::makeReqQuest2New({ "do_quest2_count", "do_weekly_quest2_count" }) });
  sendWithOverlay("quest2/doComplete", param, &QuestLogic2::loadedChkComplete2);
}

void QuestLogic2::doCompleteQuestGroup2(const std::shared_ptr<Quest2>& quest, Callback callback) {
  // A group claim needs a quest that is itself already claimed (state 3); event quests pass in any
  // state.
  if (!quest || (quest->type != "event" && quest->state != 3)) return;
  ccompleteCallback = once(std::move(callback));
  sendQuestGroupId = quest->group_id;
  sendQuestIdx = quest->idx;
  sendQuestCode = quest->qcode;
  sendWithOverlay("quest2/doCompleteGroup", makeParam({ "group_id", quest->group_id }),
                  &QuestLogic2::loadedGroupChkComplete2);
}

void QuestLogic2::doCompleteQuestGroup2Event(const std::shared_ptr<Quest2>& quest,
                                             Callback callback) {
  // The sent ids are not noted here, because the event reward handler does not look up a claimed
  // quest.
  if (!quest) return;
  ccompleteCallback = once(std::move(callback));
  sendWithOverlay("quest2/doCompleteEvent", makeParam({ "group_id", quest->group_id }),
                  &QuestLogic2::loadedGroupChkComplete2Event);
}

void QuestLogic2::doMainQuestComplete(int groupId, Callback callback) {
  mainQuestCallback = std::move(callback);
  auto record = Quest2Data::playerQuest2;
  // A group the record already shows as complete sends nothing, and the callback does not run.
  // Without a record the request goes out. The daily and weekly rewards below follow the same
  // rule.
  if (record && record->chkMainQuestComplete(groupId)) return;
  sendWithOverlay("quest2/doCompleteMain", makeParam({ "groupId", groupId }),
                  &QuestLogic2::loadedMainQuestComplete);
}

void QuestLogic2::getDailyReward(int rewardId, Callback callback) {
  dailyRewardCallback = std::move(callback);
  auto record = Quest2Data::playerQuest2;
  if (record && record->chkGetDailyReward(rewardId)) return;
  sendWithOverlay("quest2/getDailyPointReward", makeParam({ "rewardId", rewardId }),
                  &QuestLogic2::loadedGetDailyReward);
}

void QuestLogic2::getWeeklyReward(int rewardId, Callback callback) {
  monthlyRewardCallback = std::move(callback);
  auto record = Quest2Data::playerQuest2;
  if (record && record->chkGetWeeklyReward(rewardId)) return;
  sendWithOverlay("quest2/getWeeklyPointReward", makeParam({ "rewardId", rewardId }),
                  &QuestLogic2::loadedGetMonthReward);
}

void QuestLogic2::doGetQuest2List(Callback callback, Callback onFailed) {
  ccompleteCallback = std::move(callback);
  // The failure callback travels inside the request's handler, so two loads in flight each keep
  // their own, unlike the shared success slot.
  Comm::request("quest2/Quest2List", std::string(),
                [failed = std::move(onFailed)](Response& res) { loadedQuestList2(res, failed); });
}

void QuestLogic2::doGetQuest2ListOnly() {
  // Leaves ccompleteCallback alone, so a claim waiting for its reward display keeps its callback
  // through this reload.
  Comm::request("quest2/Quest2List", std::string(), &QuestLogic2::loadedQuestList2Only);
}

void QuestLogic2::doRefreshWeeklyQuest(Callback callback) {
  ccompleteCallback = std::move(callback);
  Comm::request("quest2/doRefreshWeeklyQuest", std::string(),
                &QuestLogic2::loadedRefreshWeeklyQuest);
}

// --- Answers ---

void QuestLogic2::storePlayerQuest2(const ResponseData& data) {
  // An answer without the record leaves the stored one as it is.
  if (auto record = data.get<PlayerQuest2>("player_quest2")) Quest2Data::setPlayerQuest2(record);
}

void QuestLogic2::storeQuestList(const ResponseData& data, bool isFirst) {
  // Tells an answer that says nothing about the list, which keeps the store, from one that carries
  // it.
  if (data.contains("quest2_list"))
    Quest2Data::setQuest2List(data.getList<Quest2>("quest2_list"), isFirst);
}

// The quest is stored before its mark is cleared, so the store's own check
// of it sends nothing more for this answer; the next trigger may send again.
void QuestLogic2::loadedChkReachQuest2(Response& res, int qcode, std::uint64_t ticket) {
  if (failedSilently(res) || !res.data) {
    // A failed confirmation clears the mark too; otherwise the quest would stay pending and not be
    // sent again before a full list load.
    Quest2Data::clearReachPending(qcode, ticket);
    return;
  }
  if (auto quest = res.data->get<Quest2>("quest2"))
    Quest2Data::setQuest2One(quest, true);
  else
    Log::e("[QuestLogic2] quest2/checkReady: the answer has no \"quest2\" (qcode ", qcode, ")");
  Quest2Data::clearReachPending(qcode, ticket);
  auto p = PlayerData::get();
  if (p && p->tutorial < 1) {
    CardData::update();
    ResearchData::researchUpdate();
  }
  // The slot is emptied before the defence test, so a callback that meets a running defence is
  // dropped, not kept for a later answer.
  Callback kept = std::exchange(ccompleteCallback2, nullptr);
  if (kept && !InterDefence::onDefence) kept();
}

void QuestLogic2::loadedChkComplete2(Response& res) {
  if (failedWithPopup(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  // Rewards go first, because the handler patches and may remove the claimed quest; the answer's
  // list then has the last word, and the "reach" check runs on the final store. The claim's
  // callback is not run here: the reward handler or the end of its display does that.
  procRewardManager(*res.data);
  storeQuestList(*res.data, false);
  Quest2Data::checkReachQuest2List();
}

void QuestLogic2::loadedMainQuestComplete(Response& res) {
  if (failedWithPopup(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  procRewardManager(*res.data);
  storeQuestList(*res.data, false);
  Quest2Data::checkReachQuest2List();
  // Does not wait for the reward display; it runs as soon as the stores are up to date.
  runOnce(mainQuestCallback);
}

void QuestLogic2::loadedGetDailyReward(Response& res) {
  if (failedWithPopup(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  procRewardManager(*res.data);
  runOnce(dailyRewardCallback);
}

void QuestLogic2::loadedGetMonthReward(Response& res) {
  if (failedWithPopup(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  procRewardManager(*res.data);
  runOnce(monthlyRewardCallback);
}

void QuestLogic2::loadedGroupChkComplete2(Response& res) {
  if (failedWithPopup(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  // This answer's quest list is not read; the store changes through the single quest the reward
  // handler takes.
  procRewardManager(*res.data);
  Quest2Data::checkReachQuest2List();
}

void QuestLogic2::loadedGroupChkComplete2Event(Response& res) {
  if (failedWithPopup(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  procRewardManagerEvent(*res.data);
}

// Every quest-change notice recounts the badges, so the loads need no
// recount of their own.
void QuestLogic2::loadedQuestList2(Response& res, const Callback& onFailed) {
  if (failedSilently(res) || !res.data) {
    // On failure the success callback is not run and stays in its slot until it is replaced or
    // another path runs it.
    if (onFailed) onFailed();
    return;
  }
  storePlayerQuest2(*res.data);
  // Passes isFirst as true, unlike the claim answers, which pass false for their lists.
  storeQuestList(*res.data, true);
  runOnce(ccompleteCallback);
}

void QuestLogic2::loadedQuestList2Only(Response& res) {
  if (failedSilently(res) || !res.data) return;
  storePlayerQuest2(*res.data);
  storeQuestList(*res.data, true);
}

void QuestLogic2::loadedRefreshWeeklyQuest(Response& res) {
  // The request raised no overlay, so the error is checked without lowering one.
  if (GameData::chkErrorMsg(res) || !res.data) return;
  // A missing player is logged, and the list, the event data and the callback are still handled.
  if (auto player = res.data->get<Player>("player"))
    PlayerData::set(player, false);
  else
    Log::e("[QuestLogic2] quest2/doRefreshWeeklyQuest: the answer has no \"player\"");
  storeQuestList(*res.data, false);
  if (auto funevent = res.data->get("funevent"); funevent && hooks.setFunevent)
    hooks.setFunevent(funevent);
  runOnce(ccompleteCallback);
}

// --- The reward handler ---

void QuestLogic2::takePlayer(const ResponseData& data, Grant& g, bool eventFields) {
  auto player = data.get<Player>("player");
  if (!player) return;
  PlayerData::set(player, false);
  // The reward fields are read from the record the store now holds, not from the decoded one.
  auto p = PlayerData::get();
  if (!p) return;
  RewardGrants::addPlayerFields(
      *p, eventFields ? RewardGrants::Reader::eventQuest : RewardGrants::Reader::quest, g.items);
}

// Each card's reward is made before the store takes the list, so a card new
// to the player counts one more.
void QuestLogic2::takeCards(const ResponseData& data, Grant& g, bool duplicates) {
  auto cards = data.getList<Card>("card_list");
  if (!cards) return;
  g.hadCards = true;
  for (const auto& card : *cards) {
    if (!card) continue;
    g.items.push_back(std::make_shared<RewardItem>(card->getRewardItem()));
    auto model = card->model();
    auto grade = model ? CardData::GetCardMaxModel(model->getType(), model->grade) : nullptr;
    // A card new to the player (amount 0) or without a grade row carries no
    // duplicate reward, so the new-card popup shows no conversion line.
    if (duplicates && grade && card->duplicate_card_reward_amount > 0) {
      // The grade row supplies the kind of reward, and the card supplies the amount.
      RewardItem reward = grade->getGachaRewardItem();
      reward.amount = card->duplicate_card_reward_amount;
      card->setDuplicateCardReward(reward);
    }
    g.lastCard = card;
  }
  CardData::setList(cards, false);
  CardData::update();
}

void QuestLogic2::takeOtherStores(const ResponseData& data, Grant& g, bool eventFields) {
  RewardGrants::takeEquipAndGifts(data, g.items, false);
  // The event handler reads the puzzles before the lottery points.
  if (eventFields) RewardGrants::takePuzzles(data, g.items);
  // An event claim lists just the points; a quest claim lists the three lottery point amounts as
  // well.
  if (std::optional<GachaPointGain> r = RewardGrants::takeGacha(data)) {
    add(g.items, "Point", 0, r->reward_point);
    if (!eventFields) {
      add(g.items, "GachaPoint", 0, r->reward_gacha_point);
      add(g.items, "GachaPoint", 2, r->reward_gacha_point_skill);
      add(g.items, "GachaPoint", 3, r->reward_gacha_point_reward);
    }
  }
  if (!eventFields) RewardGrants::takePuzzles(data, g.items);
}

// Called for quest claims; the event handler takes no materials or card pieces.
void QuestLogic2::takeMaterialsAndPieces(const ResponseData& data, Grant& g) {
  RewardGrants::takeMaterials(data, g.items);
  RewardGrants::showPieceToast(data);
  RewardGrants::takeCardPieces(data, g.items);
}

void QuestLogic2::procRewardManager(const ResponseData& data) {
  chkUpdate = false;
  // Has to be read before takePlayer replaces the player record: 9 before and 10 after is a
  // level-up.
  const int levelBefore = playerLevel();
  Grant g;
  takePlayer(data, g, false);
  const int levelAfter = playerLevel();
  // The patch comes before the lookup, so if the answer carries the claimed quest, its new
  // end_type decides the removal. Both calls pass false for update, as the notice is given later
  // by display or onAfterQuestUpdate.
  if (auto quest = data.get<Quest2>("quest2")) Quest2Data::setQuest2One(quest, false);
  if (auto claimed = Quest2Data::getQuest2(sendQuestCode); claimed && claimed->end_type == "next")
    Quest2Data::delQuest2One(*claimed, false);
  takeCards(data, g, true);
  takeOtherStores(data, g, false);
  takeMaterialsAndPieces(data, g);
  // The main, daily and weekly reward answers come through this handler as well; clearing the code
  // keeps them from looking up this claim's quest again.
  sendQuestGroupId = sendQuestIdx = sendQuestCode = 0;
  SoundManager::playSound(SoundManager::kEffect, "good1");

  if (levelAfter > levelBefore && Quest2Data::onLevelupUpdater) {
    // The shown list popup plays its level-up effect, whose end shows the
    // rewards held here (onAfterItemEffect).
    Quest2Data::onLevelupUpdate();
    chkUpdate = true;
    rewardChkList = g.items;
  } else {
    // Without a level-up slot the rewards show at once, so the claim's
    // notice and callback are not left waiting for an effect that never runs.
    display(data, g);
  }
  showRewardToasts(data);
}

void QuestLogic2::display(const ResponseData& data, Grant& g) {
  const std::size_t n = g.items.size();
  // With nothing to show, the notice and the callback run now. Otherwise chkUpdate holds them
  // until the reward screen ends.
  if (n == 0) {
    Quest2Data::onQuestChangeUpdate();
    Callback callback = std::exchange(ccompleteCallback, nullptr);
    if (callback) {
      if (data.contains("reward_item_list")) ccompleteCallback2 = callback;
      callback();
    }
  } else {
    chkUpdate = true;
    // One item together with a card means the item is that card, so a lone army card gets its own
    // popup. An army card among several items goes to the general one.
    if (g.hadCards && n == 1 && g.lastCard && isArmyCard(*g.lastCard))
      GameView::loadPopupSimple("card_get_in_defence", GameView::Args { g.lastCard });
    else
      GameView::loadPopupSimple(
          "rewardget", GameView::Args { text("ID_POPUP_ITEMGET_MSG_TITLE_NAME"), g.items });
  }
  rewardChkList = g.items;
  // One item opens a single popup; two or more also open the "reward" list. The list gets a copy
  // of the claim's callback while the slot keeps the other.
  if (n >= 2) openRewardList(g.items, ccompleteCallback);
}

// A quest claim toasts no packages.
void QuestLogic2::showRewardToasts(const ResponseData& data) {
  RewardGrants::showListToasts(data, false);
}

void QuestLogic2::procRewardManagerEvent(const ResponseData& data) {
  chkUpdate = false;
  Grant g;
  takePlayer(data, g, true);
  takeCards(data, g, false);
  takeOtherStores(data, g, true);
  // The list is stored before the callback runs, so the callback sees the new quests. Unlike a
  // quest claim, this path does not compare levels, and chkUpdate stays false, so the end of the
  // display has nothing left to settle.
  storeQuestList(data, false);
  SoundManager::playSound(SoundManager::kEffect, "good1");
  runOnce(ccompleteCallback);
  GameView::showItemEffectList(g.items);
  rewardChkList = g.items;
  if (g.items.size() >= 2) openRewardList(g.items, nullptr);
}

// --- The end of a reward display ---

void QuestLogic2::onAfterQuestUpdate() {
  // With no claim display pending, a reward screen's report does nothing.
  if (!chkUpdate) return;
  Quest2Data::onQuestChangeUpdate();
  // Cleared before the callback, so a flag set from within the callback is not wiped.
  chkUpdate = false;
  runOnce(ccompleteCallback);
}

void QuestLogic2::onAfterItemEffect() {
  if (rewardChkList) {
    // The list is moved out and the slot emptied before anything is shown, so a second call cannot
    // show the same rewards again.
    RewardList list = std::move(*rewardChkList);
    rewardChkList.reset();
    GameView::showItemEffectList(list);
    // No callback is passed, because onAfterQuestUpdate below runs the one waiting in the slot.
    if (list.size() >= 2) openRewardList(list, nullptr);
  }
  onAfterQuestUpdate();
}

// --- Order ---

int QuestLogic2::compareQuestView(const Quest2& quest) {
  // Claimed quests get the lowest key and claimable ones the highest, with the other states
  // between. Sorted descending, states 3, 1, 2 become 2, 1, 3; ascending gives 3, 1, 2.
  if (quest.state == 3) return INT_MIN;
  if (quest.state == 2) return INT_MAX;
  return 0;
}

void QuestLogic2::sortQuestView(QuestList& list, bool descending) {
  // A null entry ranks with the quests in progress.
  auto key = [](const std::shared_ptr<Quest2>& q) { return q ? compareQuestView(*q) : 0; };
  // The stable sort keeps the incoming order among equal keys. The keys are compared, not
  // subtracted, since INT_MAX minus INT_MIN would overflow.
  std::stable_sort(list.begin(), list.end(),
                   [&](const std::shared_ptr<Quest2>& a, const std::shared_ptr<Quest2>& b) {
                     return descending ? key(a) > key(b) : key(a) < key(b);
                   });
}
