/*
 * Gathers the registration of the equipment and forge components into one call. Each type named
 * here hands its children or fields to ComponentRegistry through its own static registerType, and
 * its tap handlers, where it has any, to UiActions, both under string names. EquipScreens itself
 * keeps no state and only fixes the list, so a new equipment component needs its line here unless
 * something else registers it.
 */
#include "equipment/EquipScreens.h"

#include "equipment/AttachmentPopup.h"
#include "equipment/EnhancePopup.h"
#include "equipment/EquipChange.h"
#include "equipment/EquipSlot.h"
#include "equipment/EquipSmallPopups.h"
#include "equipment/EquipLevelupPopups.h"
#include "equipment/EquipProducePopup.h"
#include "equipment/EquipUse.h"
#include "equipment/ForgeTabs.h"
#include "equipment/GrowthPotionPopup.h"
#include "equipment/Page_Equip.h"
#include "equipment/ProduceTab.h"
#include "equipment/SmithLevelup.h"
#include "equipment/SynEquipPopup.h"
#include "equipment/SynEquipSlot.h"
#include "equipment/equipSlotNew.h"

// One header can stand for several lines: EquipSmallPopups.h brings EquipTraitInfoPopup and
// EquipSelectConditionPopup, and ForgeTabs.h brings Page_Equip_SynTab and Page_Equip_decompoTab.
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
  Page_Equip::registerType();
  Page_Equip_SynTab::registerType();
  Page_Equip_decompoTab::registerType();
  ProduceSlot::registerType();
  Page_Equip_ProduceTab::registerType();
  SmithLevel::registerType();
  SmithLevelupSlot::registerType();
  EquipMaterialSlot::registerType();
  SmithLevelupPopup::registerType();
  EquipProduceMaterialSlot::registerType();
  EquipProducePopup::registerType();
  GrowthPotionPopup::registerType();
  EquipLevelupPopup::registerType();
  WarningEquipLevelupPopup::registerType();
  UpgradeEquipPopup::registerType();
  SynEquipPopup::registerType();
  SynEquipResultPopup::registerType();
}
