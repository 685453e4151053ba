/*
 * Sends the expedition requests and feeds their answers into the stores. An action fills its
 * callback slot, sends through one of the helpers below, and the answer's handler first tests the
 * response, then moves each record it carries into its store, and runs the callback last, so that
 * the callback draws from the new state. Requests that raise the loading overlay must be answered
 * through accepted, the others through readable, or the overlay's raising and lowering no longer
 * match. A part the answer lacks leaves its store untouched.
 */
#include "modes/expedition/SearchLogic.h"

#include <utility>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "lobby/FuneventData.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/SearchData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Param.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/SingleStringModel.h"
#include "rewards/RewardGrants.h"
#include "rewards/RewardHooks.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

SearchLogic::Action SearchLogic::renewalSearchCallback;
SearchLogic::Action SearchLogic::completeSearchCallback;
SearchLogic::Action SearchLogic::callbackRefresh;
SearchLogic::Action SearchLogic::startSearchCallback;
SearchLogic::Action SearchLogic::cancelSearchCallback;
SearchLogic::RewardTextsCallback SearchLogic::callbackGetRewardNew;
std::set<std::int32_t> SearchLogic::checksInFlight;
SearchLogic::Action SearchLogic::callbackSelectIn;
SearchLogic::Action SearchLogic::callbackCompleteIn;
SearchLogic::RewardListCallback SearchLogic::callbackGetRewardIn;

namespace {

constexpr int kForeground = 1;
constexpr int kBackground = 0;

// The overlay raised here is lowered by accepted, so a handler passed in has to call accepted
// before it does anything else, also when the answer is an error.
void sendForeground(const char* action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  GameView::addLoading();
}

// A dropped background request gets no answer: its overlay comes down here
// (with whatever else the drop must undo).
void sendBackground(const char* action, std::string param, Response::Callback handler,
                    std::function<void()> onDrop = {}) {
  Comm::request(action, std::move(param), std::move(handler), kBackground, false, std::nullopt,
                [onDrop = std::move(onDrop)] {
                  GameView::removeLoading();
                  if (onDrop) onDrop();
                });
  GameView::addLoading();
}

// A check the player does not wait for: no cover, so back and home stay
// free while it is out.
void sendUncovered(const char* action, std::string param, Response::Callback handler,
                   std::function<void()> onDrop) {
  // No overlay is raised, so the handler must test the answer with readable; accepted would lower
  // an overlay that another request had raised.
  Comm::request(action, std::move(param), std::move(handler), kBackground, false, std::nullopt,
                std::move(onDrop));
}

enum class Errors { popup, quiet };

// True when the answer holds records to read. A failed background answer
// stops without a popup; a server error shows its popup unless quiet.
bool readable(Response& res, Errors errors) {
  // A server error passes this first test only so that its popup can be shown below; it still ends
  // as false. Every other status that is not an answer stops here silently.
  if (res.status != Response::kAnswered && res.status != Response::kServerError) return false;
  if (errors == Errors::quiet) {
    if (res.status == Response::kServerError) return false;
  } else if (GameData::chkErrorMsg(res)) {
    return false;
  }
  // Handlers dereference res.data without a test of their own, and rely on this line for it.
  return res.status == Response::kAnswered && res.data.has_value();
}

// The same for a request that raised the overlay: it comes down first.
bool accepted(Response& res, Errors errors = Errors::popup) {
  GameView::removeLoading();
  return readable(res, errors);
}

std::string slotParam(std::int32_t slot) {
  return makeParam({ "mapId", slot });
}

std::string questCodes(const char* action) {
  return Quest2Data::makeReqQuest2(action, "none2", "none3", "none4", "none5");
}

// Status 1 is a running search. Without a record no slot counts as searching, so the callers send
// nothing.
bool searching(std::int32_t slot) {
  const auto& record = NewSearchData::playerSearch;
  return record && record->getMapStatus(slot) == 1;
}

// An answer without the record leaves the stored one and its countdowns.
void takeSearch(const Response& res) {
  if (auto record = res.data->get<PlayerSearchNew>("player_search_new"))
    NewSearchData::set(std::move(record));
}

void takePlayer(const Response& res) {
  if (auto player = res.data->get<Player>("player")) PlayerData::set(std::move(player), false);
}

void takeFunevent(const Response& res) {
  if (auto funevent = res.data->get<Funevent>("funevent"))
    FuneventData::setFunevent(std::move(funevent));
}

// Takes the data rather than the whole response, because procRewardSearch has only the data in
// hand.
void takeQuests(const ResponseData& data) {
  if (auto quests = data.getList<Quest2>("quest2_list")) Quest2Data::setQuest2List(*quests, false);
}

// With noCallback true the record is stored without the change notice; the requests that pass true
// run a callback of their own after it.
void takeOldSearch(const Response& res, bool noCallback) {
  if (auto record = res.data->get<PlayerSearch>("player_search"))
    SearchData::set(std::move(record), noCallback);
}

template <class F>
void runOnce(F& slot) {
  if (!slot) return;
  // The callback is taken out before it runs, so it may fill the same slot for a next request
  // without that being wiped afterwards. The slot is set to null explicitly because a moved-from
  // std::function has no specified content.
  F run = std::move(slot);
  slot = nullptr;
  run();
}

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

// --- The five-slot generation ---

void SearchLogic::checkCompleteSearchNew(std::int32_t slot) {
  // A server that keeps the slot searching at 0 is asked once for this end
  // of the countdown, not again at every redraw.
  if (!searching(slot) || checksInFlight.contains(slot) || NewSearchData::endChecked.contains(slot))
    return;
  // Both marks are set before sending, so a redraw that comes before the answer finds them. The
  // in-flight mark goes with the answer or the drop; the endChecked mark is not removed by either.
  checksInFlight.insert(slot);
  NewSearchData::endChecked.insert(slot);
  sendUncovered(
      "search/doCheckCompleteSearch", slotParam(slot),
      [slot](Response& res) { loadCheckCompleteSearchNew(res, slot); },
      [slot] {
        // A dropped request never reaches the handler, which would otherwise lift this mark.
        checksInFlight.erase(slot);
        renewalSearchCallback = nullptr;
      });
}

void SearchLogic::checkCompleteSearchNew() {
  // The hub waits for this check to draw: a dropped or refused one draws it
  // from the record kept, instead of leaving it under its cover.
  sendBackground(
      "search/doCheckCompleteSearch", std::string(),
      [](Response& res) { loadCheckCompleteSearchNew(res, std::nullopt); },
      [] {
        if (Action renewal = std::exchange(renewalSearchCallback, nullptr)) renewal();
      });
}

// The completion checks stay quiet on a server error, but this is the player's own action: its
// handler calls accepted with the default, which shows the popup.
void SearchLogic::completeSearchNew(std::int32_t slot) {
  if (!searching(slot)) return;
  sendBackground("search/doCompleteSearchNew", slotParam(slot),
                 &SearchLogic::loadCompleteSearchNew);
}

// Takes no callback itself: the caller fills callbackRefresh beforehand, and the handler runs it
// once the new maps are stored.
void SearchLogic::refreshSearchArea() {
  sendForeground("search/doRefreshArea", std::string(), &SearchLogic::loadSearchMap);
}

void SearchLogic::doStartSearchNew(std::int32_t slot, const std::string& armyData,
                                   std::int32_t timeIdx, Action callback) {
  // Replaces whatever the slot still holds, such as the callback of an earlier start whose answer
  // was refused before it could run.
  startSearchCallback = std::move(callback);
  ParamBuilder p;
  p.add("mapId", slot)
      .add("data", armyData)
      .add("timeIdx", timeIdx)
      .addRaw("quest", questCodes("do_search"));
  sendForeground("search/doStartSearchNew", p.str(), &SearchLogic::loadedStartSearchNew);
}

void SearchLogic::cancelSearchNew(std::int32_t slot) {
  sendForeground("search/doCancelSearchNew", slotParam(slot), &SearchLogic::loadCancelSearchNew);
}

void SearchLogic::getSearchRewardNew(std::int32_t slot, RewardTextsCallback callback) {
  callbackGetRewardNew = std::move(callback);
  ParamBuilder p;
  p.add("mapId", slot).addRaw("quest", questCodes("do_search_end"));
  sendForeground("search/doGetSearchRewardNew", p.str(), &SearchLogic::loadGetSearchRewardNew);
}

// Serves both checks. With a slot number the request had no overlay, so readable is used; without
// one it was the hub's covered request, so accepted also lowers the overlay.
void SearchLogic::loadCheckCompleteSearchNew(Response& res, std::optional<std::int32_t> slot) {
  // Done before the answer is judged, so a failed check frees the slot as well.
  if (slot) checksInFlight.erase(*slot);
  // Emptied whatever the answer says. After a failed answer only the hub's check still runs it;
  // after a readable one both do.
  Action renewal = std::exchange(renewalSearchCallback, nullptr);
  const bool read = slot ? readable(res, Errors::quiet) : accepted(res, Errors::quiet);
  if (!read) {
    if (!slot && renewal) renewal();
    return;
  }
  takeSearch(res);
  if (renewal) renewal();
}

// The stores are filled before the callback runs, because the page's callback rebuilds its view
// from them.
void SearchLogic::loadCompleteSearchNew(Response& res) {
  if (!accepted(res)) return;
  takePlayer(res);
  takeSearch(res);
  takeFunevent(res);
  runOnce(completeSearchCallback);
}

void SearchLogic::loadSearchMap(Response& res) {
  if (!accepted(res)) return;
  takePlayer(res);
  takeSearch(res);
  takeFunevent(res);
  runOnce(callbackRefresh);
}

void SearchLogic::loadedStartSearchNew(Response& res) {
  if (!accepted(res)) return;
  takeSearch(res);
  takeQuests(*res.data);
  runOnce(startSearchCallback);
}

void SearchLogic::loadCancelSearchNew(Response& res) {
  if (!accepted(res)) return;
  takeSearch(res);
  runOnce(cancelSearchCallback);
}

void SearchLogic::loadGetSearchRewardNew(Response& res) {
  if (!accepted(res)) return;
  // Only the collect answer is read for this board; the other handlers here take the plain
  // "funevent" record.
  if (auto board = res.data->get<Funevent2>("funevent2"))
    Funevent2Data::setFunevent2(std::move(board));
  takeSearch(res);
  takeQuests(*res.data);
  // This generation shows its rewards from "single_string"; the list is
  // only the stores' update.
  procRewardSearch(&*res.data);
  const auto texts = res.data->get<SingleStringModel>("single_string");
  RewardTextsCallback run = std::exchange(callbackGetRewardNew, nullptr);
  // An answer without "single_string" still runs the callback, with two empty texts, so the page
  // can leave the detail and show a result that has no boxes.
  if (run) run(texts ? texts->value1 : std::string(), texts ? texts->value2 : std::string());
}

// Goes through the answer part by part, storing each and adding what was gained to one list. An
// answer with no grants gives an empty list, which differs from the none returned for a null
// pointer.
std::optional<SearchLogic::RewardList> SearchLogic::procRewardSearch(const ResponseData* data) {
  if (!data) return std::nullopt;
  RewardList items;
  if (auto player = data->get<Player>("player")) {
    PlayerData::set(std::move(player), false);
    // Read back from the store, since the local pointer was moved into it and no longer holds the
    // player.
    if (const auto current = PlayerData::get()) {
      RewardGrants::add(items, "Silver", 0, current->reward_silver);
      RewardGrants::add(items, "Cash", 0, current->reward_cash);
    }
  }
  if (auto cards = data->getList<Card>("card_list")) {
    // The reward items are made from the cards before the list goes to the card store; null
    // entries are skipped.
    for (const auto& card : *cards)
      if (card) items.push_back(std::make_shared<RewardItem>(card->getRewardItem()));
    CardData::setList(cards, false);
    CardData::update();
  }
  const RewardHooks& h = RewardHooks::get();
  // The hook may be unset, and then gifts add nothing. Each gift shows the gain, not the new
  // total: a count of 12 with an org_count of 9 becomes a reward of 3.
  if (const BeanList* gifts = data->list("gift_list"); gifts && h.takeGiftList)
    for (const GiftCount& c : h.takeGiftList(*gifts))
      items.push_back(std::make_shared<RewardItem>("Gift", c.gift_id, c.count - c.org_count));
  if (const auto gain = RewardGrants::takeGacha(*data))
    RewardGrants::add(items, "Point", 0, gain->reward_point);
  RewardGrants::takePuzzles(*data, items);
  takeQuests(*data);
  // Played for any answer, also one that granted nothing.
  SoundManager::playSound(SoundManager::kEffect, "good1");
  return items;
}

// --- The older generation ---

void SearchLogic::completeSearch() {
  const auto& record = SearchData::playerSearch;
  if (!record || record->status != 1) return;
  // Sent without an overlay, since the countdown's end starts it and not the player; the handler
  // therefore uses readable, and quietly.
  Comm::request(
      "search/doCompleteSearch", std::string(),
      [](Response& res) {
        if (!readable(res, Errors::quiet)) return;
        takePlayer(res);
        takeOldSearch(res, false);
      },
      kBackground);
}

void SearchLogic::doReqSelectArmy(std::int32_t areaId, Action callback) {
  callbackSelectIn = std::move(callback);
  sendForeground("search/doSelectArmy", makeParam({ "sid", areaId }), [](Response& res) {
    if (!accepted(res)) return;
    // Stored without the change notice: the caller's own callback follows at once and does the
    // drawing.
    takeOldSearch(res, true);
    runOnce(callbackSelectIn);
  });
}

void SearchLogic::doReqStart(std::int32_t areaId, const std::string& armyData) {
  if (armyData.size() < 2) {
    GameView::showVolatile(text("ID_PAGE_SEARCH_MSG_GUIDE_MSG_NO_MEMBER"));
    return;
  }
  ParamBuilder p;
  p.add("sid", areaId).add("data", armyData).addRaw("quest", questCodes("do_search"));
  sendForeground("search/doStartSearch", p.str(), [](Response& res) {
    if (!accepted(res)) return;
    takePlayer(res);
    takeOldSearch(res, false);
    takeQuests(*res.data);
  });
}

void SearchLogic::cancelSearch() {
  sendForeground("search/doCancelSearch", std::string(), [](Response& res) {
    if (!accepted(res)) return;
    takeOldSearch(res, false);
  });
}

void SearchLogic::completeCashSearch(Action callback) {
  callbackCompleteIn = std::move(callback);
  // The older server's own parameter, kept as it was sent.
  sendForeground("search/doCompleteSearch", "cash=10", [](Response& res) {
    if (!accepted(res)) return;
    takePlayer(res);
    takeOldSearch(res, false);
    runOnce(callbackCompleteIn);
  });
}

void SearchLogic::getSearchReward(RewardListCallback callback) {
  callbackGetRewardIn = std::move(callback);
  // Goes to Comm directly and raises no overlay of its own, which is why the handler calls
  // readable and not accepted, while errors still show their popup.
  Comm::request(
      "search/doGetSearchReward", ParamBuilder().addRaw("quest", questCodes("do_search_end")).str(),
      [](Response& res) {
        if (!readable(res, Errors::popup)) return;
        takePlayer(res);
        takeOldSearch(res, true);
        takeQuests(*res.data);
        // The data is present here, as readable has checked, so the fallback only satisfies the
        // optional.
        const RewardList items = procRewardSearch(&*res.data).value_or(RewardList {});
        GameView::showItemEffectList(items);
        RewardListCallback run = std::exchange(callbackGetRewardIn, nullptr);
        if (run) run(items);
      },
      kForeground);
}

// Empties every callback slot and the in-flight marks. An answer that still arrives afterwards
// then finds no callback to run, and erasing a slot that is no longer marked does nothing.
void SearchLogic::reset() {
  renewalSearchCallback = nullptr;
  completeSearchCallback = nullptr;
  callbackRefresh = nullptr;
  startSearchCallback = nullptr;
  cancelSearchCallback = nullptr;
  callbackGetRewardNew = nullptr;
  checksInFlight.clear();
  callbackSelectIn = nullptr;
  callbackCompleteIn = nullptr;
  callbackGetRewardIn = nullptr;
}
