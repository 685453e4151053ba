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
#include "protocol/GameData.h"
#include "shell/SlotAudit.h"

void CardUiModule::install() {
  SlotAudit::markInstalled("card_ui");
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
  CardInfoPopup::registerType();
}

void CardUiModule::reset() {
  Page_Troop::reset();
}
