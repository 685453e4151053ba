#pragma once
// The usage marks of the older equipment screens: one group per army type
// (sword, bow, magic, shield, horse, car; spear has none), full opacity for
// the types a model can be worn by, 0.3 for the others.
// Children: "sword", "bow", "magic", "shield", "horse", "car" (CanvasGroup).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

class EquipModel;

class EquipUse : public engine::Component {
public:
  static constexpr float kOff = 0.3f;
  static void registerType();
  void Clear();
  void Build(const EquipModel& model);

  engine::Handle<engine::CanvasGroup> sword;
  engine::Handle<engine::CanvasGroup> bow;
  engine::Handle<engine::CanvasGroup> magic;
  engine::Handle<engine::CanvasGroup> shield;
  engine::Handle<engine::CanvasGroup> horse;
  engine::Handle<engine::CanvasGroup> car;

private:
  template <class F>
  void forEachMark(F&& f);
};
