/*
 * Fills one equipment cell from an Equip and hands taps to callbackClick, passing the cell itself.
 * awake wires the button, and Build may run again on a reused cell: it replaces curEquip and
 * redraws the icon it already has.
 */
#include "equipment/SynEquipSlot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "equipment/Equip.h"

void SynEquipSlot::registerType() {
  engine::ComponentRegistry::add<SynEquipSlot>("SynEquipSlot")
      .child("selected", &SynEquipSlot::selected, "selected")
      .child("equiped", &SynEquipSlot::equiped, "equiped")
      .child("slotNewParent", &SynEquipSlot::slotNewParent, "slotNewParent");
}

void SynEquipSlot::awake() {
  if (auto* button = object()->getComponent<engine::Button>())
    button->onClick.addListener([this] { onClick(); });
}

void SynEquipSlot::Build(std::shared_ptr<Equip> eData) {
  curEquip = std::move(eData);
  // The icon is made on the first Build and kept; without a slotNewParent it hangs on the cell's
  // own object.
  if (!slotNew)
    slotNew = equipSlotNew::create(slotNewParent.get() ? slotNewParent.get() : object());
  if (equipSlotNew* icon = slotNew.get()) icon->Build(curEquip, 0);
  engine::setActive(selected, false);
  engine::setActive(equiped, curEquip && curEquip->card_id > 0);
}

int SynEquipSlot::getEquipID() const {
  return curEquip ? curEquip->id : 0;
}

void SynEquipSlot::onClick() {
  if (callbackClick) callbackClick(*this);
}
