#include "equipment/EquipScreens.h"

#include "equipment/AttachmentPopup.h"
#include "equipment/EquipSmallPopups.h"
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
}
