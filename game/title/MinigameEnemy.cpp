/*
 * Drives an enemy from its walk to one of two ends. An arrow leads through Hit and the "hit"
 * animation to DieCheck, which fades it out; the character leads through Attack and the "attack"
 * animation to AttackCheck, which returns it to the pool at once. The flags canMove and canHit
 * keep the two ends apart. A reused enemy needs setIndex before Move, as canMove stays false after
 * a contact, and init before Move, as init sets the "idle" animation.
 */
#include "title/MinigameEnemy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "shell/SoundManager.h"
#include "title/MinigameArrow.h"
#include "title/MinigameObjectPool.h"

void MinigameEnemy::registerType() {
  engine::ComponentRegistry::add<MinigameEnemy>("MinigameEnemy")
      .field("damage", &MinigameEnemy::damage)
      .field("speed", &MinigameEnemy::speed)
      .field("hitEffect", &MinigameEnemy::hitEffect)
      .field("hitEffectPoint", &MinigameEnemy::hitEffectPoint)
      .field("hitEffectLife", &MinigameEnemy::hitEffectLife)
      .field("objectPool", &MinigameEnemy::objectPool);
}

void MinigameEnemy::setIndex(int index_, MinigameObjectPool* pool) {
  if (!objectPool) objectPool = pool;
  canMove = true;
  canHit = true;
  index = index_;
}

void MinigameEnemy::Move() {
  if (!canMove) return;
  curSpeed = speed;
  stopAllRoutines();
  startRoutine(StartMove());
  setSpineAnimation("run");
}

void MinigameEnemy::Stop() {
  if (canMove) stopAllRoutines();
}

void MinigameEnemy::OnTriggerEnter(engine::Object* other) {
  if (!canHit || !other) return;
  if (other->tag() == kArrowTag) {
    // Both flags drop before anything else happens, so a second arrow touching in the same pass is
    // ignored and flies on.
    canMove = false;
    canHit = false;
    Hit(damage);
    if (auto* arrow = other->getComponentInParent<MinigameArrow>(true)) arrow->Destroy();
  } else if (other->tag() == kCharTag) {
    canMove = false;
    // The character is looked up as a MinigameUnit, so its own Hit override takes the damage.
    if (auto* character = other->getComponentInParent<MinigameUnit>(true)) character->Hit(damage);
    Attack();
  }
}

void MinigameEnemy::Attack() {
  canHit = false;
  setSpineAnimation("attack");
}

void MinigameEnemy::AttackCheck() {
  // Reports a point one unit to the right of the enemy in its parent's space: local x 3 gives 4.
  AttackWithPos(object()->localPosition() + engine::Vec3 { 1, 0, 0 });
  destroyObject();
}

void MinigameEnemy::Hit(float) {
  // Stops the walk, so the enemy plays "hit" where it was struck. The damage value is unused: one
  // hit is enough.
  stopAllRoutines();
  setSpineAnimation("hit");
  if (engine::Object* source = hitEffect.get()) {
    engine::Object* effect = engine::Object::instantiate(*source, hitEffectPoint.get());
    effect->setActive(true);
    engine::destroy(effect, hitEffectLife);
  }
  SoundManager::playDefenceEffect(SoundManager::kEffect, "mgAttack", "mp3");
}

void MinigameEnemy::DieCheck() {
  stopAllRoutines();
  startRoutine(destroyObjectNew());
}

void MinigameEnemy::destroyObject() {
  stopAllRoutines();
  if (MinigameObjectPool* pool = objectPool.get())
    pool->ReturnObject(MINIGAME_POOL_TYPE::ENEMY, object());
  canHit = true;
}

engine::Routine MinigameEnemy::StartMove() {
  while (object()->position().x > -10000) {
    const engine::Vec3 p = object()->position();
    object()->setPosition({ p.x - curSpeed * engine::Engine::get().deltaTime(), p.y, p.z });
    co_await engine::wait::nextFrame();
  }
}

engine::Routine MinigameEnemy::destroyObjectNew() {
  // Taken before the fade starts and copied into the callback, which reports it when the enemy is
  // nearly invisible.
  const engine::Vec3 startPos = object()->localPosition();
  return fade([this, startPos] { DieWithPos(startPos); },
              [this] {
                // Does the work of destroyObject without its stopAllRoutines, since this callback
                // runs inside the fade routine itself.
                if (MinigameObjectPool* pool = objectPool.get())
                  pool->ReturnObject(MINIGAME_POOL_TYPE::ENEMY, object());
                canHit = true;
              });
}
