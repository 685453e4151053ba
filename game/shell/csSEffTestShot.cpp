/*
 * Moves a test object at a steady rate and schedules its removal when it starts.
 */
#include "shell/csSEffTestShot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

void csSEffTestShot::registerType() {
  engine::ComponentRegistry::add<csSEffTestShot>("csSEffTestShot")
      .field("speed", &csSEffTestShot::speed)
      .field("lifeTime", &csSEffTestShot::lifeTime);
}

void csSEffTestShot::start() {
  engine::destroy(object(), lifeTime);
}

void csSEffTestShot::update() {
  engine::Vec3 p = object()->localPosition();
  // Scaled by frame time, so the pace does not depend on the frame rate: 3 per second for 2
  // seconds covers about 6.
  p.x += speed * engine::Engine::get().deltaTime();
  object()->setLocalPosition(p);
}
