/*
 * Copies one object at the first pointer press and puts the copy under the same parent.
 */
#include "shell/csTestMain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"

void csTestMain::registerType() {
  engine::ComponentRegistry::add<csTestMain>("csTestMain").field("obj", &csTestMain::obj);
}

void csTestMain::update() {
  if (isCreate || !engine::Input::current().pointerWentDown()) return;
  // Set before obj is tested, so a press with no obj also uses up the single copy.
  isCreate = true;
  if (engine::Object* source = obj.get()) engine::Object::instantiate(*source, source->parent());
}
