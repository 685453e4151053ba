#include "battle/units/DefenceObjectPoolManager.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"

void DefenceObjectPool::grow(std::size_t atLeast) {
  if (m_ring.size() >= atLeast) return;
  // Grow by unrolling the ring into a larger buffer, oldest first.
  std::size_t size = m_ring.empty() ? 4 : m_ring.size() * 2;
  while (size < atLeast) size *= 2;
  std::vector<engine::ObjectHandle> grown;
  grown.reserve(size);
  for (std::size_t i = 0; i < m_count; ++i) grown.push_back(m_ring[(m_head + i) % m_ring.size()]);
  grown.resize(size);
  m_ring = std::move(grown);
  m_head = 0;
}

void DefenceObjectPool::madeOne() {
  // Every object the pool made may come back at once: the ring gets its
  // room when an object is made (which allocates anyway), so that parking
  // does not.
  ++m_made;
  grow(m_made);
  // Likewise the folder's list of children, which holds the parked ones.
  if (engine::Object* f = folder.get()) f->reserveChildren(m_made);
}

void DefenceObjectPool::pushBack(engine::Object* object) {
  if (m_count == m_ring.size()) grow(m_count + 1);
  m_ring[(m_head + m_count) % m_ring.size()] = object;
  ++m_count;
}

// Empties a slot; its object when still alive (an idle object destroyed
// with the scene or by a caller is skipped).
engine::Object* DefenceObjectPool::take(std::size_t at) {
  engine::Object* object = m_ring[at].get();
  m_ring[at] = nullptr;
  --m_count;
  return object && !object->isDestroying() ? object : nullptr;
}

engine::Object* DefenceObjectPool::popFront() {
  while (m_count > 0) {
    const std::size_t at = m_head;
    m_head = (m_head + 1) % m_ring.size();
    if (engine::Object* object = take(at)) return object;
  }
  return nullptr;
}

engine::Object* DefenceObjectPool::popBack() {
  while (m_count > 0)
    if (engine::Object* object = take((m_head + m_count - 1) % m_ring.size())) return object;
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
  if (s_instance.get() == this) s_instance = nullptr;
}

void DefenceObjectPoolManager::InitObjPool() {
  managedPoolObjList.clear();
  m_copyPools.clear();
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
  pool.madeOne();
  copy->setName(it->first);
  copy->setActive(true);
  return copy;
}

void DefenceObjectPoolManager::park(DefenceObjectPool& pool, engine::Object* obj,
                                    bool keepWorld) {
  // Freed twice: it waits in the pool already and must not be queued again.
  if (obj->parent() == pool.folder.get() && !obj->activeSelf()) return;
  engine::Tween::stopAllBelow(obj);
  obj->setActive(false);
  obj->setParent(pool.folder.get(), keepWorld);
  obj->setLocalScale({ 1, 1, 1 });
  pool.pushBack(obj);
}

void DefenceObjectPoolManager::Free(engine::Object* obj) {
  if (!obj) return;
  auto it = managedPoolObjList.find(obj->name());
  if (it == managedPoolObjList.end()) {
    engine::destroy(obj);
    return;
  }
  park(it->second, obj, true);
}

DefenceObjectPool& DefenceObjectPoolManager::copyPool(std::string_view resource) {
  auto it = m_copyPools.find(resource);
  if (it == m_copyPools.end()) {
    it = m_copyPools.try_emplace(std::string(resource)).first;
    it->second.resource = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(resource, engine::AssetKind::Template));
    if (it->second.resource)
      it->second.folder = engine::Object::create(it->second.resource->name(), object());
  }
  return it->second;
}

void DefenceObjectPoolManager::reserveCopies(std::string_view resource, std::size_t count) {
  DefenceObjectPool& pool = copyPool(resource);
  if (!pool.resource || !pool.folder.get()) return;
  while (pool.idleCount() < count) {
    engine::Object* copy = pool.resource->instantiate(pool.folder.get());
    if (!copy) return;
    pool.madeOne();
    park(pool, copy, false);
  }
}

engine::Object* DefenceObjectPoolManager::GetCopy(std::string_view resource,
                                                  engine::Object* parent) {
  DefenceObjectPool& pool = copyPool(resource);
  if (!pool.resource) return nullptr;
  if (engine::Object* idle = pool.popBack()) {
    // The fragment's root has no placement of its own: a parked copy is
    // placed as a fresh one would be.
    idle->setParent(parent, false);
    idle->setLocalPosition({ 0, 0, 0 });
    idle->setLocalEulerAngles({ 0, 0, 0 });
    idle->setActive(true);
    return idle;
  }
  engine::Object* copy = pool.resource->instantiate(parent);
  if (copy) pool.madeOne();
  return copy;
}

void DefenceObjectPoolManager::FreeCopy(std::string_view resource, engine::Object* obj) {
  if (!obj) return;
  auto it = m_copyPools.find(resource);
  if (it == m_copyPools.end() || !it->second.folder.get()) {
    engine::destroy(obj);
    return;
  }
  park(it->second, obj, false);
}

std::size_t DefenceObjectPoolManager::idleCopies(std::string_view resource) const {
  auto it = m_copyPools.find(resource);
  return it == m_copyPools.end() ? 0 : it->second.idleCount();
}

bool DefenceObjectPoolManager::isPool(std::string_view objName) const {
  return managedPoolObjList.find(objName) != managedPoolObjList.end();
}

std::size_t DefenceObjectPoolManager::idleCount(std::string_view objName) const {
  auto it = managedPoolObjList.find(objName);
  return it == managedPoolObjList.end() ? 0 : it->second.idleCount();
}
