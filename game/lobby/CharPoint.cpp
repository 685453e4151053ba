/*
 * Shows one of a marker's two pictures by hiding both first and then turning on the one the value
 * picks, so a rebuilt marker cannot show both.
 */
#include "lobby/CharPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"

void CharPoint::registerType() {
  engine::ComponentRegistry::add<CharPoint>("CharPoint")
      .child("imgSelected", &CharPoint::imgSelected, "imgSelected")
      .child("imgNormal", &CharPoint::imgNormal, "imgNormal");
}

void CharPoint::Clear() {
  engine::setActive(imgSelected, false);
  engine::setActive(imgNormal, false);
}

void CharPoint::Build(int value) {
  Clear();
  engine::setActive(value < 10 ? imgNormal : imgSelected, true);
}
