/*
 * Keeps one first-in, first-out queue of weak handles per type. GetObject takes the oldest idle
 * object or copies the template, and ReturnObject parks it again. Only parent and active state are
 * changed here, so position, scale, alpha and component state remain from the last use and callers
 * must set them anew.
 */
#include "title/MinigameObjectPool.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

void MinigameObjectPool::registerType() {
  engine::ComponentRegistry::add<MinigameObjectPool>("MinigameObjectPool")
      .field("spineArrow", &MinigameObjectPool::spineArrow)
      .field("spineEnemy", &MinigameObjectPool::spineEnemy)
      .field("spineGhost", &MinigameObjectPool::spineGhost)
      .field("bomb", &MinigameObjectPool::bomb)
      .child("trPool", &MinigameObjectPool::trPool, "trPool");
}

engine::Object* MinigameObjectPool::templateOf(MINIGAME_POOL_TYPE type) const {
  switch (type) {
    case MINIGAME_POOL_TYPE::ARROW:
      return spineArrow.get();
    case MINIGAME_POOL_TYPE::ENEMY:
      return spineEnemy.get();
    case MINIGAME_POOL_TYPE::GHOST:
      return spineGhost.get();
    case MINIGAME_POOL_TYPE::BOMB:
      return bomb.get();
  }
  return nullptr;
}

engine::Object* MinigameObjectPool::GetObject(MINIGAME_POOL_TYPE type, engine::Object* parent) {
  engine::Object* object = nullptr;
  if (auto it = poolDict.find(type); it != poolDict.end()) {
    auto& queue = it->second;
    // Handles whose object has been destroyed, or is about to be, are dropped on the way until a
    // usable one turns up or the queue is empty.
    while (!object && !queue.empty()) {
      object = queue.front().get();
      queue.pop_front();
      if (object && object->isDestroying()) object = nullptr;
    }
  }
  if (!object) {
    engine::Object* source = templateOf(type);
    if (!source) return nullptr;
    object = engine::Object::instantiate(*source, parent);
  }
  object->setParent(parent, false);
  object->setActive(true);
  return object;
}

void MinigameObjectPool::ReturnObject(MINIGAME_POOL_TYPE type, engine::Object* object) {
  if (!object) return;
  auto& queue = poolDict[type];
  // Only this type's queue is searched, so an object must be returned under the type it was taken
  // with; otherwise it could be handed out as the wrong kind.
  const bool waiting =
      std::any_of(queue.begin(), queue.end(),
                  [object](const engine::ObjectHandle& h) { return h.get() == object; });
  if (!waiting) queue.emplace_back(object);
  object->setParent(trPool.get(), false);
  object->setActive(false);
}

std::size_t MinigameObjectPool::idleCount(MINIGAME_POOL_TYPE type) const {
  auto it = poolDict.find(type);
  // Counts handles, including those of objects destroyed while waiting.
  return it == poolDict.end() ? 0 : it->second.size();
}
