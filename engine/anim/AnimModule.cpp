/*
 * Connects the animation classes to two engine tables: AssetDecoders gets a decode function per
 * asset kind, and ComponentRegistry gets a component type per scene-file name, whose describe()
 * then fills in the entry that add() returned.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CurveAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void AnimModule::registerDecoders() {
  AssetDecoders::set(AssetKind::SkeletonData, &SkeletonData::decodeAsset);
  AssetDecoders::set(AssetKind::Animator, &AnimatorController::decodeAsset);
}

void AnimModule::registerComponents() {
  auto skeleton = ComponentRegistry::add<SkeletonAnimation>("SkeletonAnimation");
  // Both skeleton components are described by this one shared function, so a change in it reaches
  // SkeletonAnimation and SkeletonGraphic alike.
  SkeletonComponent::describe(skeleton);
  auto graphic = ComponentRegistry::add<SkeletonGraphic>("SkeletonGraphic");
  SkeletonComponent::describe(graphic);
  auto animator = ComponentRegistry::add<Animator>("Animator");
  Animator::describe(animator);
  auto particles = ComponentRegistry::add<ParticleSystem>("ParticleSystem");
  ParticleSystem::describe(particles);
  auto curve = ComponentRegistry::add<CurveAnimation>("CurveAnimation");
  CurveAnimation::describe(curve);
}

}  // namespace engine
