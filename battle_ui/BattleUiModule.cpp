/*
 * Has each popup class register itself through its own static registerType.
 */
#include "battle_ui/BattleUiModule.h"

#include "battle_ui/AttackPrePopup.h"
#include "battle_ui/CardGetInDefencePopup.h"

void BattleUiModule::install() {
  CardGetInDefencePopup::registerType();
  AttackPrePopup::registerType();
}
