/*
 * Lines up copies of one template object as the component starts, in test mode only; registerType
 * makes the template and the count settable by name.
 */
#include "tools/DefenceToolGrid.h"

#include "battle/requests/InterDefence.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

void DefenceToolGrid::registerType() {
  engine::ComponentRegistry::add<DefenceToolGrid>("DefenceToolGrid")
      .field("gridSet", &DefenceToolGrid::gridSet)
      .field("cntGrid", &DefenceToolGrid::cntGrid);
}

void DefenceToolGrid::start() {
  if (InterDefence::isTestMode) makeGrid();
}

void DefenceToolGrid::makeGrid() {
  if (!gridSet) return;
  // The bound is inclusive: cntGrid 10 runs i from 0 to 20.
  for (int i = 0; i <= 2 * cntGrid; ++i) {
    engine::Object* copy = engine::Object::instantiate(*gridSet, object());
    copy->setPosition({ static_cast<float>(2 * cntGrid - 2 * i), 1.5f, -2.0f });
    copy->setActive(true);
  }
}
