/*
 * Flies an arrow with one per-frame routine that Shot starts and Stop or Destroy ends. Shot sets
 * no position, so the same call launches a fresh arrow and resumes a stopped one where it hangs.
 */
#include "title/MinigameArrow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "title/MinigameObjectPool.h"

void MinigameArrow::registerType() {
  engine::ComponentRegistry::add<MinigameArrow>("MinigameArrow")
      .field("speed", &MinigameArrow::speed)
      .field("objectPool", &MinigameArrow::objectPool);
}

void MinigameArrow::Shot(MinigameObjectPool* pool) {
  if (!objectPool) objectPool = pool;
  curSpeed = speed;
  // Ends a flight still running; two routines would move the arrow twice a frame.
  stopAllRoutines();
  startRoutine(StartArrowShot());
}

void MinigameArrow::Stop() {
  curSpeed = 0;
  stopAllRoutines();
}

void MinigameArrow::Destroy() {
  curSpeed = 0;
  stopAllRoutines();
  if (MinigameObjectPool* pool = objectPool.get())
    pool->ReturnObject(MINIGAME_POOL_TYPE::ARROW, object());
}

engine::Routine MinigameArrow::StartArrowShot() {
  while (object()->position().x < 10000) {
    const engine::Vec3 p = object()->position();
    // At speed 5, a frame of 0.1 s adds 0.5 to x.
    object()->setPosition({ p.x + curSpeed * engine::Engine::get().deltaTime(), p.y, p.z });
    co_await engine::wait::nextFrame();
  }
}
