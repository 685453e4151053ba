#pragma once
// The title minigame's pool: idle arrows, enemies, ghosts and bombs wait
// inactive under `trPool` and are handed out again before any new copy of
// a template is made.

#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

enum class MINIGAME_POOL_TYPE { ARROW = 0, ENEMY = 1, GHOST = 2, BOMB = 3 };

class MinigameObjectPool : public engine::Component {
public:
  static void registerType();

  // An idle object of the type, or a new copy of its template, placed under
  // parent and activated; null for a type without a template.
  engine::Object* GetObject(MINIGAME_POOL_TYPE type, engine::Object* parent);
  // Parks the object inactive under trPool. An object already waiting in
  // the pool is not queued twice, so it is never handed out to two users.
  void ReturnObject(MINIGAME_POOL_TYPE type, engine::Object* object);
  // Idle objects of the type.
  std::size_t idleCount(MINIGAME_POOL_TYPE type) const;

  engine::ObjectHandle spineArrow;
  engine::ObjectHandle spineEnemy;
  engine::ObjectHandle spineGhost;
  engine::ObjectHandle bomb;
  engine::ObjectHandle trPool;
  std::map<MINIGAME_POOL_TYPE, std::deque<engine::ObjectHandle>> poolDict;

private:
  engine::Object* templateOf(MINIGAME_POOL_TYPE type) const;
};
