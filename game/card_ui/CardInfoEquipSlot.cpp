/*
 * Shows one item in a slot and reports presses: awake ties the button to OnClick, Build stores the
 * slot type and fills the icon, and OnClick passes that type to callback.
 */
#include "card_ui/CardInfoEquipSlot.h"

#include "card_ui/TroopUi.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiActions.h"
#include "equipment/equipSlotNew.h"

void CardInfoEquipSlot::registerType() {
  engine::ComponentRegistry::add<CardInfoEquipSlot>("CardInfoEquipSlot")
      .child("selected", &CardInfoEquipSlot::selected, "selected")
      .child("btnSelect", &CardInfoEquipSlot::btnSelect, "btnSelect")
      .child("slotNewParent", &CardInfoEquipSlot::slotNewParent, "btnSelect/slotNewParent");
  engine::UiActions::add<CardInfoEquipSlot>("OnClick", &CardInfoEquipSlot::OnClick);
}

void CardInfoEquipSlot::awake() {
  if (engine::Button* b = btnSelect.get()) troopui::bindClick(b->object(), [this] { OnClick(); });
}

void CardInfoEquipSlot::Build(const std::shared_ptr<Equip>& slotEquip, int type) {
  equipType = type;
  // Build drops the mark, so a caller that wants the slot selected sets it afterwards.
  troopui::shown(selected, false);
  if (!slotNew.get()) {
    engine::Object* parent = slotNewParent.get() ? slotNewParent.get() : object();
    slotNew = equipSlotNew::create(parent);
  }
  if (equipSlotNew* icon = slotNew.get()) icon->Build(slotEquip, type);
}

void CardInfoEquipSlot::OnClick() {
  // The callback comes first because the popup's handler clears the marks of all three slots;
  // shown earlier, this mark would be lost.
  if (callback) callback(equipType);
  troopui::shown(selected, true);
}
