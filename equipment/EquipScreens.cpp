/*
 * Gathers the registration of the equipment slots, popups and screens into one call, with the
 * details left to each type's registerType. It keeps no flag of its own, so a second call runs
 * every registration again.
 */
#include "equipment/EquipScreens.h"

#include "equipment/AttachmentPopup.h"
#include "equipment/EnhancePopup.h"
#include "equipment/EquipChange.h"
#include "equipment/EquipSlot.h"
#include "equipment/EquipSmallPopups.h"
#include "equipment/EquipUse.h"
#include "equipment/SynEquipSlot.h"
#include "equipment/equipSlotNew.h"

void EquipScreens::registerTypes() {
  equipSlotNew::registerType();
  SynEquipSlot::registerType();
  EquipTraitInfoPopup::registerType();
  EquipSelectConditionPopup::registerType();
  AttachmentEquipSlot::registerType();
  AttachmentPopup::registerType();
  CompareEquipSlot::registerType();
  CompareEquipPopup::registerType();
  EquipUse::registerType();
  EquipSlot::registerType();
  EquipChange::registerType();
  EnhancePopup::registerType();
}
