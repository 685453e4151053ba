#pragma once
// An arrow of the title minigame: flies along +x until it meets an enemy or
// passes x 10000 (where it stays), and goes back to the pool when destroyed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class MinigameObjectPool;

class MinigameArrow : public engine::Component {
public:
  static void registerType();

  void Shot(MinigameObjectPool* pool);
  void Stop();
  void Destroy();

  float speed { 5 };
  float curSpeed { 0 };
  engine::Handle<MinigameObjectPool> objectPool;

private:
  engine::Routine StartArrowShot();
};
