#pragma once
// The battle scene's pools of reusable scene objects, one per template of
// `poolObj`, keyed by the template's name. Get hands out the idle object
// freed longest ago (or a new copy of the template when none is idle);
// Free parks an object inactive under its pool's folder, with every tween
// on it and its children stopped, so a reused object carries nothing of
// its last use. Pools grow as needed and are never trimmed.
//
// A look-up by name allocates nothing, and neither do Get and Free once a
// pool's idle list has grown to its peak. Main thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// One template's pool. The idle list is a ring over a buffer that only
// grows, oldest first.
class DefenceObjectPool {
public:
  engine::ObjectHandle source;
  // Capacity figure kept with the pool; Get and Free do not consult it.
  int maxCount { 0 };
  engine::ObjectHandle folder;

  std::size_t idleCount() const { return m_count; }
  void pushBack(engine::Object* object);
  // The oldest idle object still alive; null when none is.
  engine::Object* popFront();

private:
  std::vector<engine::ObjectHandle> m_ring;
  std::size_t m_head { 0 };
  std::size_t m_count { 0 };
};

class DefenceObjectPoolManager : public engine::Component {
public:
  static void registerType();

  // The manager of the loaded battle scene; null when none is loaded.
  static DefenceObjectPoolManager* instance() { return s_instance.get(); }

  // While set, Get hands out only the units' pictures and HP bars: effects,
  // texts and shot pictures are left out (headless batches), which changes
  // nothing in the fight or its random stream.
  static inline bool skipVisuals = false;

  // The templates; each template's name is its pool's key.
  std::vector<engine::ObjectHandle> poolObj;

  // One pool per template of poolObj that is not null; pools start empty.
  void InitObjPool();
  // An active object of that pool, or null when no pool has that name. The
  // caller attaches and places it.
  engine::Object* Get(std::string_view objName);
  // Back into the pool of the object's name; destroyed when no pool has it.
  void Free(engine::Object* obj);
  bool isPool(std::string_view objName) const;
  // Idle objects of a pool (0 for a name without pool).
  std::size_t idleCount(std::string_view objName) const;

  void awake() override;
  void onDestroy() override;

private:
  static inline engine::Handle<DefenceObjectPoolManager> s_instance;
  std::map<std::string, DefenceObjectPool, std::less<>> managedPoolObjList;
};
