/*
 * Switches the marker's parts on and off around one animation. Clear hides the five parts;
 * startAni starts objAni at once and leaves the sword, light and grow objects to the afterAni
 * routine, which shows them after a delay.
 */
#include "campaign/StageBattle.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"

void StageBattle::registerType() {
  engine::ComponentRegistry::add<StageBattle>("StageBattle")
      .field("canvasGroup", &StageBattle::canvasGroup)
      .child("objFlag", &StageBattle::objFlag, "objFlag")
      .child("objAni", &StageBattle::objAni, "objAni")
      .child("objLight", &StageBattle::objLight, "objLight")
      .child("objGrow", &StageBattle::objGrow, "objGrow")
      .child("imgSword", &StageBattle::imgSword, "imgSword");
}

// A group bound by the scene is kept; the lookup only fills a missing one.
void StageBattle::awake() {
  if (!canvasGroup) canvasGroup = object()->getComponent<engine::CanvasGroup>();
}

void StageBattle::Clear() {
  engine::setActive(objFlag, false);
  engine::setActive(objAni, false);
  engine::setActive(objLight, false);
  engine::setActive(objGrow, false);
  engine::setActive(imgSword, false);
}

// The sword is hidden first so that a replay begins without it, and the animator is restarted
// because objAni may already be active from an earlier run.
void StageBattle::startAni() {
  engine::setActive(objAni, true);
  engine::setActive(imgSword, false);
  if (engine::Object* ani = objAni.get())
    if (engine::Animator* animator = ani->getComponent<engine::Animator>()) animator->restart();
  startRoutine("startAni", afterAni());
}

// Resumes kSwordAfter seconds after startAni. objAni is not hidden here and stays active until
// Clear.
engine::Routine StageBattle::afterAni() {
  co_await engine::wait::seconds(kSwordAfter);
  engine::setActive(imgSword, true);
  if (engine::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
  engine::setActive(objLight, true);
  engine::setActive(objGrow, true);
}
