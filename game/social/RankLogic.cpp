#include "social/RankLogic.h"

#include <string>

#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "shell/GameView.h"
#include "title/TextureLoader.h"

RankLogic::List RankLogic::towerRankList;
RankLogic::List RankLogic::warRankList;
RankLogic::List RankLogic::infiniteRankList;
RankLogic::List RankLogic::infiniteWeekRankList;
RankLogic::List RankLogic::infiniteMonthRankList;
RankLogic::List RankLogic::warWeekRankList;
RankLogic::List RankLogic::normalStageRankList;
RankLogic::List RankLogic::hardStageRankList;
std::function<void()> RankLogic::onCallbackRankingPopup;
std::int32_t RankLogic::rankOpenTab = 1;
std::int32_t RankLogic::stageRankType = 1;

namespace {

constexpr int kForeground = 1;

// The list is bound when the request goes out, so answers that arrive in
// another order than their requests (tabs switched quickly, two campaign
// types queued) each land in their own list.
void send(const char* action, std::string param, RankLogic::List& target,
          bool notifyWithoutList = false) {
  Comm::request(
      action, std::move(param),
      [&target, notifyWithoutList](Response& res) {
        RankLogic::rankLoaded(res, target, notifyWithoutList);
      },
      kForeground);
  GameView::addLoading();
}

}  // namespace

void RankLogic::requestWarWeekRank() {
  send("ranking/RankList", "type=3", warWeekRankList);
}

void RankLogic::requestWarRank() {
  send("ranking/RankList", "type=1", warRankList);
}

void RankLogic::requestTowerRank() {
  send("ranking/RankList", "type=2", towerRankList);
}

void RankLogic::requesInfMainRank() {
  send("ranking/InfiniteRankList", std::string(), infiniteRankList);
}

void RankLogic::requesInfWeekRank() {
  send("ranking/InfiniteTypeRankList", "type=1", infiniteWeekRankList);
}

void RankLogic::requesInfMonthRank() {
  send("ranking/InfiniteTypeRankList", "type=2", infiniteMonthRankList);
}

void RankLogic::requestStageRank(std::int32_t type) {
  stageRankType = type;
  send("ranking/DoGetStageRankList", "type=" + std::to_string(type),
       type == 1 ? normalStageRankList : hardStageRankList, true);
}

void RankLogic::requestWarRankOpen() {
  GameView::loadPopupSimple("ranking", GameView::Args { rankOpenTab });
}

// Every road that draws nothing ends the popup's page load itself: the
// cover would otherwise stay over the close control until its watcher
// gives up.
void RankLogic::rankLoaded(Response& res, List& target, bool notifyWithoutList) {
  GameView::removeLoading();
  const bool refused = GameData::chkErrorMsg(res, std::nullopt, true) ||
                       res.status != Response::kAnswered || !res.data;
  auto rows = refused ? std::nullopt : res.data->getList<RankPlayer>("rank_player_list");
  if (refused || (!rows && !notifyWithoutList)) {
    TextureLoader::loadComplete();
    return;
  }
  if (rows) {
    RankPlayer::sortByRank(*rows);
    target = std::move(rows);
  }
  if (auto cb = onCallbackRankingPopup) cb();
}

void RankLogic::reset() {
  for (List* l :
       { &towerRankList, &warRankList, &infiniteRankList, &infiniteWeekRankList,
         &infiniteMonthRankList, &warWeekRankList, &normalStageRankList, &hardStageRankList })
    l->reset();
  onCallbackRankingPopup = nullptr;
  rankOpenTab = 1;
  stageRankType = 1;
}
