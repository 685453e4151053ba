/*
 * Plugs the card screens into the engine: registers their components, queues the table type for
 * GameData, and connects the feeding popup to the troop page. The troop page is the one part with
 * shared state to reset.
 */
#include "card_ui/CardUiModule.h"

#include "card_ui/ArmyTypeInfoPopup.h"
#include "card_ui/ArtificeModel.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/ComparePopup.h"
#include "card_ui/ImgTalent.h"
#include "card_ui/Page_Troop.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopDeploySlot.h"
#include "card_ui/TroopInfoSlot.h"
#include "equipment/EquipHooks.h"
#include "protocol/GameData.h"
#include "shell/SlotAudit.h"

void CardUiModule::install() {
  SlotAudit::markInstalled("card_ui");
  // Only queued here: ArtificeModel::init runs when GameData calls the registration, not during
  // install.
  GameData::addRegistration("card_ui", [] { ArtificeModel::init(); });
  ImgTalent::registerType();
  TroopDeploySlot::registerType();
  TroopDeployItem::registerType();
  TroopInfoSlot::registerType();
  Page_Troop::registerType();
  CompareSlot::registerType();
  ComparePopup::registerType();
  ArmyTypeInfoSlot::registerType();
  ArmyTypeInfoPopup::registerType();
  // The feeding popup's close lets go of the troop page's selected slot.
  EquipHooks::get().clearTroopSelected = [] { Page_Troop::selectedDeploySlot = {}; };
  CardInfoPopup::registerType();
}

void CardUiModule::reset() {
  Page_Troop::reset();
}
