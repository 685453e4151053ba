#pragma once
// Dresses a pooled "SpineObject" with a skeleton from the battle's cache and
// puts it on the lane: castles and new units (make), units a barrack or a
// script produces (produceUnit), skill objects (makeObject); and hangs
// named effects under an object (showEffect).
//
// The lane's depth: y between 2.0 (front) and 3.5 (back), z = (3.5 - y) /
// -1.5 so lower objects draw over higher ones; castles stand at y 1.7. The
// x spread of a new unit is drawn from the battle's gameplay stream, its
// depth from the cosmetic one.

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class DMBase;
namespace engine {
class SkeletonAnimation;
class SkeletonData;
class Template;
}  // namespace engine

class DefenceObject {
public:
  static constexpr float castleRangeY = 3.5f;
  static constexpr float maxUnitY = 3.5f;
  static constexpr float minUnitY = 2.0f;
  static constexpr float carMaxY = 3.5f;
  static constexpr float carMinY = 3.2f;
  static constexpr float horseMaxY = 3.19f;
  static constexpr float horseMinY = 2.75f;
  static constexpr float etcMaxY = 2.74f;
  static constexpr float etcMinY = 2.0f;
  static constexpr float infBossY = 2.1f;
  static constexpr float CASTLE_Y = 1.7f;
  static constexpr float SPREAD_X = 0.25f;

  // The resource "Defence/SpineObject".
  static inline std::shared_ptr<const engine::Template> spineObject;
  static inline engine::ObjectHandle stage;
  static inline engine::ObjectHandle unitLayer;
  // The skeleton dressed last.
  static inline engine::Handle<engine::SkeletonAnimation> skelAnim;
  static inline float unitLayerY = 0;

  // The depth z of a lane object at y.
  static float depthOf(float y) { return (maxUnitY - y) / -1.5f; }

  static void prepare(engine::Object* stageObject, engine::Object* layer);
  static engine::Object* getStage() { return stage.get(); }

  // A castle (at the side's castle point) or a new unit (at its spawn point,
  // or at `pos` for a revived copy). Null without the pool.
  static engine::Object* make(const DMBase& targetBase, std::string_view skeletonKey, bool isCastle,
                              bool isImmortal, float pos);
  // A produced unit at x posX, with the appearance flash of its grade.
  static engine::Object* produceUnit(const DMBase& targetBase, std::string_view skeletonKey,
                                     float posX, int grade);
  // A skill object under the unit layer; the caller scales and places it.
  static engine::Object* makeObject(const DMBase& targetBase, std::string_view skeletonKey);
  // Gives the object's skeleton the data (replacing what it showed).
  static void procArmySpine(const std::shared_ptr<const engine::SkeletonData>& objSpine,
                            engine::Object* objTarget);
  // The named effect (a trait's buff or debuff mark with isTrait; "debuff"
  // for a name without pool) under `go`; null when neither pool exists.
  static engine::Object* showEffect(engine::Object* go, std::string_view effName, bool isLeft,
                                    bool isTrait, std::string_view type);

  static void reset();

private:
  // "SpineObject" from the pool, dressed, scaled 0.5 and mirrored for the
  // right side.
  static engine::Object* dressed(const DMBase& targetBase, std::string_view skeletonKey);
};
