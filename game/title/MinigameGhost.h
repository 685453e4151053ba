#pragma once
// The ghost an enemy leaves: plays "hit" at double speed once, then goes
// back to the pool.

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MinigameObjectPool;

class MinigameGhost : public engine::Component {
public:
  static void registerType();

  void StartAnim(MinigameObjectPool* pool);
  void ghostComplete(const engine::TrackEntry& entry);

  engine::Handle<engine::SkeletonComponent> ghostSa;
  engine::Handle<MinigameObjectPool> objectPool;
};
