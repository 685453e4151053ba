/*
 * Shows which army types can wear a piece by the opacity of their marks. Build asks the model
 * about each type, Clear dims them all, and both walk the marks through forEachMark.
 */
#include "equipment/EquipUse.h"

#include "engine/core/ComponentRegistry.h"
#include "equipment/EquipModel.h"

void EquipUse::registerType() {
  engine::ComponentRegistry::add<EquipUse>("EquipUse")
      .child("sword", &EquipUse::sword, "sword")
      .child("bow", &EquipUse::bow, "bow")
      .child("magic", &EquipUse::magic, "magic")
      .child("shield", &EquipUse::shield, "shield")
      .child("horse", &EquipUse::horse, "horse")
      .child("car", &EquipUse::car, "car");
}

// The string is what chkUseType receives, so it must stay a type name the model knows.
template <class F>
void EquipUse::forEachMark(F&& f) {
  f("sword", sword);
  f("bow", bow);
  f("magic", magic);
  f("shield", shield);
  f("horse", horse);
  f("car", car);
}

void EquipUse::Clear() {
  forEachMark([](const char*, engine::Handle<engine::CanvasGroup>& mark) {
    if (engine::CanvasGroup* g = mark.get()) g->setAlpha(kOff);
  });
}

void EquipUse::Build(const EquipModel& model) {
  forEachMark([&model](const char* army, engine::Handle<engine::CanvasGroup>& mark) {
    if (engine::CanvasGroup* g = mark.get()) g->setAlpha(model.chkUseType(army) ? 1.0f : kOff);
  });
}
