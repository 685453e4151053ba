/*
 * Registers the component and its "onEnd" action by name, for scenes to use.
 */
#include "battle_ui/AttackPrePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiEvent.h"

void AttackPrePopup::registerType() {
  engine::ComponentRegistry::add<AttackPrePopup>("AttackPrePopup");
  engine::UiActions::add<AttackPrePopup>("onEnd", &AttackPrePopup::onEnd);
}
