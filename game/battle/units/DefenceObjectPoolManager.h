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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

// One template's pool. The idle list is a ring over a buffer that only
// grows, oldest first.
class DefenceObjectPool {
public:
  engine::ObjectHandle source;
  // The built-in resource a copy pool makes its objects from.
  std::shared_ptr<const engine::Template> resource;
  // Capacity figure kept with the pool; Get and Free do not consult it.
  int maxCount { 0 };
  engine::ObjectHandle folder;

  std::size_t idleCount() const { return m_count; }
  void pushBack(engine::Object* object);
  // Counts an object the pool made; its ring then has room for every
  // object made, so parking them all does not grow it.
  void madeOne();
  // The oldest idle object still alive; null when none is.
  engine::Object* popFront();
  // The idle object parked last that is still alive; null when none is.
  engine::Object* popBack();

private:
  std::vector<engine::ObjectHandle> m_ring;
  std::size_t m_head { 0 };
  std::size_t m_count { 0 };
  std::size_t m_made { 0 };

  void grow(std::size_t atLeast);
  engine::Object* take(std::size_t at);
};

class DefenceObjectPoolManager : public engine::Component {
public:
  static void registerType();

  // The manager of the loaded battle scene; null when none is loaded.
  static DefenceObjectPoolManager* instance() { return s_instance.get(); }

  // While set, Get hands out only the units' pictures and HP bars: effects,
  // texts and shot pictures are left out (headless batches), and a struck
  // unit's picture does not flash, which changes nothing in the fight or its
  // random stream. The battle's set-up then builds no warm-up copies of its
  // pictures and effects either.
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

  // The same for copies of a built-in resource template (the floating
  // numbers, the critical mark), whose pools are made on first use and
  // kept apart from the scene's: a copy of `resource`, placed under parent
  // at the template's own placement and active, or null when the resource
  // is not a template. FreeCopy parks it again (destroys a copy from no
  // pool of that resource). The copies are all alike, so GetCopy hands out
  // the one parked last, whose memory a battle has touched most recently.
  engine::Object* GetCopy(std::string_view resource, engine::Object* parent);
  void FreeCopy(std::string_view resource, engine::Object* obj);
  std::size_t idleCopies(std::string_view resource) const;
  // Builds parked copies of `resource` until `count` wait in its pool, so
  // that a battle's first peak of them makes none (the floating numbers).
  void reserveCopies(std::string_view resource, std::size_t count);
  // Idle objects of a pool (0 for a name without pool).
  std::size_t idleCount(std::string_view objName) const;

  void awake() override;
  void onDestroy() override;

private:
  // Pools by name, looked up by a view of it without a copy.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view> {}(s); }
  };
  using Pools = std::unordered_map<std::string, DefenceObjectPool, NameHash, std::equal_to<>>;

  static inline engine::Handle<DefenceObjectPoolManager> s_instance;
  Pools managedPoolObjList;
  Pools m_copyPools;

  // keepWorld: the object keeps its world placement under the folder (the
  // scene's pools, whose callers place what they take from there); a copy
  // is placed afresh when handed out, so it moves over as it stands.
  static void park(DefenceObjectPool& pool, engine::Object* obj, bool keepWorld);
  // The copy pool of `resource`, made on first use.
  DefenceObjectPool& copyPool(std::string_view resource);
};
