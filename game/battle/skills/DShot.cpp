/*
 * Flies one projectile from its shooter to the head of the opposing list. The constructor copies
 * side, speed, reach and start point from the shooter and tries two pool keys for a picture. From
 * then on update moves the shot, and ends it when the shooter is gone or dead, the reach is used
 * up or the head unit is struck. The x kept here decides the hit, and the picture merely follows
 * it.
 */
#include "battle/skills/DShot.h"

#include <cmath>

#include "battle/sides/DAtkResult.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "engine/ui/SpriteRenderer.h"
#include "shell/SoundManager.h"

namespace {

using C = DUnit::UnitClass;

int bossTypeOf(const DUnit& u) {
  return u.model ? u.model->boss_type : 0;
}
// Returns a reference, so the empty result for a unit without a model is a static that outlives
// the call.
const std::string& actionOf(const DUnit& u) {
  static const std::string none;
  return u.model ? u.model->action_type : none;
}

// Grades up to 4 share the plain name: "magic_ice" at grade 4 stays as it is, at grade 5 it
// becomes "magic_ice_5".
std::string graded(const std::string& name, int grade) {
  return grade > 4 ? name + "_" + std::to_string(grade) : name;
}

bool isMagicPicture(const std::string& a) {
  return a == "magic_normal" || a == "magic_electric" || a == "magic_ice" || a == "magic_missile" ||
         a == "magic_fire";
}

}  // namespace

float DShot::speedOf(const DUnit& s) {
  float v = 6;
  if (s.unitClass == C::Magic || (s.unitClass != C::Bow && bossTypeOf(s) == 2))
    v = actionOf(s) == "magic_missile" ? MISSLE_SPEED : MAGIC_SPEED;
  else if (s.unitClass == C::Bow)
    v = BOW_SPEED;
  // The sign carries the direction, so update can add the step to x for both sides; distances
  // flown take its absolute value.
  return s.isLeft ? v : -v;
}

std::string DShot::pictureName(const DUnit& s) {
  const std::string costume = s.costumeImage();
  const std::string cosName = costume.empty() ? std::string() : costume + "_shot";
  // Tested before class and costume, so a boss of this type gets this picture whatever else it
  // wears.
  if (bossTypeOf(s) == 2) return "gangsi_fire";
  if (s.unitClass != C::Bow && s.unitClass != C::Magic) return "longbow";
  const std::string& a = actionOf(s);
  if (s.unitClass == C::Magic && cosName.empty()) {
    if (isMagicPicture(a)) return graded(a, s.grade);
    if (a == "magic_ice_17winter") return a;
    return "magic_normal";
  }
  if (s.unitClass == C::Bow && cosName.empty())
    return a == "longbow" || a == "crossbow" || a == "big_crossbow" ? a : "longbow";
  return cosName;
}

std::string DShot::secondName(const DUnit& s) {
  if (s.unitClass == C::Magic) return graded(actionOf(s), s.grade);
  if (s.unitClass == C::Bow) return actionOf(s);
  return pictureName(s);
}

DShot::DShot(DUnit* shooter) {
  if (!shooter) return;
  shotUnit = shooter->weak_from_this();
  shotBase = shooter->getBase();
  isLeft = shooter->isLeft;
  objSpeed = speedOf(*shooter);
  // A Range of 4 gives a limit of 6 units of flight.
  moveLimit = std::fabs(shooter->getStat(DUnit::Stat::Range)) * DISTANCE_RATIO;
  moveDistance = 0;

  engine::Object* from = shooter->getSpineObject();
  const engine::Vec3 at = from ? from->position() : engine::Vec3 {};
  posX = at.x + (isLeft ? shooter->width : -shooter->width);
  posY = at.y + shooter->height;
  posZ = at.z;

  DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance();
  if (!pools) return;
  engine::Object* pic = pools->Get(pictureName(*shooter));
  if (!pic) pic = pools->Get(secondName(*shooter));
  if (!pic) return;
  if (engine::Object* stage = DefenceObject::getStage()) pic->setParent(stage, false);
  pic->setPosition({ posX, posY, posZ });
  if (auto* sr = pic->getComponent<engine::SpriteRenderer>()) {
    sr->setFlipX(!isLeft);
  } else if (engine::Object* eff = pic->findChild("effect")) {
    const engine::Vec3 e = eff->localEulerAngles();
    eff->setLocalEulerAngles({ e.x, isLeft ? 0.0f : -180.0f, e.z });
  }
  shotObj = pic;
}

void DShot::deleteShotObj() {
  engine::Object* pic = shotObj.get();
  // Clearing the handle first makes a second call do nothing, so the picture cannot go back to its
  // pool twice.
  shotObj = nullptr;
  if (!pic) return;
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->Free(pic);
  else
    engine::destroy(pic);
}

bool DShot::update(float time) {
  std::shared_ptr<DUnit> shooter = shotUnit.lock();
  // The limit is tested before the step, so the step that passes it can still strike in the same
  // frame.
  if (!shooter || !shooter->model || shooter->hp <= 0 ||
      shooter->getState() == DUnit::UnitState::Die || moveDistance >= moveLimit) {
    deleteShotObj();
    return false;
  }
  DMBase* oppo = shotBase ? shotBase->oppo.lock().get() : nullptr;
  DUnit* target = oppo ? oppo->headUnit.get() : nullptr;
  // No distance is added while waiting, so the shot does not expire by reach, though the shooter's
  // death still ends it.
  if (!target) return true;  // waits in place until a unit stands there

  const float step = objSpeed * time;
  posX += step;
  moveDistance += std::fabs(step);
  if (engine::Object* pic = shotObj.get()) {
    const engine::Vec3 p = pic->position();
    pic->setPosition({ posX, p.y, p.z });
  }
  const float bound = target->getBound();
  if (isLeft ? posX < bound : posX > bound) return true;

  SoundManager::playDefenceEffect(SoundManager::kEffect, "attack1", "mp3");
  // Holds the target through its own attackBy, since the hit may take it out of the list that owns
  // it.
  std::shared_ptr<DUnit> keep = target->shared_from_this();
  DAtkResult result = target->attackBy(shooter.get(), this);
  shooter->shotAttackResult(result);
  deleteShotObj();
  return false;
}
