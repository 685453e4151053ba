#pragma once
// The equipment list cell of the forge tabs and the feeding popup: the
// icon, a selection mark and a worn mark; a tap goes to the list owner.
//
// Children: "selected", "equiped" (objects), "slotNewParent" (the icon's
// parent); a Button on the cell's object.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "equipment/equipSlotNew.h"

class Equip;

class SynEquipSlot : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void Build(std::shared_ptr<Equip> eData);
  const std::shared_ptr<Equip>& getEquip() const { return curEquip; }
  int getEquipID() const;
  void onClick();

  engine::ObjectHandle selected;
  engine::ObjectHandle equiped;
  engine::ObjectHandle slotNewParent;
  engine::Handle<equipSlotNew> slotNew;
  std::function<void(SynEquipSlot&)> callbackClick;
  std::shared_ptr<Equip> curEquip;
};
