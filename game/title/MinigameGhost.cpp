/*
 * Plays the ghost's one animation and uses its completion event as the signal to return to the
 * pool. StartAnim is called for each use, so it must cope with a ghost that has already run and
 * still has its handler attached.
 */
#include "title/MinigameGhost.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "title/MinigameObjectPool.h"

namespace {

// Builds an equal delegate on each call, so that the one added earlier can be found and removed.
engine::Delegate<void(const engine::TrackEntry&)> handler(MinigameGhost* ghost) {
  return engine::Delegate<void(const engine::TrackEntry&)>::bind(ghost,
                                                                 &MinigameGhost::ghostComplete);
}

}  // namespace

void MinigameGhost::registerType() {
  engine::ComponentRegistry::add<MinigameGhost>("MinigameGhost")
      .field("objectPool", &MinigameGhost::objectPool);
}

void MinigameGhost::StartAnim(MinigameObjectPool* pool) {
  if (!ghostSa) ghostSa = object()->getComponent<engine::SkeletonComponent>();
  if (!objectPool) objectPool = pool;
  engine::SkeletonComponent* skeleton = ghostSa.get();
  if (!skeleton) {
    // Nothing to wait for: without an animation the ghost would never leave.
    if (MinigameObjectPool* p = objectPool.get())
      p->ReturnObject(MINIGAME_POOL_TYPE::GHOST, object());
    return;
  }
  auto& state = skeleton->state();
  // Without this removal a reused ghost would gain one more handler with every use.
  state.onComplete -= handler(this);
  state.clearTracks();
  // The animation loops, but its first completion already parks the ghost.
  if (auto entry = state.setAnimation(1, "hit", true)) entry->setTimeScale(2);
  state.onComplete += handler(this);
}

void MinigameGhost::ghostComplete(const engine::TrackEntry& entry) {
  if (entry.animationName() != "hit") return;
  if (MinigameObjectPool* pool = objectPool.get())
    pool->ReturnObject(MINIGAME_POOL_TYPE::GHOST, object());
}
