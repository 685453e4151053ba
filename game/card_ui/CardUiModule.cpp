/*
 * Connects the card screens to the rest of the game. The install call registers the screens'
 * component types, queues the artifice record's setup with the game data, and fills hooks through
 * which the collection screen, the equipment code and the card list reach tiles and pages they do
 * not build themselves. The collection hooks find or add a DeploySlot on the cell they are given.
 * The reset call only passes on to the troop page.
 */
#include "card_ui/CardUiModule.h"

#include "card_ui/ArmyTypeInfoPopup.h"
#include "card_ui/ArtificeModel.h"
#include "card_ui/AwakePopup.h"
#include "card_ui/CardDiff.h"
#include "card_ui/CardInfoEquipSlot.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/CardSkillInfo.h"
#include "card_ui/CharMain.h"
#include "card_ui/ComparePopup.h"
#include "card_ui/DeploySlot.h"
#include "card_ui/GradeUpPopup.h"
#include "card_ui/ImgTalent.h"
#include "card_ui/Page_Card.h"
#include "card_ui/Page_CardDeploy.h"
#include "card_ui/Page_CardInfo.h"
#include "card_ui/Page_Troop.h"
#include "card_ui/ReleasePopup.h"
#include "card_ui/SellSkillPopup.h"
#include "card_ui/SkillCondPopup.h"
#include "card_ui/TalentWidgets.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopDeploySlot.h"
#include "card_ui/TroopInfoSlot.h"
#include "cards/CollectionScreenHooks.h"
#include "engine/core/Object.h"
#include "equipment/EquipHooks.h"
#include "protocol/GameData.h"
#include "shell/SlotAudit.h"

void CardUiModule::install() {
  SlotAudit::markInstalled("card_ui");
  // Handed over as a callback, so ArtificeModel::init runs when GameData calls it and not during
  // install.
  GameData::addRegistration("card_ui", [] { ArtificeModel::init(); });
  ImgTalent::registerType();
  TalentSlot::registerType();
  TalentInfoSlot::registerType();
  TalentSimple::registerType();
  TalentBtnSlot::registerType();
  TroopDeploySlot::registerType();
  TroopDeployItem::registerType();
  TroopInfoSlot::registerType();
  Page_Troop::registerType();
  CompareSlot::registerType();
  ComparePopup::registerType();
  ArmyTypeInfoSlot::registerType();
  ArmyTypeInfoPopup::registerType();
  ReleasePopup::registerType();
  CardSkillInfo::registerType();
  SellSkillPopup::registerType();
  SkillCondSlot::registerType();
  SkillCondPopup::registerType();
  DeploySlot::registerType();
  CardDiff::registerType();

  SlotAudit::markInstalled("card_ui/deck-slot");
  CollectionScreenHooks& collection = CollectionScreenHooks::get();
  // The collection rows' member cells carry a tile; one is added to a cell
  // that lacks it.
  auto tileOf = [](engine::Object* cell) -> DeploySlot* {
    // A null cell gives a null tile, which both hooks below test before use.
    if (!cell) return nullptr;
    if (DeploySlot* s = cell->getComponent<DeploySlot>()) return s;
    return cell->addComponent<DeploySlot>();
  };
  // The hooks outlive this call, so they capture tileOf by value; a reference to the local lambda
  // would dangle once install returns.
  collection.initMemberSlot = [tileOf](engine::Object* cell) {
    if (DeploySlot* s = tileOf(cell)) s->Init();
  };
  collection.buildMemberSlot = [tileOf](engine::Object* cell, int cardId) {
    if (DeploySlot* s = tileOf(cell)) {
      // Cells can come back with a tile already on them, so the old content is cleared before the
      // new card is built.
      s->Clear();
      s->BuildCollection(cardId);
    }
  };
  // The feeding popup's close lets go of the troop page's selected slot.
  EquipHooks::get().clearTroopSelected = [] { Page_Troop::selectedDeploySlot = {}; };
  CardInfoEquipSlot::registerType();
  CardInfoPopup::registerType();
  GradeUpAnimation::registerType();
  GradeUpPopup::registerType();

  CharMain::registerType();
  CharMain::installListHook();
  SlotAudit::markInstalled("card_ui/card-tile");
  Page_Card::registerType();
  AwakePopup::registerType();
  Page_CardDeploy::registerType();
  Page_CardInfo::registerType();
}

void CardUiModule::reset() {
  Page_Troop::reset();
}
