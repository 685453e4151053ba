/*
 * Reuses battle objects instead of destroying them. On awake each template in poolObj gets a pool
 * and a folder under its name; Get hands out the longest-idle object or a new copy, and Free
 * switches an object off and returns it to its folder. The name is the key in both directions, so
 * an object must keep its name while in use.
 */
#include "battle/units/DefenceObjectPoolManager.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"

void DefenceObjectPool::pushBack(engine::Object* object) {
  if (m_count == m_ring.size()) {
    // Grow by unrolling the ring into a larger buffer, oldest first.
    std::vector<engine::ObjectHandle> grown;
    grown.reserve(m_ring.empty() ? 4 : m_ring.size() * 2);
    for (std::size_t i = 0; i < m_count; ++i) grown.push_back(m_ring[(m_head + i) % m_ring.size()]);
    // The ring wraps at m_ring.size(), so spare slots must exist as empty handles. A full ring of
    // 4 with its head at 2 is copied in the order 2, 3, 0, 1, and the new object goes to slot 4.
    grown.resize(grown.capacity());
    m_ring = std::move(grown);
    m_head = 0;
  }
  m_ring[(m_head + m_count) % m_ring.size()] = object;
  ++m_count;
}

engine::Object* DefenceObjectPool::popFront() {
  while (m_count > 0) {
    engine::Object* object = m_ring[m_head].get();
    m_ring[m_head] = nullptr;
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    // An idle object destroyed with the scene or by a caller is skipped.
    if (object && !object->isDestroying()) return object;
  }
  return nullptr;
}

void DefenceObjectPoolManager::registerType() {
  engine::ComponentRegistry::add<DefenceObjectPoolManager>("DefenceObjectPoolManager")
      .field("poolObj", &DefenceObjectPoolManager::poolObj);
}

void DefenceObjectPoolManager::awake() {
  s_instance = this;
  InitObjPool();
}

void DefenceObjectPoolManager::onDestroy() {
  // The check keeps a manager destroyed late from clearing the pointer to a newer one.
  if (s_instance.get() == this) s_instance = nullptr;
}

void DefenceObjectPoolManager::InitObjPool() {
  managedPoolObjList.clear();
  for (const auto& handle : poolObj) {
    engine::Object* source = handle.get();
    if (!source) continue;
    auto [it, added] = managedPoolObjList.try_emplace(source->name());
    if (!added) continue;  // names are unique keys; a second template of a name is ignored
    it->second.source = source;
    it->second.folder = engine::Object::create(source->name(), object());
  }
}

engine::Object* DefenceObjectPoolManager::Get(std::string_view objName) {
  // With skipVisuals set, every other name gives null, so callers must accept null.
  if (skipVisuals && objName != "SpineObject" && objName != "HpBarObject") return nullptr;
  auto it = managedPoolObjList.find(objName);
  if (it == managedPoolObjList.end()) return nullptr;
  DefenceObjectPool& pool = it->second;
  if (engine::Object* idle = pool.popFront()) {
    idle->setActive(true);
    return idle;
  }
  engine::Object* source = pool.source.get();
  if (!source) return nullptr;
  engine::Object* copy = engine::Object::instantiate(*source, pool.folder.get());
  // The copy is named after the pool's key, since Free finds the pool by name.
  copy->setName(it->first);
  copy->setActive(true);
  return copy;
}

namespace {
void stopTweensBelow(engine::Object* object) {
  engine::Tween::stopAll(object);
  // Children are included, or their tweens would go on changing an idle object.
  for (engine::Object* child : object->children()) stopTweensBelow(child);
}
}  // namespace

void DefenceObjectPoolManager::Free(engine::Object* obj) {
  if (!obj) return;
  auto it = managedPoolObjList.find(obj->name());
  if (it == managedPoolObjList.end()) {
    // Objects of no pool are destroyed, so callers can pass either kind.
    engine::destroy(obj);
    return;
  }
  // Freed twice: it waits in the pool already and must not be queued again.
  if (obj->parent() == it->second.folder.get() && !obj->activeSelf()) return;
  stopTweensBelow(obj);
  obj->setActive(false);
  obj->setParent(it->second.folder.get(), true);
  // Scale is reset for the next user; other changes made during use are not undone here.
  obj->setLocalScale({ 1, 1, 1 });
  it->second.pushBack(obj);
}

bool DefenceObjectPoolManager::isPool(std::string_view objName) const {
  return managedPoolObjList.find(objName) != managedPoolObjList.end();
}

std::size_t DefenceObjectPoolManager::idleCount(std::string_view objName) const {
  auto it = managedPoolObjList.find(objName);
  return it == managedPoolObjList.end() ? 0 : it->second.idleCount();
}
