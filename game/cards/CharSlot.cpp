/*
 * Registers the type name so that scenes can refer to it.
 */
#include "cards/CharSlot.h"

#include "engine/core/ComponentRegistry.h"

void CharSlot::registerType() {
  engine::ComponentRegistry::add<CharSlot>("CharSlot");
}
