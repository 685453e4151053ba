/*
 * Hands GameData one function that runs the init() of the tower, expedition and infinite record
 * types listed in it. install() itself initialises none of them; that happens when the
 * registration is run.
 */
#include "modes/ModesRecords.h"

#include "modes/expedition/NewSearchModel.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "modes/infinite/Infinite.h"
#include "modes/infinite/InfiniteBossModel.h"
#include "modes/infinite/InfiniteBufModel.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "modes/infinite/InfiniteRankEntries.h"
#include "modes/infinite/InfiniteTableRows.h"
#include "modes/infinite/PlayerInfinite.h"
#include "modes/tower/PlayerTower.h"
#include "modes/tower/PlayerTowerBoss.h"
#include "modes/tower/TowerBoss.h"
#include "modes/tower/TowerEnhanceNum.h"
#include "modes/tower/TowerInfoModel.h"
#include "modes/tower/TowerModel.h"
#include "modes/tower/TowerNpcModel.h"
#include "protocol/GameData.h"

void ModesRecords::install() {
  // The lambda captures nothing, so it can run at any later time without depending on this call. A
  // record type added to these modes needs its init() in this list to be registered along with the
  // others, under the same name "modes".
  GameData::addRegistration("modes", [] {
    PlayerTower::init();
    PlayerTowerBoss::init();
    TowerModel::init();
    TowerInfoModel::init();
    TowerNpcModel::init();
    TowerBoss::init();
    TowerEnhanceNum::init();
    PlayerSearchNew::init();
    NewSearchModel::init();
    SearchNewRewardArmyModel::init();
    SearchNewRewardMapModel::init();
    InfiniteInfoModel::init();
    InfiniteBufModel::init();
    InfiniteBossModel::init();
    PlayerInfinite::init();
    Infinite::init();
    InfiniteBufGroupModel::init();
    InfiniteBufCharModel::init();
    InfiniteGenScriptModel::init();
    InfiniteMonsterModel::init();
    InfinitePointRewardModel::init();
    InfiniteRewardModel::init();
    InfiniteGuildWeek::init();
    InfiniteGuildMonth::init();
    InfinitePlayerWeek::init();
    InfinitePlayerMonth::init();
  });
}
