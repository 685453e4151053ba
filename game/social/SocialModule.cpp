/*
 * Connects the war store to the subsystems that use it. install registers the records and table
 * setters, then fills hook slots in battle, rewards, purchase, quests and the main page, so those
 * reach WarData through functions instead of including it. The slots hold plain functions or
 * lambdas without captures that read WarData's static members when called. For that reason reset
 * empties the stores but leaves the slots filled, and they answer with their defaults until new
 * data arrives.
 */
#include "social/SocialModule.h"

#include "battle/BattleHooks.h"
#include "campaign/Quest2Data.h"
#include "lobby/Page_Main.h"
#include "protocol/RecordViews.h"
#include "protocol/TableDispatch.h"
#include "purchase/PurchaseHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/SlotAudit.h"
#include "social/RankLogic.h"
#include "social/SocialRecords.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "social/guild/GuildModule.h"

namespace {

// A record of another type casts to null, and WarData then holds no player record, just as if null
// had been passed.
void setPlayerWar(const BeanPtr& record) {
  WarData::setPlayerWar(std::dynamic_pointer_cast<PlayerWar>(record));
}

// What the war battle's start and end, its result screen, the purchase
// answers, rewards and quests read of and hand to the war store.
void fillWarSlots() {
  BattleHooks& battle = BattleHooks::get();
  battle.warHonor = [] {
    return WarData::player_war ? WarData::player_war->getRealRankPoint() : 0;
  };
  battle.setPlayerWar = &setPlayerWar;
  battle.setPlayerWarStatList = [](const BeanList& list) {
    WarData::setPlayerWarStatList(rowsOf<PlayerWarStat>(list));
  };
  battle.clearWarStatList = &WarData::ClearWarStatList;
  battle.setOppoRankPlayerList = [](const BeanList& list) {
    WarData::setOppoRankPlayerList(rowsOf<RankPlayer>(list));
  };
  battle.updateWarMain = &WarData::updateWaeMain;
  // Needs both the season and the player's record; with either absent it answers nullopt instead
  // of a half-filled standing. The values are given by position, so their order must follow the
  // fields of WarStanding.
  battle.warStanding = []() -> std::optional<BattleHooks::WarStanding> {
    const auto& w = WarData::player_war;
    if (!WarData::war || !w) return std::nullopt;
    return BattleHooks::WarStanding { WarData::war->state,  w->grade1, w->point1, w->prev_point1,
                                      w->next_grade_point1, w->grade2, w->point2, w->prev_point2,
                                      w->next_grade_point2 };
  };
  battle.warPrevExp = &WarData::getPrevExp;
  battle.warNextExp = &WarData::getNextExp;

  RewardHooks::get().warBattlePoint = [] {
    return WarData::player_war ? WarData::player_war->bp : 0;
  };
  RewardScreenHooks::get().warGradeName = [](int grade) -> std::optional<std::string> {
    const auto row = WarData::getWarGradeModel(grade);
    if (!row) return std::nullopt;
    return row->GetName();
  };
  PurchaseHooks::get().setPlayerWar = [](BeanPtr record) { setPlayerWar(record); };
  Quest2Data::reachSources.warBestGrade = []() -> std::optional<int> {
    if (!WarData::player_war_stat) return std::nullopt;
    return WarData::player_war_stat->best_grade;
  };
  // The tab is stored before the request is made, so it is already in place while the request
  // runs.
  Page_Main::hooks.requestWarRankOpen = [] {
    RankLogic::rankOpenTab = 7;
    RankLogic::requestWarRankOpen();
  };
}

}  // namespace

void SocialModule::install() {
  SlotAudit::markInstalled("social");
  SocialRecords::install();
  TableDispatch::addSetter<WarGrade>("war", "war_grade_list", &WarData::setGradeModel);
  TableDispatch::addSetter<WarReward>("war", "war_reward_list", &WarData::setRewardModel);
  fillWarSlots();
  GuildModule::install();
}

// WarData goes first, which stops its timers and drops the callbacks that would call
// WarLogic::reqWarInfo.
void SocialModule::reset() {
  WarData::reset();
  WarLogic::reset();
  RankLogic::reset();
  GuildModule::reset();
}
