/*
 * Carries a skill picture through its two moments: the messages registered here reach doEffect,
 * which runs the stored impact action, and doEnd, which runs the hide action and hands the picture
 * back to the pool it came from.
 */
#include "battle/skills/DParticleEffect.h"

#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/anim/Messages.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

void DParticleEffect::registerType() {
  engine::ComponentRegistry::add<DParticleEffect>("DParticleEffect")
      .field("isDestroy", &DParticleEffect::isDestroy);
  engine::Messages::add<DParticleEffect>("doEffect", &DParticleEffect::doEffect);
  engine::Messages::add<DParticleEffect>("doEnd", &DParticleEffect::doEnd);
}

void DParticleEffect::setFunc(std::function<void()> effect, std::function<void()> coverShowAction,
                              std::function<void()> coverHideAction) {
  func = std::move(effect);
  coverShow = std::move(coverShowAction);
  coverHide = std::move(coverHideAction);
  if (coverShow) coverShow();
}

void DParticleEffect::doEffect() {
  if (func) func();
}

void DParticleEffect::doEnd() {
  if (coverHide) coverHide();
  if (!isDestroy) return;
  // The hand-back comes last because this component sits on the picture, which the pool may give
  // out again as soon as it is returned.
  engine::Object* picture = object();
  if (!picture) return;
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance()) {
    if (copyOf.empty())
      pools->Free(picture);
    else
      pools->FreeCopy(copyOf, picture);
  } else
    engine::destroy(picture);
}
