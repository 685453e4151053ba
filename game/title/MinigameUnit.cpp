/*
 * Holds what the character and the enemies share: a skeleton whose animation completions drive the
 * game logic. Attack and Hit only start an animation; when it completes, spineComplete returns to
 * "idle" and calls AttackCheck or DieCheck, which subclasses override. init must run first,
 * because without the skeleton handle setSpineAnimation does nothing and no check would follow.
 */
#include "title/MinigameUnit.h"

#include "engine/core/Engine.h"

void MinigameUnit::init(Callback dieCallback_) {
  dieCallback = std::move(dieCallback_);
  InitSpine();
}

void MinigameUnit::init(PosCallback attackCallback, PosCallback dieCallback_) {
  attackCallbackWithPos = std::move(attackCallback);
  dieCallbackWithPos = std::move(dieCallback_);
  InitSpine();
}

void MinigameUnit::InitSpine() {
  spineCharAnim = object()->getComponent<engine::SkeletonComponent>();
  // A reused unit may still be nearly transparent from its last fade.
  setAlpha(1);
  setSpineAnimation("idle");
}

engine::Delegate<void(const engine::TrackEntry&)> MinigameUnit::completeHandler() {
  return engine::Delegate<void(const engine::TrackEntry&)>::bind(this,
                                                                 &MinigameUnit::spineComplete);
}

void MinigameUnit::setSpineAnimation(std::string_view name) {
  engine::SkeletonComponent* skeleton = spineCharAnim.get();
  if (!skeleton) return;
  auto& state = skeleton->state();
  // Removed before the tracks change and added again once, so each completion is handled a single
  // time.
  state.onComplete -= completeHandler();
  state.clearTracks();
  state.setAnimation(1, name, true);
  state.onComplete += completeHandler();
}

void MinigameUnit::spineComplete(const engine::TrackEntry& entry) {
  const std::string& name = entry.animationName();
  if (name == "attack") {
    // Goes to "idle" before the check, which may send the unit back to the pool or start another
    // animation that must not be replaced.
    setSpineAnimation("idle");
    AttackCheck();
  } else if (name == "hit") {
    setSpineAnimation("idle");
    DieCheck();
  }
}

void MinigameUnit::Attack() {
  setSpineAnimation("attack");
}

void MinigameUnit::Hit(float) {
  setSpineAnimation("hit");
}

void MinigameUnit::Die() {
  if (dieCallback) dieCallback();
}

void MinigameUnit::AttackWithPos(engine::Vec3 position) {
  if (attackCallbackWithPos) attackCallbackWithPos(position);
}

void MinigameUnit::DieWithPos(engine::Vec3 position) {
  if (dieCallbackWithPos) dieCallbackWithPos(position);
}

void MinigameUnit::setAlpha(float alpha) {
  if (engine::SkeletonComponent* skeleton = spineCharAnim.get()) skeleton->setAllSlotAlpha(alpha);
}

engine::Routine MinigameUnit::fade(std::function<void()> onFaded, std::function<void()> onDone) {
  float alpha = 1;
  bool faded = false;
  for (;;) {
    // The end is tested before the alpha is applied, so the last value set is above zero. onDone
    // thus runs at least one frame after onFaded, even when a single long frame uses up the whole
    // fade.
    if (alpha <= 0) {
      if (onDone) onDone();
      co_return;
    }
    setAlpha(alpha);
    // Full fade takes about half a second. With frames of 0.1 s alpha falls by 0.2 each, and
    // onFaded runs in the fourth frame, when it drops from 0.4 to 0.2.
    alpha -= 2 * engine::Engine::get().deltaTime();
    if (!faded && alpha <= 0.3f) {
      faded = true;
      if (onFaded) onFaded();
    }
    co_await engine::wait::nextFrame();
  }
}
