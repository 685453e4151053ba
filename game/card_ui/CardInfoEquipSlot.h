#pragma once
// One equipment slot of the army card popup's equipment section (weapon,
// armour or other): the item icon, made on first use under
// "slotNewParent", the slot's button and its selection mark. A press runs
// `callback` with the slot type, then shows the mark.
//
// Children (made headless when missing): "selected", "btnSelect"
// (Button), "btnSelect/slotNewParent" (the icon sits inside the button).
// Scene action "OnClick".

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class Equip;
class equipSlotNew;

class CardInfoEquipSlot : public engine::Component {
public:
  static void registerType();
  void awake() override;

  void Build(const std::shared_ptr<Equip>& slotEquip, int type);
  void OnClick();

  engine::ObjectHandle selected;
  engine::Handle<engine::Button> btnSelect;
  std::function<void(int)> callback;
  int equipType { 0 };
  engine::Handle<equipSlotNew> slotNew;
  engine::ObjectHandle slotNewParent;
};
