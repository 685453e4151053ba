/*
 * Moves an infinite-dungeon run from wave to wave, all in static state shared with the battle.
 * init does not touch maxWave or the wave time, which have their own setters; addWave then steps
 * the run on, and CheckWaveEnd can hold only after it has gone past the last wave.
 */
#include "battle/scene/WaveLogic.h"

#include <cmath>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"

void WaveLogic::init() {
  curWave = 1;
  clearTime = 0;
  cnt_reward1 = cnt_reward2 = cnt_reward3 = 0;
}

void WaveLogic::setCntReward(int idx, int value) {
  if (idx == 1)
    cnt_reward1 = value;
  else if (idx == 2)
    cnt_reward2 = value;
  else if (idx == 3)
    cnt_reward3 = value;
}

int WaveLogic::getCntReward(int idx) {
  if (idx == 1) return cnt_reward1;
  if (idx == 2) return cnt_reward2;
  if (idx == 3) return cnt_reward3;
  return 0;
}

void WaveLogic::addWave(float time) {
  ++curWave;
  // The counter rests at one past the last wave: with maxWave 5 it stops at 6, and such calls
  // change no time, units or texts.
  if (curWave > maxWave) {
    curWave = maxWave + 1;
    return;
  }
  // With an interval of 30, a wave begun at 65 ends at 95; the last wave runs to the battle's full
  // time.
  waveTime = curWave < maxWave ? waveTimeInterval + time : DefenceMain::maxTime;
  // A new wave clears the field: the player's walkers go back by half the
  // distance between the two spawn points.
  if (DefenceMain::base1 && DefenceMain::base2) {
    const float push =
        std::fabs(DefenceMain::base2->genPoint - DefenceMain::base1->genPoint) * 0.5f;
    for (DUnit* u = DefenceMain::base1->headUnit.get(); u; u = u->nextUnit.get())
      if (!u->isBuildingType()) u->checkKnockback(push, 3, DUnit::knockbackType::Always);
  }
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (ui.showSubmissionText) ui.showSubmissionText();
  if (ui.setTextWave) {
    auto alive = DefenceMain::waveCurEnemyCount.find(curWave);
    auto total = DefenceMain::waveTotalEnemycount.find(curWave);
    ui.setTextWave(alive == DefenceMain::waveCurEnemyCount.end() ? 0 : alive->second,
                   total == DefenceMain::waveTotalEnemycount.end() ? 0 : total->second);
  }
}

bool WaveLogic::CheckWaveEnd() {
  if (curWave <= maxWave) return false;
  // Wave ids are taken to run from 1 without gaps; an id with no entry counts as having no enemy
  // alive.
  const int waves = static_cast<int>(DefenceMain::waveCurEnemyCount.size());
  for (int id = 1; id <= waves; ++id) {
    auto it = DefenceMain::waveCurEnemyCount.find(id);
    if (it != DefenceMain::waveCurEnemyCount.end() && it->second >= 1) return false;
  }
  return true;
}

void WaveLogic::reset() {
  curWave = maxWave = 0;
  waveTime = waveTimeInterval = clearTime = 0;
  cnt_reward1 = cnt_reward2 = cnt_reward3 = 0;
  remainTime = remainMoney = remainCastleHp = 0;
  listDeck.clear();
  remainCastleLevel = 0;
  isMaxCastleLevel = false;
}
