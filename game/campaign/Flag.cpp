/*
 * Switches between the sword and flag pictures of a named marker and fades the whole marker
 * through its canvas group. Build() sets picture and name but leaves the alpha alone, so after
 * Clear() the marker stays invisible until show() runs.
 */
#include "campaign/Flag.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"

void Flag::registerType() {
  engine::ComponentRegistry::add<Flag>("Flag")
      .field("canvasGroup", &Flag::canvasGroup)
      .child("imgSword", &Flag::imgSword, "imgSword")
      .child("imgFlag", &Flag::imgFlag, "imgFlag")
      .child("textName", &Flag::textName, "textName")
      .child("objSword", &Flag::objSword, "objSword")
      .child("objFlag", &Flag::objFlag, "objFlag");
}

void Flag::awake() {
  // A canvas group assigned in the scene takes precedence over the one on this object.
  if (!canvasGroup) canvasGroup = object()->getComponent<engine::CanvasGroup>();
}

void Flag::Clear() {
  if (engine::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
  engine::setActive(imgSword, false);
  engine::setActive(imgFlag, false);
  engine::setActive(objSword, false);
  engine::setActive(objFlag, false);
  engine::setText(textName, "");
  engine::setActive(textName, false);
}

void Flag::Build(int flag, const std::string& name) {
  ChangeFlag(flag);
  engine::setText(textName, name);
  engine::setActive(textName, true);
}

void Flag::ChangeFlag(int flag) {
  engine::setActive(imgSword, false);
  engine::setActive(imgFlag, false);
  // A flag of 1 or more shows objFlag, kSwordPicture shows imgSword, and any other value shows
  // objSword. imgFlag is only ever switched off.
  const bool isFlag = flag >= 1;
  const bool sword = flag == kSwordPicture;
  engine::setActive(objFlag, isFlag);
  engine::setActive(objSword, !isFlag && !sword);
  engine::setActive(imgSword, sword);
}

void Flag::show(float time) {
  startRoutine("fade", fade(time, true));
}

void Flag::hide(float time) {
  startRoutine("fade", fade(time, false));
}

// The time argument multiplies the frame time, so it acts as a speed: 2 ends the fade in about
// half a second, 0.5 in about two. It must be above 0, or the progress never reaches 1.
engine::Routine Flag::fade(float time, bool in) {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) co_return;
  // Each fade starts from fully clear or fully opaque, whatever the alpha was before.
  group->setAlpha(in ? 0.0f : 1.0f);
  float progress = 0;
  // The first step always runs; the fade ends at the start of the first
  // frame at which the progress has reached 1.
  while (progress < 1) {
    const float step = engine::Time::deltaTime() * time;
    progress += step;
    group->setAlpha(group->alpha() + (in ? step : -step));
    co_await engine::wait::nextFrame();
  }
}
