/*
 * Dresses pooled objects with a skeleton and places them in the battle. The makers share one path:
 * dressed() takes an object from the pool and sets its skeleton, scale and mirroring, then the
 * maker parents it to the static unit layer and, except for skill objects, places it. That layer
 * comes from prepare(), which has to run first, and reset() lets go of it. Effects go through
 * showEffect() instead, which hangs them under a given object and never uses the layer.
 */
#include "battle/units/DefenceObject.h"

#include <string>

#include "battle/DefenceMain.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/anim/CurveAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "shell/Log.h"

void DefenceObject::prepare(engine::Object* stageObject, engine::Object* layer) {
  stage = stageObject;
  unitLayer = layer;
  unitLayerY = layer ? layer->position().y : 0;
  spineObject = std::dynamic_pointer_cast<const engine::Template>(
      engine::Resources::load("Defence/SpineObject", engine::AssetKind::Template));
}

void DefenceObject::procArmySpine(const std::shared_ptr<const engine::SkeletonData>& objSpine,
                                  engine::Object* objTarget) {
  auto* skeleton = objTarget ? objTarget->getComponent<engine::SkeletonAnimation>() : nullptr;
  // Stored even when null, so skelAnim never keeps pointing at the object dressed before.
  skelAnim = skeleton;
  if (!skeleton) return;
  skeleton->setSkeletonData(objSpine);
  skeleton->initialize();
}

engine::Object* DefenceObject::dressed(const DMBase& targetBase, std::string_view skeletonKey) {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  engine::Object* obj = pools ? pools->Get("SpineObject") : nullptr;
  if (!obj) {
    Log::e("DefenceObject: no \"SpineObject\" pool");
    return nullptr;
  }
  procArmySpine(DefenceMain::getSpine(skeletonKey), obj);
  // Parking an object sets its scale back to 1, so the half size has to be applied on each take.
  obj->setLocalScale({ 0.5f, 0.5f, 0.5f });
  // A pooled object may come back from the other side.
  if (auto* skeleton = obj->getComponent<engine::SkeletonAnimation>())
    skeleton->setMirrorX(!targetBase.isLeft);
  return obj;
}

engine::Object* DefenceObject::make(const DMBase& targetBase, std::string_view skeletonKey,
                                    bool isCastle, bool isImmortal, float pos) {
  engine::Object* obj = dressed(targetBase, skeletonKey);
  if (!obj) return nullptr;
  // Drawn before the castle branch, so a castle uses up one cosmetic number too; moving this line
  // would shift the later cosmetic draws.
  const float y = BattleRandom::cosmetic().range(minUnitY, maxUnitY);
  obj->setParent(unitLayer.get(), false);
  if (isCastle) {
    // depthOf(1.7) would give -1.2, in front of every unit (0 to -1). The fixed depth just below 0
    // keeps the castle behind practically all of them.
    obj->setLocalPosition({ targetBase.castlePoint, CASTLE_Y, -0.0001f });
    obj->setLocalScale({ 1, 1, 1 });
    return obj;
  }
  const float x = isImmortal ? pos : targetBase.genPoint;
  const float spread = BattleRandom::gameplay().range(-SPREAD_X, SPREAD_X);
  obj->setLocalPosition({ x + spread, y, depthOf(y) });
  return obj;
}

engine::Object* DefenceObject::produceUnit(const DMBase& targetBase, std::string_view skeletonKey,
                                           float posX, int grade) {
  engine::Object* obj = dressed(targetBase, skeletonKey);
  if (!obj) return nullptr;
  const float y = BattleRandom::cosmetic().range(minUnitY, maxUnitY);
  const float spread = BattleRandom::gameplay().range(-SPREAD_X, SPREAD_X);
  // Placed before it is parented, and the parent change keeps the world placement: posX is a world
  // x, whereas make() works in the layer's local space.
  obj->setPosition({ posX + spread, y, depthOf(y) });
  obj->setParent(unitLayer.get(), true);
  // Grade 3 asks for "summon_unit3". A null effect is ignored, so the unit appears without its
  // flash.
  showEffect(obj, "summon_unit" + std::to_string(grade), targetBase.isLeft, false, {});
  return obj;
}

engine::Object* DefenceObject::makeObject(const DMBase& targetBase, std::string_view skeletonKey) {
  engine::Object* obj = dressed(targetBase, skeletonKey);
  if (obj) obj->setParent(unitLayer.get(), true);
  return obj;
}

engine::Object* DefenceObject::showEffect(engine::Object* go, std::string_view effName,
                                          bool /*isLeft*/, bool isTrait, std::string_view type) {
  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  if (!pools || !go) return nullptr;
  engine::Object* eff = nullptr;
  if (isTrait) {
    // A trait's mark depends on type alone: effName is not read, and anything but the two
    // spellings of debuff gives the buff mark.
    eff = pools->Get(type == "debuff" || type == "Debuff" ? "Debuff_Bottom" : "Buff_Bottom");
  } else {
    // An effect name from the master data that is not a plain key counts as
    // one without pool.
    if (DefenceMain::checkBattleKey("showEffect", effName)) eff = pools->Get(effName);
    if (!eff) eff = pools->Get("debuff");
  }
  if (!eff) return nullptr;
  eff->setParent(go, false);
  eff->setLocalPosition({ 0, 0, 0 });
  if (engine::Object* ground = eff->findChild("ground")) {
    const engine::Vec3 at = ground->position();
    // Only the depth changes: the ground part takes the owner's world z and keeps its own x and y.
    ground->setPosition({ at.x, at.y, go->position().z });
  }
  if (auto* curve = eff->getComponent<engine::CurveAnimation>()) {
    curve->setDuration(0.5f);
    curve->setDestroyAtEnd(true);
  } else if (auto* particles = eff->getComponent<engine::ParticleSystem>()) {
    particles->setScalesWithTransform(false);
  }
  return eff;
}

void DefenceObject::reset() {
  spineObject.reset();
  stage = nullptr;
  unitLayer = nullptr;
  skelAnim = nullptr;
  unitLayerY = 0;
}
