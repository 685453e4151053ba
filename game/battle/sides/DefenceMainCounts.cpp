// The controller's object count, kill-target check and reset, which reach
// the sides.

#include "battle/DefenceMain.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"

int DefenceMain::getTotalObjectCount() {
  return (base1 ? base1->getUnitCount() : 0) + (base2 ? base2->getUnitCount() : 0);
}

bool DefenceMain::checkReqKillTarget() {
  for (const auto& [id, left] : reqKillTarget)
    if (left > 0) return false;
  return true;
}

void DefenceMain::reset() {
  state = DefenceState::None;
  result = DefenceResult::None;
  base1.reset();
  mb = nullptr;
  base2.reset();
  MAX_OBJECT_NUM = 500;
  isMoneyLock = false;
  maxTime = curTime = 0;
  castleBaseHp = 200;
  castleBaseAtk = 80;
  castleBaseRange = 12;
  clearBonusStat();
  reqKillCount = 100;
  reqKillTarget.clear();
  castleRange = nullptr;
  combinationIconSpriteDict.clear();
  combinationBuffDictClear();
  listRebirthCount.clear();
  cnt_castle_attack = cnt_defence_money = cnt_use_skill = 0;
  is_kill_boss = is_kill_castle = open_inf_stop_popup = false;
  generate_index = 0;
  processLock = false;
  waveTotalEnemycount.clear();
  waveCurEnemyCount.clear();
  upgradeKey = false;
  touchTime = 0;
  // The hand's refill timer and the automatic player's pending slot carry
  // over between battles in play as well.
  DefenceDeck::timer = 0;
  DefenceStage::realIdx = -1;
}
