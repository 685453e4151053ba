/*
 * Fires the player castle's volley and launches its single arrows. A shot goes out through the
 * castleArrow hook and restarts the cool-down; each arrow is then handed to a skill effect on the
 * player's side.
 */
#include "battle/skills/DCastleAttack.h"

#include <memory>

#include "battle/BattleHooks.h"
#include "battle/BattleLog.h"
#include "battle/DefenceMain.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DUnit.h"
#include "shell/SoundManager.h"

bool DCastleAttack::fire() {
  DMBase* player = DefenceMain::base1.get();
  if (!player || !player->castle || player->curAtkCool > 0) return false;
  const BattleUiHooks& ui = BattleUiHooks::get();
  if (ui.hideCastleAttackEffect) ui.hideCastleAttackEffect();
  const int n = static_cast<int>(player->castle->stat[DUnit::Stat::Range]) * 3;
  SoundManager::playDefenceEffect(SoundManager::kEffect, "rainofarrow", "mp3");
  // Arrow i waits i / (5n) seconds. A Range of 7.9 is cut to 7, giving n = 21 and a last delay of
  // 20 / 105, about 0.19 s.
  if (const auto& arrow = BattleHooks::get().castleArrow)
    for (int i = 0; i < n; ++i) arrow(i, static_cast<float>(i) / (5.0f * static_cast<float>(n)));
  player->curAtkCool = player->castleAtkCoolTime;
  ++DefenceMain::cnt_castle_attack;
  // The castle-attack button shows the new cool-down.
  if (ui.checkCastleButtons) ui.checkCastleButtons();
  BattleLog::castleShot(true, n);
  return true;
}

void DCastleAttack::launchArrow(int index, float delay) {
  if (DMBase* player = DefenceMain::base1.get())
    DSkillEff::make(*player, index)->playCastleAttackWithDelay(delay);
}
