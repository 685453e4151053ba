/*
 * Sends the war requests and applies their answers. A request raises the loading overlay and names
 * its handler; the handler first passes the answer through accepted(), which lowers the overlay
 * and rejects answers without usable records, then stores the records and notifies screens or
 * opens a popup. Order matters inside a handler: the shield is read from the stored player and the
 * phase from the stored war, so both are stored before those steps run.
 */
#include "social/WarLogic.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "battle/DefenceMain.h"
#include "campaign/Quest2Data.h"
#include "lobby/FuneventData.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "social/WarData.h"

engine::CallbackList<> WarLogic::callbackReward;
std::function<void()> WarLogic::callbackTop5;
std::function<void()> WarLogic::callbackTop5Failed;
std::function<void()> WarLogic::callbackPrev;

namespace {

constexpr int kForeground = 1;
constexpr int kBackground = 0;

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

// A dropped background request gets no answer: the overlay it raised comes
// down here instead.
void sendBackground(const char* action, Response::Callback handler) {
  Comm::request(action, std::string(), std::move(handler), kBackground, false, std::nullopt,
                [] { GameView::removeLoading(); });
  // Balanced by a single removal: in accepted() when the handler runs, or in the lambda above when
  // the request is dropped.
  GameView::addLoading();
}

void sendForeground(const char* action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  GameView::addLoading();
}

// Removes the overlay; true when the answer holds records to read. A
// failed background answer (status 2) reaches its handler without records
// and changes nothing; a server error shows its popup.
bool accepted(Response& res, std::function<void()> onErrorClosed = {}) {
  GameView::removeLoading();
  if (res.status != Response::kAnswered && res.status != Response::kServerError) return false;
  if (GameData::chkErrorMsg(res, std::nullopt, true, std::move(onErrorClosed))) return false;
  // A server error gives false even when chkErrorMsg reports nothing, so the handlers do not read
  // records from it.
  return res.status == Response::kAnswered && res.data.has_value();
}

// Dereferences res.data unchecked, so call it only after accepted() has returned true. A null
// result means the answer lacks the record, and callers test for it.
template <class T>
std::shared_ptr<T> one(const Response& res, std::string_view name) {
  return res.data->get<T>(name);
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> list(const Response& res, std::string_view name) {
  return res.data->getList<T>(name);
}

void takePlayer(const Response& res, const char* action) {
  if (auto player = one<Player>(res, "player"))
    PlayerData::set(std::move(player), false);
  else
    Log::w(std::string(action) + " answered without a player record; the player stays");
}

// A missing list empties the stored one, whereas takeOppoList() keeps the stored opponents when
// its list is missing.
void takeStatList(const Response& res) {
  if (auto stats = list<PlayerWarStat>(res, "player_war_stat_list"))
    WarData::setPlayerWarStatList(*stats);
  else
    WarData::ClearWarStatList();
}

void takeOppoList(const Response& res) {
  if (auto oppos = list<RankPlayer>(res, "rank_player_list"))
    WarData::setOppoRankPlayerList(*oppos);
}

// Reads the stored player, not the answer, so takePlayer() must run first; otherwise the countdown
// would follow the earlier record's date. Without a player the date is 0.
void takeShield() {
  const auto player = PlayerData::get();
  WarData::setBattleProtection(player ? player->war_shield_date : 0);
}

// The season rows of a war state answer; true when it carried one. Of a
// list's first two rows the higher season key is the current one (equal
// keys: the second).
bool takeSeasonRows(const Response& res) {
  if (auto row = one<PlayerWar>(res, "player_war")) {
    WarData::setPlayerWar(std::move(row));
    return true;
  }
  const auto rows = list<PlayerWar>(res, "player_war_list");
  if (!rows || rows->empty()) return false;
  // A lone row leaves player_war_prev as it was.
  if (rows->size() == 1) {
    WarData::setPlayerWar((*rows)[0]);
    return true;
  }
  const auto& first = (*rows)[0];
  const auto& second = (*rows)[1];
  // With keys 12 and 11 the first row is current and the second becomes the previous season; with
  // 11 and 12 they swap. Rows after the second are ignored.
  const bool firstIsCurrent = first->getWarKeyNumber() > second->getWarKeyNumber();
  WarData::setPlayerWar(firstIsCurrent ? first : second);
  WarData::player_war_prev = firstIsCurrent ? second : first;
  return true;
}

void leaveBattleRoom() {
  SceneControl::BattleRoomGoShop = false;
  SceneControl::BattleRoomGoDeploy = false;
  SceneControl::unLoadBattleRoom();
}

std::string lineBreaks(std::string s) {
  // The text holds a backslash followed by the letter n; each such pair shrinks to one line break
  // character. A pair at index 4 is replaced there and the search goes on from 5.
  for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1))
    s.replace(at, 2, "\n");
  return s;
}

// Outside a battle: the phase decides whether the player stays in the
// battle room.
void applyPhase(bool carriedSeason) {
  if (!DefenceMain::checkDefenceState(DefenceMain::DefenceState::None)) return;
  const int state = WarData::war ? WarData::war->state : 0;
  if (!carriedSeason) {
    leaveBattleRoom();
  } else if (state == 2) {
    // The shop and deploy flags drop at once, but the room unloads only when the popup's callback
    // runs.
    SceneControl::BattleRoomGoShop = false;
    SceneControl::BattleRoomGoDeploy = false;
    GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
                                  lineBreaks(Value::getValueString("ValueWarAlertPre")),
                                  [] { SceneControl::unLoadBattleRoom(); });
  } else if (state == 4) {
    leaveBattleRoom();
  }
}

// The refresh answer's war records, in their order.
void takeWarState(const Response& res) {
  if (auto war = one<War>(res, "war")) WarData::setWar(std::move(war));
  if (auto row = one<PlayerWar>(res, "player_war")) WarData::setPlayerWar(std::move(row));
  if (auto stat = one<PlayerWarStat>(res, "player_war_stat"))
    WarData::setPlayerWarStat(std::move(stat));
  takeStatList(res);
  takeOppoList(res);
}

}  // namespace

void WarLogic::reqWarInfo() {
  sendBackground("war/WarInfo", &WarLogic::warInfoLoaded);
}

void WarLogic::reqWarPrevInfo() {
  sendBackground("war/WarPrevInfo", &WarLogic::warPrevInfoLoaded);
}

void WarLogic::reqWarTargetRefresh() {
  sendForeground("war/doRefreshOppo", "cost=" + std::to_string(calcRefreshCost()),
                 &WarLogic::targetRefreshLoaded);
}

void WarLogic::reqWarLog() {
  sendForeground("war/WarRecordList", std::string(), &WarLogic::warLogLoaded);
}

void WarLogic::reqWarReward(const std::string& warkey) {
  sendForeground("war/doGetWarRankReward", "war_key=" + warkey, &WarLogic::WarRewardLoaded);
}

void WarLogic::reqOppoTop5(std::int32_t type) {
  sendForeground("war/doOppoTop5", "type=" + std::to_string(type), &WarLogic::OppoTop5Loaded);
}

std::int32_t WarLogic::calcRefreshCost() {
  const std::int32_t count = WarData::player_war ? WarData::player_war->refresh_count : 0;
  // With a unit value of 50, a refresh_count of 0 costs 50 and one of 3 costs 200; from 9 on the
  // factor stays at 10, so the cost stops at 500.
  return Value::getValueInt("ValueRefreshWar") * std::min(count + 1, REFRESH_MAX);
}

void WarLogic::warInfoLoaded(Response& res) {
  if (!accepted(res)) return;
  if (auto war = one<War>(res, "war")) WarData::setWar(std::move(war));
  // Kept for applyPhase(): WarData::player_war may still hold a row from an earlier answer, so its
  // presence does not show that this answer carried one.
  const bool carried = takeSeasonRows(res);
  if (auto stat = one<PlayerWarStat>(res, "player_war_stat"))
    WarData::setPlayerWarStat(std::move(stat));
  takeStatList(res);
  takeOppoList(res);
  takePlayer(res, "war/WarInfo");
  takeShield();
  if (const auto current = WarData::player_war) {
    // Runs after the lists, the player and the shield are stored, so subscribers read the complete
    // new state.
    WarData::updateWaeMain();
    if (current->newwar > 0)
      GameView::loadPopupSimple("battle_result", GameView::Args { 2, current->grade2 });
  }
  applyPhase(carried);
  Quest2Data::checkReachQuest2List();
}

void WarLogic::targetRefreshLoaded(Response& res) {
  // The callback handed to the error check requests the full war state again, so the client
  // catches up after a refused refresh.
  if (!accepted(res, [] { reqWarInfo(); })) return;
  takeWarState(res);
  if (auto funevent = one<Funevent>(res, "funevent"))
    FuneventData::setFunevent(std::move(funevent));
  takePlayer(res, "war/doRefreshOppo");
  WarData::updateWaeMain();
  takeShield();
}

void WarLogic::warLogLoaded(Response& res) {
  if (!accepted(res)) return;
  // The popup opens even when the answer has no list; logList then keeps what it held before.
  if (auto rows = list<WarRecord>(res, "war_record_list")) WarData::setLogList(*rows);
  GameView::loadPopupSimple("battle_log", std::nullopt);
}

void WarLogic::WarRewardLoaded(Response& res) {
  if (!accepted(res)) return;
  if (auto row = one<PlayerWar>(res, "player_war")) WarData::player_war_prev = std::move(row);
  auto player = one<Player>(res, "player");
  auto cash = std::make_shared<RewardItem>();
  cash->setCash(player ? player->reward_cash : 0);
  GameView::loadPopupSimple("rewardget",
                            GameView::Args { text("ID_POPUP_ITEMGET_MSG_TITLE_NAME"),
                                             std::vector<std::shared_ptr<RewardItem>> { cash } });
  // The player is stored before the subscribers run, so they read the new record.
  takePlayer(res, "war/doGetWarRankReward");
  callbackReward.invoke();
}

void WarLogic::OppoTop5Loaded(Response& res) {
  if (!accepted(res)) {
    // Calls a local copy, so the callback may clear or reassign the static member while it is
    // running.
    if (auto cb = callbackTop5Failed) cb();
    return;
  }
  if (auto rows = list<RankPlayer>(res, "rank_player_list"))
    WarData::setOppoRankPlayerList1_5(*rows);
  if (auto cb = callbackTop5) cb();
}

void WarLogic::warPrevInfoLoaded(Response& res) {
  if (!accepted(res)) return;
  if (auto row = one<PlayerWar>(res, "player_war")) WarData::player_war_prev = std::move(row);
  if (auto cb = callbackPrev) cb();
}

// Drops the callbacks only; WarData keeps its contents.
void WarLogic::reset() {
  callbackReward.clear();
  callbackTop5 = nullptr;
  callbackTop5Failed = nullptr;
  callbackPrev = nullptr;
}
