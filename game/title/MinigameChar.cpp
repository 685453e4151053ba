/*
 * Runs the character's health, its shots and its death. Attack takes an arrow from the pool and
 * remembers it in objArrowList, through which all shots are later stopped, resumed or returned
 * together. Hit only lowers the health and the bar; DieCheck follows from the base class once the
 * "hit" animation completes. setInitValue must come before the first hit, since it records the
 * bar's full width.
 */
#include "title/MinigameChar.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "title/MinigameArrow.h"
#include "title/MinigameObjectPool.h"

void MinigameChar::registerType() {
  engine::ComponentRegistry::add<MinigameChar>("MinigameChar")
      .field("arrowStartPoint", &MinigameChar::arrowStartPoint)
      .field("spineArrow", &MinigameChar::spineArrow)
      .field("arrowList", &MinigameChar::arrowList)
      .field("imageHpNew", &MinigameChar::imageHpNew)
      .field("hp", &MinigameChar::hp)
      .field("objectPool", &MinigameChar::objectPool);
}

void MinigameChar::setInitValue(MinigameObjectPool* pool) {
  if (!objectPool) objectPool = pool;
  curHp = hp;
  if (engine::Object* bar = imageHpNew.get()) imageHpScaleX = bar->localScale().x;
  ClearObjArrows();
}

void MinigameChar::ResetHp() {
  // Ends a running death fade first; it would go on lowering the alpha and then deactivate the
  // revived character.
  stopAllRoutines();
  setAlpha(1);
  object()->setActive(true);
  curHp = hp;
  SetImageHp();
  ClearObjArrows();
}

void MinigameChar::SetImageHp() {
  engine::Object* bar = imageHpNew.get();
  if (!bar || hp == 0) return;
  engine::Vec3 scale = bar->localScale();
  // The recorded scale stands for full health: with hp 10, curHp 7 and a recorded scale of 2 the
  // bar gets 1.4. The check above keeps hp 0 out of the division.
  scale.x = curHp / hp * imageHpScaleX;
  bar->setLocalScale(scale);
}

void MinigameChar::Attack() {
  setSpineAnimation("attack");
  MakeArrow();
}

void MinigameChar::MakeArrow() {
  MinigameObjectPool* pool = objectPool.get();
  if (!pool) return;
  engine::Object* arrowObject = pool->GetObject(MINIGAME_POOL_TYPE::ARROW, arrowList.get());
  if (!arrowObject) return;
  if (engine::Object* start = arrowStartPoint.get())
    arrowObject->setLocalPosition(start->localPosition());
  arrowObject->setLocalScale({ 1, 1, 1 });
  auto* arrow = arrowObject->getComponent<MinigameArrow>();
  if (!arrow) return;
  arrow->Shot(pool);
  // The list is not pruned when an arrow goes back to the pool, so it can hold idle arrows, and a
  // reused one twice.
  objArrowList.emplace_back(arrow);
}

void MinigameChar::Hit(float damage) {
  setSpineAnimation("hit");
  curHp = std::max(curHp - damage, 0.0f);
  SetImageHp();
}

void MinigameChar::DieCheck() {
  if (curHp > 0) return;
  Die();
  startRoutine(startDieAnim());
}

void MinigameChar::StopArrowShot() {
  for (auto& arrow : objArrowList)
    if (MinigameArrow* a = arrow.get()) a->Stop();
}

void MinigameChar::StartArrowShot() {
  // Arrows already back in the pool are inactive and must not be set flying again.
  for (auto& arrow : objArrowList)
    if (MinigameArrow* a = arrow.get(); a && a->object()->activeInHierarchy())
      a->Shot(objectPool.get());
}

void MinigameChar::ClearObjArrows() {
  // Destroying an idle or repeated entry does no harm, as the pool does not queue an object twice.
  for (auto& arrow : objArrowList)
    if (MinigameArrow* a = arrow.get()) a->Destroy();
  objArrowList.clear();
}

engine::Routine MinigameChar::startDieAnim() {
  return fade(nullptr, [this] { object()->setActive(false); });
}
