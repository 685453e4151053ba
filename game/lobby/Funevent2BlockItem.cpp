/*
 * Shows or hides a block's lucky bag by its value, looking the child up again by name whenever the
 * handle gives nothing.
 */
#include "lobby/Funevent2BlockItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"

void Funevent2BlockItem::registerType() {
  engine::ComponentRegistry::add<Funevent2BlockItem>("Funevent2BlockItem")
      .field("type", &Funevent2BlockItem::type);
}

void Funevent2BlockItem::build(int value) {
  if (!luckybag.get()) luckybag = object()->findChild("luckybag");
  engine::setActive(luckybag, value > 0);
}
