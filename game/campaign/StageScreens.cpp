/*
 * Registers the component types of the campaign screens and connects the stage page to the battle,
 * and for tests empties the state those screens keep outside their objects. A reset leaves the
 * registrations and the battle's slot as they are.
 */
#include "campaign/StageScreens.h"

#include "battle/BattleHooks.h"
#include "campaign/AutoRepeatPopup.h"
#include "campaign/Castle.h"
#include "campaign/ChapListItem.h"
#include "campaign/EventDefenceQuestPopup.h"
#include "campaign/EventDefenceQuestSlot.h"
#include "campaign/EventScenarioPopup.h"
#include "campaign/EventStageSlot.h"
#include "campaign/Flag.h"
#include "campaign/InstantPopup.h"
#include "campaign/Monster.h"
#include "campaign/Page_EventStage.h"
#include "campaign/Page_Stage.h"
#include "campaign/StageBattle.h"
#include "campaign/StageListItem.h"
#include "campaign/StageScreenHooks.h"
#include "campaign/UseInstantPopup.h"

// The one instance is made on the first call, and reset() assigns over it, so references to it
// stay valid.
StageScreenHooks& StageScreenHooks::get() {
  static StageScreenHooks hooks;
  return hooks;
}

void StageScreens::install() {
  Flag::registerType();
  Castle::registerType();
  StageBattle::registerType();
  Monster::registerType();
  ChapListItem::registerType();
  StageListItem::registerType();
  Page_Stage::registerType();
  UseInstantPopup::registerType();
  InstantPopup::registerType();
  AutoRepeatPopup::registerType();
  Page_EventStage::registerType();
  EventStageSlot::registerType();
  EventScenarioPopup::registerType();
  EventDefenceQuestPopup::registerType();
  EventDefenceQuestSlot::registerType();
  BattleHooks::get().stagePageUnlock = &Page_Stage::unlock;
}

void StageScreens::reset() {
  Page_Stage::reset();
  // Slots filled by other subsystems are emptied too, so their owners have to fill them again
  // afterwards.
  StageScreenHooks::reset();
  AutoRepeatPopup::hooks = {};
}
